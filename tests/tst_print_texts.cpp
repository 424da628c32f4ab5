// The words of every failure and delay the diver can be told of: Swedish,
// with nothing of the server's English in the box's own text. No print
// server, no screens.
#include "app/translations.h"
#include "printing/cups_server.h"
#include "printing/print_outcomes.h"
#include "printing/queue_rules.h"
#include "screens/print_texts.h"

#include <QApplication>
#include <QRegularExpression>
#include <QtTest>

class tst_PrintTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installSwedishTranslations(*QCoreApplication::instance()); }
    void failureWordsAreSwedish_data();
    void failureWordsAreSwedish();
    void delayWordsAreSwedish_data();
    void delayWordsAreSwedish();
    void ippWordsHaveTheirOwnWords_data();
    void ippWordsHaveTheirOwnWords();
};

void tst_PrintTexts::failureWordsAreSwedish_data()
{
    QTest::addColumn<printing::PrintFailure>("failure");
    using Kind = printing::PrintFailure::Kind;
    using printing::Refusal;
    for (int k = int(Kind::NoDefaultPrinter); k <= int(Kind::NotTakenOut); ++k)
        QTest::addRow("kind %d", k) << printing::PrintFailure{Kind(k), "PLAN", "Internal Server Error",
            Refusal::ServerError};
    for (int r = int(Refusal::Other); r <= int(Refusal::ConnectionBroken); ++r)
        QTest::addRow("refused: %d", r)
            << printing::PrintFailure{Kind::Refused, "PLAN", "client-error-something went wrong", Refusal(r)};
}

