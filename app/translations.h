#pragma once

#include <QStringList>

class QCoreApplication;

// The program speaks Swedish, its own language, or English.
enum class Language { Swedish, English };

// The language for a desktop whose languages are `uiLanguages`, most wanted
// first (as QLocale::uiLanguages() gives them): the first of them that is
// Swedish or English decides; with neither, Swedish.
Language preferredLanguage(const QStringList& uiLanguages);

// Installs the texts of the desktop's language: in English the program's
// English (Qt's own texts are English already), in Swedish those of
// installSwedishTranslations(). Returns the language chosen.
Language installTranslations(QCoreApplication& app);

// Installs Qt's own Swedish texts (standard buttons, file dialog, print
// dialog and preview), so that they speak Swedish like the program's own:
// Debian's catalogue and, after it, the Swedish it lacks.
void installSwedishTranslations(QCoreApplication& app);
