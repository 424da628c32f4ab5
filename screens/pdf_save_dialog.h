// Where the plan is saved as a PDF file: Qt's own file dialog, in Swedish
// for the eye and for a screen reader, taking a name as the diver types it.
#pragma once

#include <QString>

class QWidget;

// Asks for the file to save the plan in, over `parent`. A name typed without
// an extension gets ".pdf". Returns an empty string when the diver cancels.
QString askPdfSavePath(QWidget* parent);

// The program keeps no settings, but Qt's file dialog reads and writes its
// last folder and layout in the user's QtProject.conf. This points Qt's user
// settings where no file can be made, for the whole program; asking for a
// path does it as well.
void keepNoQtSettings();