void tst_PrintTexts::failureWordsAreSwedish()
{
    QFETCH(printing::PrintFailure, failure);
    const QString prompt = PrintTexts::failedTitle(failure) + '\n' + PrintTexts::failedPrompt(failure);
    // The server's words stay out of the box's text, and go in its details.
    QVERIFY2(!prompt.contains(failure.detail), qPrintable(prompt));
    QVERIFY(PrintTexts::serverWords(failure).contains(failure.detail));
    const QRegularExpression english(
        QStringLiteral(
            "\\b(the|printer|server|error|not|job|queue|unable|internal|read|response|file|directory|went|wrong)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!english.match(prompt).hasMatch(), qPrintable(prompt));
    // Only what is known is told as known.
    QCOMPARE(prompt.contains(QStringLiteral("Planen kunde inte skrivas ut.")), failure.certain());
    // A job that has ended out of sight may be on paper already, never later.
    const bool ended = failure.kind == printing::PrintFailure::Kind::JobVanished
        || failure.kind == printing::PrintFailure::Kind::ServerRestarted
        || failure.kind == printing::PrintFailure::Kind::EndUnconfirmed;
    QCOMPARE(prompt.contains(QStringLiteral("Det går inte att veta om planen skrivs ut.")), !failure.certain() && !ended);
    QCOMPARE(prompt.contains(QStringLiteral("Det går inte att veta om planen skrevs ut.")), ended);
    QCOMPARE(prompt.contains(QStringLiteral("kan ändå komma ut")), !failure.certain() && !ended);
    // The title in the text's tense.
    QCOMPARE(PrintTexts::failedTitle(failure).contains(QStringLiteral("skrevs")), ended);
    QVERIFY2(!prompt.contains(QStringLiteral("tas den bort ur kön igen")), qPrintable(prompt));
}

void tst_PrintTexts::delayWordsAreSwedish_data()
{
    // Every reason, with the printer's English words and IPP's keywords as
    // real queues give them.
    QTest::addColumn<printing::PrintDelay>("delay");
    using Reason = printing::PrintDelay::Reason;
    const auto said = printing::wordsOf(QStringLiteral("Printer error: the unit went offline, please wait"));
    for (int r = int(Reason::Waiting); r <= int(Reason::PrinterSays); ++r) {
        for (const char* keyword : {"no-hold", "indefinite", "12:30:00", "some-new-keyword"})
            QTest::addRow("reason %d, held %s", r, keyword)
                << printing::PrintDelay{Reason(r), "PLAN", said, printing::holdOf(QString::fromLatin1(keyword))};
        for (const auto fault : {printing::PrinterFault::MediaJam, printing::PrinterFault::Other})
            QTest::addRow("reason %d, fault %d", r, int(fault)) << printing::PrintDelay{Reason(r), "PLAN", said, {}, fault};
    }
}

void tst_PrintTexts::delayWordsAreSwedish()
{
    QFETCH(printing::PrintDelay, delay);
    const QString prompt = PrintTexts::delayedTitle() + '\n' + PrintTexts::delayedPrompt(delay);
    const QRegularExpression english(
        QStringLiteral("\\b(the|printer|error|not|no|hold|job|queue|unit|went|offline|please|wait|media|jam|new|some|"
                       "keyword|indefinite)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!english.match(prompt).hasMatch(), qPrintable(prompt));
    QVERIFY(PrintTexts::delayDetails(delay).contains(delay.said.text));
}

namespace {

// The delay the watch tells of a job held by the queue with `holdUntil`, as
// CUPS says it.
printing::PrintDelay heldUntil(const char* holdUntil)
{
    return printing::PrintDelay{printing::PrintDelay::Reason::HeldByPolicy, "PLAN", {},
        printing::holdOf(QString::fromLatin1(holdUntil))};
}

// The delay the watch tells of a job whose printer reports `fault`, as CUPS
// says it: from CUPS' words through the rules to the delay.
printing::PrintDelay faulty(const char* fault)
{
    using namespace std::chrono_literals;
    const printing::QueuedJob job = printing::queuedJobOf(1, 3, "ipp://localhost/printers/PLAN", "Dykplanering",
        "diver", 1000, {});
    const printing::Verdict verdict = printing::judge(printing::Watch{.waited = 1h},
        printing::Heard{true, job, false, printing::printerStateOf(4, {QString::fromLatin1(fault) + "-error"})});
    return printing::PrintDelay{verdict.delay, "PLAN", verdict.said, verdict.hold, verdict.fault};
}

} // namespace

void tst_PrintTexts::ippWordsHaveTheirOwnWords_data()
{
    // Each hold and each printer fault a queue reports, and what the diver reads for it.
    QTest::addColumn<printing::PrintDelay>("delay");
    QTest::addColumn<QString>("words");
    // A hold that ends by itself says when, and that the plan then prints;
    // one that does not waits for someone.
    const std::pair<const char*, const char*> holds[] = {{"day-time", "dagtid"}, {"evening", "kvällen"},
        {"night", "natten"}, {"weekend", "helgen"}, {"second-shift", "andra skiftet"},
        {"third-shift", "tredje skiftet"}, {"07:30", "klockan 07:30 (UTC)"}, {"23:59:00", "klockan 23:59:00 (UTC)"}};
    for (const auto& [keyword, words] : holds)
        QTest::addRow("held: %s", keyword)
            << heldUntil(keyword)
            << QStringLiteral("håller kvar planen till %1. Då skrivs den ut av sig själv").arg(QString::fromUtf8(words));
    for (const char* keyword : {"indefinite", "no-hold", ""})
        QTest::addRow("held: '%s'", keyword)
            << heldUntil(keyword)
            << QStringLiteral("Den skrivs inte ut förrän någon släpper den i kön.");
    const std::pair<const char*, const char*> faults[] = {{"media-jam", "papper har fastnat"},
        {"media-empty", "papperet är slut"}, {"media-needed", "den behöver papper"}, {"door-open", "en lucka är öppen"},
        {"cover-open", "en lucka är öppen"}, {"interlock-open", "en lucka är öppen"},
        {"toner-empty", "färgen eller tonern är slut"}, {"marker-supply-empty", "färgen eller tonern är slut"},
        {"input-tray-missing", "ett pappersfack saknas"}, {"output-area-full", "utmatningsfacket är fullt"},
        };
    for (const auto& [keyword, words] : faults)
        QTest::addRow("fault: %s", keyword)
            << faulty(keyword) << QString::fromUtf8(words);
    // A fault the program has no words for.
    QTest::addRow("another fault") << printing::PrintDelay{printing::PrintDelay::Reason::PrinterNeedsAttention, "PLAN",
        {}, {}, printing::PrinterFault::Other} << QStringLiteral("ett fel som någon behöver åtgärda");
}

void tst_PrintTexts::ippWordsHaveTheirOwnWords()
{
    QFETCH(printing::PrintDelay, delay);
    QFETCH(QString, words);
    const QString prompt = PrintTexts::delayedPrompt(delay);
    QVERIFY2(prompt.contains(words), qPrintable(prompt));
}

QTEST_MAIN(tst_PrintTexts)
#include "tst_print_texts.moc"
