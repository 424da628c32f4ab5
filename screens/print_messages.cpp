#include "screens/print_messages.h"

#include "printing/printed_plans.h"
#include "screens/pdf_save_dialog.h"
#include "screens/print_texts.h"
#include "sheet/sheet_printer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <utility>

namespace printmessages {

const char* const kPrintFailedBoxName = "PrintFailedBox";
const char* const kPrintDelayedBoxName = "PrintDelayedBox";
const char* const kPrintedAfterAllBoxName = "PrintedAfterAllBox";
const char* const kPrintTakenOutBoxName = "PrintTakenOutBox";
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
    if (!takenOutOf.isEmpty())
        return takenOutOf == other.takenOutOf;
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
        [this](quint64 plan, const PlanImage& image, const QString& printer, bool noRecord) {
            add({plan, image, {}, {}, printer, {}, noRecord});
        });
    connect(&plans, &printing::PrintedPlans::takenOutAfterAll, this,
        [this](quint64 plan, const PlanImage& image, const QString& printer) {
            add({plan, image, {}, {}, {}, printer});
        });
    connect(&plans, &printing::PrintedPlans::delayChanged, this, &PrintMessages::changeDelay);
}

qsizetype PrintMessages::openAbout(quint64 plan) const
{
    if (!m_openBox)
        return -1;
    for (qsizetype i = 0; i < m_open.size(); ++i)
        if (m_open[i].plan == plan)
            return i;
    return -1;
}

void PrintMessages::showOpen()
{
    const News& news = m_open.first();
    const QString prompt = promptOf(m_open);
    if (m_openBox->text() != prompt)
        m_openBox->setText(prompt);
    const QString details = news.failure ? PrintTexts::serverWords(*news.failure)
        : news.delay                     ? PrintTexts::delayDetails(*news.delay)
                                         : QString();
    if (m_openBox->detailedText() != details)
        m_openBox->setDetailedText(details);
}

void PrintMessages::changeDelay(quint64 plan, const printing::PrintDelay& delay)
{
    // Its news still waiting says how it is now once its box comes.
    for (News& waiting : m_waiting)
        if (waiting.plan == plan && waiting.delay)
            waiting.delay = delay;
    const qsizetype open = openAbout(plan);
    if (open < 0 || !m_open[open].delay)
        return;
    m_open[open].delay = delay;
    // A box tells one piece of news: a print whose delay now differs from
    // the others' leaves it, and no box is opened for news no worse than
    // what the diver has read.
    const bool alike
        = std::all_of(m_open.begin(), m_open.end(), [&](const News& each) { return each.sameAs(m_open.first()); });
    if (!alike)
        m_open.removeAt(open);
    showOpen();
}

void PrintMessages::add(News news)
{
    // What the open box says of this print no longer holds: the print
    // leaves it. A box that spoke of it alone gives way to this news at
    // once; one that speaks of others too counts them, and this news is told
    // on its own once the box is closed.
    if (const qsizetype open = openAbout(news.plan); open >= 0) {
        m_open.removeAt(open);
        if (m_open.isEmpty()) {
            m_waiting.prepend(std::move(news));
            // Closed with no answer: the box is left with nothing to act on.
            std::exchange(m_openBox, nullptr)->done(QDialog::Rejected);
            return;
        }
        showOpen();
    }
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
    // A plan that printed after a delay the diver never read, or that was
    // taken out after all when the diver never read it could not be: nothing
    // to tell.
    if (unread && (!news.printedOn.isEmpty() || !news.takenOutOf.isEmpty()))
        return;
    if (m_openBox && news.sameAs(m_open.first())) {
        m_open.append(std::move(news));
        showOpen();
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
    if (!news.takenOutOf.isEmpty())
        return PrintTexts::takenOutPrompt(news.takenOutOf, plans);
    return PrintTexts::printedAfterAllPrompt(news.printedOn, plans);
}

void PrintMessages::tell(const QList<News>& gathered)
{
    const News news = gathered.first();
    QWidget* parent = printmessages::showingWindow();
    // On the heap, watched: the window it stands over may be unloaded while
    // it is open, and takes the box with it.
    QPointer<QMessageBox> box
        = new QMessageBox(QMessageBox::Warning, QString(), promptOf(gathered), QMessageBox::NoButton, parent);
    const auto closeBox = qScopeGuard([&box] {
        if (box)
            box->deleteLater();
    });
    box->setTextFormat(Qt::PlainText);
    QPushButton* cancel = nullptr;
    if (news.failure) {
        box->setWindowTitle(PrintTexts::failedTitle(*news.failure));
        box->setObjectName(QString::fromLatin1(printmessages::kPrintFailedBoxName));
        box->setStandardButtons(QMessageBox::Save | QMessageBox::Cancel);
        // The server's own words, often English, only for whoever looks further.
        box->setDetailedText(PrintTexts::serverWords(*news.failure));
        box->setDefaultButton(QMessageBox::Save);
    } else if (news.delay) {
        box->setWindowTitle(PrintTexts::delayedTitle());
        box->setObjectName(QString::fromLatin1(printmessages::kPrintDelayedBoxName));
        box->setDetailedText(PrintTexts::delayDetails(*news.delay));
        QPushButton* wait = box->addButton(PrintTexts::keepWaiting(), QMessageBox::RejectRole);
        wait->setObjectName(QString::fromLatin1(printmessages::kKeepWaitingButtonName));
        cancel = box->addButton(PrintTexts::cancelAndSave(), QMessageBox::AcceptRole);
        cancel->setObjectName(QString::fromLatin1(printmessages::kCancelAndSaveButtonName));
        box->setDefaultButton(wait);
        box->setEscapeButton(wait);
    } else if (!news.takenOutOf.isEmpty()) {
        box->setWindowTitle(PrintTexts::takenOutTitle());
        box->setObjectName(QString::fromLatin1(printmessages::kPrintTakenOutBoxName));
        box->setStandardButtons(QMessageBox::Save | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Save);
    } else {
        box->setIcon(QMessageBox::Information);
        box->setWindowTitle(PrintTexts::printedAfterAllTitle());
        box->setObjectName(QString::fromLatin1(printmessages::kPrintedAfterAllBoxName));
        box->setStandardButtons(QMessageBox::Ok);
        if (std::any_of(gathered.begin(), gathered.end(), [](const News& each) { return each.noRecord; }))
            box->setDetailedText(PrintTexts::noRecordDetails(news.printedOn));
    }
    // The same news that comes while the box is open is counted into it.
    m_open = gathered;
    m_openBox = box;
    const int answer = box->exec(); // Rejected where the box went with its window
    const QList<News> told = std::exchange(m_open, {});
    m_openBox = nullptr;
    // Every print it spoke of left it, with news of its own: the box gave way.
    if (told.isEmpty())
        return;
    if (news.failure || !news.takenOutOf.isEmpty()) {
        if (answer == QMessageBox::Save)
            printmessages::savePlanAsPdf(told.first().image, printmessages::showingWindow());
        return;
    }
    if (!box || !cancel || box->clickedButton() != cancel)
        return;
    // Every print the box still spoke of is taken out: one that printed or
    // failed while it was open left it. A job may have ended between the
    // last round and the press; the diver asked for the PDF all the same.
    for (const News& each : told)
        m_plans.cancel(each.plan);
    printmessages::savePlanAsPdf(told.first().image, printmessages::showingWindow());
}
