#include "screens/pdf_save_dialog.h"

#include "sheet/print_failures.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>

namespace {

// Qt's dialog reads a name in double quotes as one of several names, so
// `plan "dyk 2".pdf` would save "dyk 2", without the extension: such a name
// is turned away, with the reason, and the dialog stays open.
class PdfSaveDialog : public QFileDialog
{
public:
    explicit PdfSaveDialog(QWidget* parent)
        : QFileDialog(parent, printtext::saveDialogTitle(), QDir::homePath(), printtext::pdfFilter())
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setDefaultSuffix(QStringLiteral("pdf"));
        selectFile(printtext::defaultPdfName());
        nameForScreenReaders();
    }

    void accept() override
    {
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && name->text().contains(QLatin1Char('"'))) {
            QMessageBox refused(QMessageBox::Warning, QStringLiteral("Ogiltigt filnamn"),
                QStringLiteral("Filnamnet får inte innehålla citattecken (\").\n\nSkriv namnet utan dem."),
                QMessageBox::Ok, this);
            refused.setObjectName(QStringLiteral("QuotedNameBox"));
            refused.setTextFormat(Qt::PlainText);
            refused.exec();
            name->setFocus();
            return;
        }
        QFileDialog::accept();
    }

private:
    // The names and descriptions that Qt's dialog gives its parts for
    // screen readers, which no translation reaches.
    void nameForScreenReaders()
    {
        struct Part {
            const char* objectName;
            const char* name;
            const char* description;
        };
        static constexpr Part kParts[] = {
            {"backButton", "Tillbaka", "Gå tillbaka"},
            {"forwardButton", "Framåt", "Gå framåt"},
            {"toParentButton", "Föräldrakatalog", "Gå till föräldrakatalogen"},
            {"newFolderButton", "Ny mapp", "Skapa en ny mapp"},
            {"listModeButton", "Lista", "Visa som lista"},
            {"detailModeButton", "Detaljer", "Visa med detaljer"},
            {"listView", "Filer", "Filerna i mappen"},
            {"treeView", "Filer", "Filerna i mappen, med detaljer"},
            {"sidebar", "Platser", "Platser att välja mapp från"},
            {"lookInCombo", "Leta i", "Mappen som visas"},
            {"fileNameEdit", "Filnamn", "Namnet som planen sparas under"},
            {"fileTypeCombo", "Filtyp", "Vilka filer som visas"},
        };
        for (const Part& part : kParts) {
            if (auto* w = findChild<QWidget*>(QLatin1String(part.objectName))) {
                w->setAccessibleName(QString::fromUtf8(part.name));
                w->setAccessibleDescription(QString::fromUtf8(part.description));
            }
        }
    }
};

} // namespace

void keepNoQtSettings()
{
    // Below /dev/null no folder can ever be made: nothing is read or written.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

QString askPdfSavePath(QWidget* parent)
{
    keepNoQtSettings();
    PdfSaveDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}
