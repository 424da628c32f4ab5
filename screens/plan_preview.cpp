/*
 * Shows the plan's sheet in a modal dialog the way it will come out of the printer, and prints the
 * sheet shown when the diver asks. PageView keeps the paper's size in millimetres and turns it to
 * the shown sheet's orientation. It scales the paper to fit the widget and has drawPlanImage draw
 * the sheet inside its margins. showPlanPreview builds the dialog, swaps the view between the page
 * and the cards with a checkable button, and calls the caller's print function once the dialog has
 * closed. The view only points at the caller's sheets, which outlive it because exec() blocks
 * within the call.
 */
#include "screens/plan_preview.h"

#include "sheet/sheet_printer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

const char* const planpreview::kDialogName = "PlanPreview";
const char* const planpreview::kPageName = "PreviewPage";
const char* const planpreview::kCardsButtonName = "PreviewCards";
const char* const planpreview::kPrintButtonName = "PreviewPrint";
const char* const planpreview::kCloseButtonName = "PreviewClose";

namespace {

// Only gives tr() a translation context of its own for the free function below.
struct PlanPreview {
    Q_DECLARE_TR_FUNCTIONS(PlanPreview)
};

// A sheet as it prints: white paper, landscape for the page and portrait
// for the cards, the sheet inside its margins.
class PageView : public QWidget
{
public:
    PageView(const QPageSize& paper, const PlanImage& plan, QWidget* parent)
        : QWidget(parent), m_size(paper.size(QPageSize::Millimeter))
    {
        showSheet(plan);
        setMinimumSize(560, 420);
    }

    void showSheet(const PlanImage& plan)
    {
        m_plan = &plan;
        m_paper = m_size;
        // The paper is turned from its unturned size each time, so switching sheets never adds
        // turns. For paper of 210×297, which reads as portrait, a landscape sheet differs and gets
        // 297×210.
        if ((m_paper.width() < m_paper.height()) != (plan.orientation == QPageLayout::Portrait))
            m_paper.transpose();
        update();
    }
    const PlanImage& shown() const { return *m_plan; }

    // The page as it lies on the view, in pixels.
    QRectF pageRect() const
    {
        // A 12-pixel border of background all round the paper.
        const QRectF area = QRectF(rect()).adjusted(12, 12, -12, -12);
        // Pixels per millimetre, the smaller of the two ratios so the page fits both ways: an area
        // of 560×420 and paper of 297×210 give about 1.886. That makes a page of about 560×396,
        // centred with about 12 more pixels above and below.
        const qreal scale = qMin(area.width() / m_paper.width(), area.height() / m_paper.height());
        const QSizeF size = m_paper * scale;
        return QRectF(area.center() - QPointF(size.width(), size.height()) / 2, size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        const QRectF page = pageRect();
        painter.fillRect(page, Qt::white);
        // The margin in millimetres, turned into pixels with the same scale as the page.
        const qreal margin = kPageMarginMm * page.width() / m_paper.width();
        drawPlanImage(*m_plan, painter, page.adjusted(margin, margin, -margin, -margin));
    }

private:
    QSizeF m_size; // the paper, millimetres
    QSizeF m_paper; // the paper as the sheet shown stands on it, millimetres
    // Not owned: the sheet the caller passed in.
    const PlanImage* m_plan;
};

} // namespace

void showPlanPreview(QWidget* parent, const QPageSize& paper, const PlanImage& plan, const PlanImage& cards,
    const QString& description, const std::function<void(const PlanImage&)>& print)
{
    QDialog preview(parent);
    preview.setObjectName(QString::fromLatin1(planpreview::kDialogName));
    preview.setWindowTitle(PlanPreview::tr("Förhandsgranskning: %1").arg(planDocumentName()));
    preview.setAccessibleName(PlanPreview::tr("Förhandsgranskning av planen"));
    preview.setAccessibleDescription(description);
    auto* page = new PageView(paper, plan, &preview);
    page->setObjectName(QString::fromLatin1(planpreview::kPageName));
    page->setAccessibleName(PlanPreview::tr("Planen som den skrivs ut"));
    page->setAccessibleDescription(description);
    auto* buttons = new QDialogButtonBox(&preview);
    QPushButton* cardsButton = buttons->addButton(PlanPreview::tr("Dykkort"), QDialogButtonBox::ActionRole);
    cardsButton->setObjectName(QString::fromLatin1(planpreview::kCardsButtonName));
    cardsButton->setCheckable(true);
    // plan and cards are captured by reference; they are the caller's, alive until exec() returns,
    // and the dialog and this connection are gone by then.
    QObject::connect(cardsButton, &QPushButton::toggled, page, [page, &plan, &cards](bool showCards) {
        page->showSheet(showCards ? cards : plan);
        page->setAccessibleName(showCards ? PlanPreview::tr("Dykkorten som de skrivs ut")
                                          : PlanPreview::tr("Planen som den skrivs ut"));
    });
    // AcceptRole: the print button closes the dialog as accepted, and printing follows at the end.
    QPushButton* printButton = buttons->addButton(PlanPreview::tr("Skriv ut…"), QDialogButtonBox::AcceptRole);
    printButton->setObjectName(QString::fromLatin1(planpreview::kPrintButtonName));
    QPushButton* close = buttons->addButton(PlanPreview::tr("Stäng"), QDialogButtonBox::RejectRole);
    close->setObjectName(QString::fromLatin1(planpreview::kCloseButtonName));
    // Close is the default, so Enter closes the preview rather than printing.
    close->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &preview, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &preview, &QDialog::reject);
    auto* layout = new QVBoxLayout(&preview);
    layout->addWidget(page, 1);
    layout->addWidget(buttons);
    // Large enough to read the sheet's small print, within the screen.
    QSize size(900, 680);
    // Without a parent there is no screen to ask, and the size stays as it is.
    if (const QScreen* screen = parent ? parent->screen() : nullptr)
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    preview.resize(size);
    // Printing goes the program's own way, which hands the job over without
    // holding up the screens and follows it to its end.
    if (preview.exec() == QDialog::Accepted)
        print(page->shown());
}
