// Where the plan is saved as a PDF file: Qt's own file dialog, in the program's language
// for the eye and for a screen reader, taking a name as the diver types it.
#pragma once

#include <QString>

class QWidget;

// The objectNames of what the dialog adds to Qt's, for the tests.
namespace pdfsave {
extern const char* const kQuotedNameBoxName; // the box that turns away a name with quotes
extern const char* const kNameTooLongName; // the line that says a name is too long
} // namespace pdfsave

// Asks for the file to save the plan in, over `parent`, suggesting
// `suggestedName` in the folder a plan was last saved in during this run
// (the home folder at first). A name typed without an extension gets ".pdf".
// Returns an empty string when the diver cancels.
QString askPdfSavePath(QWidget* parent, const QString& suggestedName);
