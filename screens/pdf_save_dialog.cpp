/*
 * Asks the diver where to save a plan as a PDF file, using Qt's widget-based file dialog with
 * stricter checks and accessible names. PdfSaveDialog refuses a name that holds a double quote in
 * accept(). It shows a line under the grid while the typed name is too long, and gives the
 * dialog's parts accessible names; each of these steps finds Qt's own child widgets by objectName
 * and does nothing for one it cannot find. askPdfSavePath opens the dialog in the folder last
 * saved to during this run, blocks until it closes, and returns the first chosen path.
 */
#include "screens/pdf_save_dialog.h"

#include "screens/print_texts.h"
#include "widgets/no_settings.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

const char* const pdfsave::kQuotedNameBoxName = "QuotedNameBox";
const char* const pdfsave::kNameTooLongName = "NameTooLong";

namespace {

// Qt's dialog reads a name in double quotes as one of several names, so
// `plan "dyk 2".pdf` would save "dyk 2", without the extension: such a name
// is turned away, with the reason, and the dialog stays open.
class PdfSaveDialog : public QFileDialog
{
public:
    PdfSaveDialog(QWidget* parent, const QString& folder, const QString& suggestedName)
        : QFileDialog(parent, PrintTexts::saveDialogTitle(), folder, PrintTexts::pdfFilter())
    {
        // Set first: the steps below look up, by objectName, the children of the widget dialog
        // that this option selects.
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setDefaultSuffix(QStringLiteral("pdf"));
        // Puts the suggested name in the name field, so the diver can save it unchanged.
        selectFile(suggestedName);
        nameForScreenReaders();
        sayWhenNameIsTooLong();
    }

    // Runs when the diver asks to save; returning without calling Qt's accept keeps the dialog
    // open with the typed name still in the field.
    void accept() override
    {
        // Without a name field the check is skipped and Qt's own handling decides.
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && name->text().contains(QLatin1Char('"'))) {
            QMessageBox refused(QMessageBox::Warning, QCoreApplication::translate("PdfSaveDialog", "Ogiltigt filnamn"),
                QCoreApplication::translate(
                    "PdfSaveDialog", "Filnamnet får inte innehålla citattecken (\").\n\nSkriv namnet utan dem."),
                QMessageBox::Ok, this);
            refused.setObjectName(QString::fromLatin1(pdfsave::kQuotedNameBoxName));
            // Plain text, so the words are shown exactly as written and never read as markup.
            refused.setTextFormat(Qt::PlainText);
            refused.exec();
            // Back to the name, so the diver can take the quotes out at once.
            name->setFocus();
            return;
        }
        // Only a name with no double quote gets this far.
        QFileDialog::accept();
    }

private:
    // Qt's dialog greys out "Spara" for a name longer than the file system
    // takes, and says nothing: here it says why.
    void sayWhenNameIsTooLong()
    {
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // With any layout other than a grid, or without a name field, no line is added.
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!name || !grid)
            return;
        auto* tooLong = new QLabel(PrintTexts::nameTooLong(), this);
        tooLong->setObjectName(QString::fromLatin1(pdfsave::kNameTooLongName));
        tooLong->setWordWrap(true);
        tooLong->hide();
        // A new row under every existing one, spanning all columns: rowCount() is the first free
        // row.
        grid->addWidget(tooLong, grid->rowCount(), 0, 1, grid->columnCount());
        // The label is the connection's context, so the check ends with the label; it runs on
        // every change of the text, typed or set by the dialog.
        connect(name, &QLineEdit::textChanged, tooLong, [tooLong](const QString& text) {
            // Only the last part of a path is one file name: "a/b/plan.pdf" gives "plan.pdf", and
            // a text without '/' is measured whole.
            const QString last = text.section(QLatin1Char('/'), -1);
            // Bytes, not characters: encodeName gives the name in the encoding used for file
            // names, and where that is UTF-8 each 'å' takes two bytes, so 128 of them make 256 and
            // the line shows.
            tooLong->setVisible(QFile::encodeName(last).size() > kLongestName);
        });
    }

    static constexpr qsizetype kLongestName = 255; // bytes, as Linux file systems take them

    // The names and descriptions of the dialog's parts for screen readers,
    // which Qt's dialog does not give them; in the program's language.
    void nameForScreenReaders()
    {
        struct Part {
            const char* objectName;
            const char* name;
            const char* description;
        };
        // QT_TRANSLATE_NOOP only marks the texts for translation and leaves them as written, so
        // the table can be constexpr; the loop below translates them under the same context.
        static constexpr Part kParts[] = {
            {"backButton", QT_TRANSLATE_NOOP("PdfSaveDialog", "Tillbaka"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Gå tillbaka")},
            {"forwardButton", QT_TRANSLATE_NOOP("PdfSaveDialog", "Framåt"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Gå framåt")},
            {"toParentButton", QT_TRANSLATE_NOOP("PdfSaveDialog", "Föräldrakatalog"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Gå till föräldrakatalogen")},
            {"newFolderButton", QT_TRANSLATE_NOOP("PdfSaveDialog", "Ny mapp"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Skapa en ny mapp")},
            {"listModeButton", QT_TRANSLATE_NOOP("PdfSaveDialog", "Lista"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Visa som lista")},
            {"detailModeButton", QT_TRANSLATE_NOOP("PdfSaveDialog", "Detaljer"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Visa med detaljer")},
            {"listView", QT_TRANSLATE_NOOP("PdfSaveDialog", "Filer"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Filerna i mappen")},
            {"treeView", QT_TRANSLATE_NOOP("PdfSaveDialog", "Filer"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Filerna i mappen, med detaljer")},
            {"sidebar", QT_TRANSLATE_NOOP("PdfSaveDialog", "Platser"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Platser att välja mapp från")},
            {"lookInCombo", QT_TRANSLATE_NOOP("PdfSaveDialog", "Leta i"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Mappen som visas")},
            {"fileNameEdit", QT_TRANSLATE_NOOP("PdfSaveDialog", "Filnamn"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Namnet som planen sparas under")},
            {"fileTypeCombo", QT_TRANSLATE_NOOP("PdfSaveDialog", "Filtyp"),
                QT_TRANSLATE_NOOP("PdfSaveDialog", "Vilka filer som visas")},
        };
        for (const Part& part : kParts) {
            // findChild searches all descendants; a part this dialog lacks is skipped.
            if (auto* w = findChild<QWidget*>(QLatin1String(part.objectName))) {
                w->setAccessibleName(QCoreApplication::translate("PdfSaveDialog", part.name));
                w->setAccessibleDescription(QCoreApplication::translate("PdfSaveDialog", part.description));
            }
        }
    }
};

} // namespace

QString askPdfSavePath(QWidget* parent, const QString& suggestedName)
{
    keepNoQtSettings();
    // Remembered for this run only: the program keeps no settings.
    static QString lastFolder;
    // The home folder the first time, and again whenever the remembered folder has been removed
    // since.
    if (lastFolder.isEmpty() || !QDir(lastFolder).exists())
        lastFolder = QDir::homePath();
    PdfSaveDialog dialog(parent, lastFolder, suggestedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // No file from the dialog is treated as a cancel.
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return {};
    // The chosen file's absolute folder is where the next dialog opens: "/tmp/planer/a.pdf" gives
    // "/tmp/planer".
    lastFolder = QFileInfo(files.constFirst()).absolutePath();
    return files.constFirst();
}
