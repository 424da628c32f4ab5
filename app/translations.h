#pragma once

class QCoreApplication;

// Installs Qt's own Swedish texts (standard buttons, file dialog), so that
// they speak Swedish like the rest of the program.
void installSwedishTranslations(QCoreApplication& app);
