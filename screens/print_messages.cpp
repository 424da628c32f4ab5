#include "screens/print_messages.h"

#include "printing/printed_plans.h"
#include "screens/pdf_save_dialog.h"
#include "screens/print_texts.h"
#include "sheet/sheet_printer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace printmessages {

const char* const kPrintFailedBoxName = "PrintFailedBox";
const char* const kPrintDelayedBoxName = "PrintDelayedBox";
const char* const kPrintedAfterAllBoxName = "PrintedAfterAllBox";
const char* const kSaveFailedBoxName = "SaveFailedBox";
const char* const kKeepWaitingButtonName = "KeepWaiting";
const char* const kCancelAndSaveButtonName = "CancelAndSave";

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
    const QString path = askPdfSavePath(parent, PrintTexts::defaultPdfName(QDate::currentDate(), plan.site, plan.sheet));
    if (path.isEmpty())
        return;
    if (const auto failure = writePdf(planPdf(plan, plan.documentName()), path)) {
        QMessageBox failed(QMessageBox::Warning, PrintTexts::saveFailedTitle(), PrintTexts::saveFailedPrompt(*failure),
            QMessageBox::Ok, parent);
        failed.setObjectName(QString::fromLatin1(printmessages::kSaveFailedBoxName));
        failed.setTextFormat(Qt::PlainText);
        failed.exec();
    }
}

} // namespace printmessages

bool PrintMessages::News::sameAs(const News& other) const
{
    if (failure && other.failure)
        return failure->kind == other.failure->kind && failure->where == other.failure->where
            && failure->refusal == other.failure->refusal && failure->replacesEarlier == other.failure->replacesEarlier;
    if (delay && other.delay)
        return *delay == *other.delay;
    return !printedOn.isEmpty() && printedOn == other.printedOn;
}

PrintMessages::PrintMessages(printing::PrintedPlans& plans) : QObject(&plans), m_plans(plans)
{
    connect(&plans, &printing::PrintedPlans::failed, this,
        [this](quint64 plan, const PlanImage& image, const printing::PrintFailure& failure) {
            add({plan, image, failure, {}});
        });
    connect(&plans, &printing::PrintedPlans::delayed, this,
        [this](quint64 plan, const PlanImage& image, const printing::PrintDelay& delay) {
            add({plan, image, {}, delay});
        });
    connect(&plans, &printing::PrintedPlans::printedAfterAll, this,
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
    if (m_openBox && news.sameAs(m_open.first())) {
        m_open.append(std::move(news));
        m_openBox->setText(promptOf(m_open));
        return;
    }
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

QString PrintMessages::promptOf(const QList<News>& gathered)
{
    const News& news = gathered.first();
    const int plans = int(gathered.size());
    if (news.failure)
        return PrintTexts::failedPrompt(*news.failure, plans);
    if (news.delay)
        return PrintTexts::delayedPrompt(*news.delay, plans);
    return PrintTexts::printedAfterAllPrompt(news.printedOn, plans);
}

void PrintMessages::tell(const QList<News>& gathered)
{
    const News news = gathered.first();
    QWidget* parent = printmessages::showingWindow();
    QMessageBox box(QMessageBox::Warning, QString(), promptOf(gathered), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* cancel = nullptr;
    if (news.failure) {
        box.setWindowTitle(PrintTexts::failedTitle(*news.failure));
        box.setObjectName(QString::fromLatin1(printmessages::kPrintFailedBoxName));
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Cancel);
        // The server's own words, often English, only for whoever looks further.
        box.setDetailedText(PrintTexts::serverWords(*news.failure));
        box.setDefaultButton(QMessageBox::Save);
    } else if (news.delay) {
        box.setWindowTitle(PrintTexts::delayedTitle());
        box.setObjectName(QString::fromLatin1(printmessages::kPrintDelayedBoxName));
        box.setDetailedText(PrintTexts::delayDetails(*news.delay));
        QPushButton* wait = box.addButton(PrintTexts::keepWaiting(), QMessageBox::RejectRole);
        wait->setObjectName(QString::fromLatin1(printmessages::kKeepWaitingButtonName));
        cancel = box.addButton(PrintTexts::cancelAndSave(), QMessageBox::AcceptRole);
        cancel->setObjectName(QString::fromLatin1(printmessages::kCancelAndSaveButtonName));
        box.setDefaultButton(wait);
        box.setEscapeButton(wait);
    } else {
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(PrintTexts::printedAfterAllTitle());
        box.setObjectName(QString::fromLatin1(printmessages::kPrintedAfterAllBoxName));
        box.setStandardButtons(QMessageBox::Ok);
    }
    // The same news that comes while the box is open is counted into it.
    m_open = gathered;
    m_openBox = &box;
    const int answer = box.exec();
    const QList<News> told = std::exchange(m_open, {});
    m_openBox = nullptr;
    if (news.failure) {
        if (answer == QMessageBox::Save)
            printmessages::savePlanAsPdf(news.image, printmessages::showingWindow());
        return;
    }
    if (!cancel || box.clickedButton() != cancel)
        return;
    // Every print the box spoke of is taken out. The jobs may have ended
    // while the question was open; the diver asked for the PDF all the same.
    for (const News& each : told)
        m_plans.cancel(each.plan);
    printmessages::savePlanAsPdf(news.image, printmessages::showingWindow());
}
