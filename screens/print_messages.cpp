#include "screens/print_messages.h"

#include "printing/printed_plans.h"
#include "screens/pdf_save_dialog.h"
#include "screens/print_texts.h"
#include "sheet/sheet_printer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace printmessages {

QWidget* showingWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Window)
            return w;
    return nullptr;
}

void savePlanAsPdf(const PlanImage& plan, QWidget* parent)
{
    const QString path = askPdfSavePath(parent);
    if (path.isEmpty())
        return;
    if (const auto failure = writePdf(planPdf(plan, planDocumentName()), path)) {
        QMessageBox failed(QMessageBox::Warning, PrintTexts::saveFailedTitle(), PrintTexts::saveFailedPrompt(*failure),
            QMessageBox::Ok, parent);
        failed.setObjectName(QStringLiteral("SaveFailedBox"));
        failed.setTextFormat(Qt::PlainText);
        failed.exec();
    }
}

} // namespace printmessages

bool PrintMessages::News::sameAs(const News& other) const
{
    if (failure && other.failure)
        return failure->kind == other.failure->kind && failure->where == other.failure->where
            && failure->status == other.failure->status && failure->replacesEarlier == other.failure->replacesEarlier;
    if (delay && other.delay)
        return *delay == *other.delay;
    return !printedOn.isEmpty() && printedOn == other.printedOn;
}

PrintMessages::PrintMessages(PrintedPlans& plans) : QObject(&plans), m_plans(plans)
{
    connect(
        &plans, &PrintedPlans::failed, this, [this](quint64 plan, const PlanImage& image, const PrintFailure& failure) {
            add({plan, image, failure, {}});
        });
    connect(
        &plans, &PrintedPlans::delayed, this, [this](quint64 plan, const PlanImage& image, const PrintDelay& delay) {
            add({plan, image, {}, delay});
        });
    connect(&plans, &PrintedPlans::printedAfterAll, this,
        [this](quint64 plan, const PlanImage& image, const QString& printer) {
            add({plan, image, {}, {}, printer});
        });
}

void PrintMessages::add(News news)
{
    // News of a print that the diver has not read yet is replaced by what
    // is known now; what the diver has read, the new box says it replaces.
    bool unread = false;
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (it->plan == news.plan) {
            unread = true;
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    if (unread && news.failure)
        news.failure->replacesEarlier = false;
    // A plan that printed after a delay the diver never read: nothing to tell.
    if (unread && !news.printedOn.isEmpty())
        return;
    m_waiting.append(std::move(news));
    // Told from the event loop, never inside the service's own work, and a
    // moment later, so that news that comes in a burst (many prints, one
    // silent server) is gathered into one box.
    if (!m_telling && !m_due) {
        m_due = true;
        QTimer::singleShot(kGathering, this, &PrintMessages::tellWaiting);
    }
}

void PrintMessages::tellWaiting()
{
    m_due = false;
    if (m_telling)
        return;
    m_telling = true;
    while (!m_waiting.isEmpty()) {
        QList<News> gathered{m_waiting.takeFirst()};
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            if (it->sameAs(gathered.first())) {
                gathered.append(*it);
                it = m_waiting.erase(it);
            } else {
                ++it;
            }
        }
        tell(gathered);
    }
    m_telling = false;
}

void PrintMessages::tell(const QList<News>& gathered)
{
    const News& news = gathered.first();
    const int plans = int(gathered.size());
    QWidget* parent = printmessages::showingWindow();
    if (news.failure) {
        const PrintFailure& failure = *news.failure;
        QMessageBox box(QMessageBox::Warning, PrintTexts::failedTitle(failure),
            PrintTexts::failedPrompt(failure, plans), QMessageBox::Save | QMessageBox::Cancel, parent);
        box.setObjectName(QStringLiteral("PrintFailedBox"));
        box.setTextFormat(Qt::PlainText);
        // The server's own words, often English, only for whoever looks further.
        box.setDetailedText(PrintTexts::serverWords(failure));
        box.setDefaultButton(QMessageBox::Save);
        if (box.exec() == QMessageBox::Save)
            printmessages::savePlanAsPdf(news.image, printmessages::showingWindow());
        return;
    }
    if (!news.printedOn.isEmpty()) {
        QMessageBox box(QMessageBox::Information, PrintTexts::printedAfterAllTitle(),
            PrintTexts::printedAfterAllPrompt(news.printedOn, plans), QMessageBox::Ok, parent);
        box.setObjectName(QStringLiteral("PrintedAfterAllBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    QMessageBox box(QMessageBox::Warning, PrintTexts::delayedTitle(), PrintTexts::delayedPrompt(*news.delay, plans),
        QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("PrintDelayedBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDetailedText(PrintTexts::delayDetails(*news.delay));
    QPushButton* wait = box.addButton(PrintTexts::keepWaiting(), QMessageBox::RejectRole);
    wait->setObjectName(QStringLiteral("KeepWaiting"));
    QPushButton* cancel = box.addButton(PrintTexts::cancelAndSave(), QMessageBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("CancelAndSave"));
    box.setDefaultButton(wait);
    box.setEscapeButton(wait);
    box.exec();
    if (box.clickedButton() != cancel)
        return;
    // The jobs may have ended while the question was open; the diver asked
    // for the PDF all the same.
    for (const News& each : gathered)
        m_plans.cancel(each.plan);
    printmessages::savePlanAsPdf(news.image, printmessages::showingWindow());
}
