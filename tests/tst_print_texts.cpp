// The words of every failure and delay the diver can be told of: Swedish,
// with nothing of the server's English in the box's own text. No print
// server, no screens.
#include "app/translations.h"
#include "printing/print_outcomes.h"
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
    for (int k = int(Kind::NoDefaultPrinter); k <= int(Kind::NotTakenOut); ++k)
        QTest::addRow("kind %d", k) << printing::PrintFailure{Kind(k), "PLAN", "Internal Server Error", 0x0500};
    for (const int status : {0x0401, 0x0406, 0x0409, 0x040A, 0x0502, 0x0506, 0x0400})
        QTest::addRow("refused with status %x", status)
            << printing::PrintFailure{Kind::Refused, "PLAN", "client-error-something went wrong", status};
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
    QVERIFY2(!prompt.contains(QStringLiteral("tas den bort ur kön igen")), qPrintable(prompt));
}

void tst_PrintTexts::delayWordsAreSwedish_data()
{
    // Every reason, with the printer's English words and IPP's keywords as
    // real queues give them.
    QTest::addColumn<printing::PrintDelay>("delay");
    using Reason = printing::PrintDelay::Reason;
    for (int r = int(Reason::Waiting); r <= int(Reason::PrinterSays); ++r)
        for (const char* keyword : {"no-hold", "indefinite", "12:30:00", "media-jam", "some-new-keyword"})
            QTest::addRow("reason %d, %s", r, keyword) << printing::PrintDelay{
                Reason(r), "PLAN", "Printer error: the unit went offline, please wait", keyword};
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
    QVERIFY(PrintTexts::delayDetails(delay).contains(delay.detail));
}

void tst_PrintTexts::ippWordsHaveTheirOwnWords_data()
{
    // Each hold and each printer fault a queue reports, and what the diver reads for it.
    QTest::addColumn<printing::PrintDelay>("delay");
    QTest::addColumn<QString>("words");
    using Reason = printing::PrintDelay::Reason;
    // A hold that ends by itself says when, and that the plan then prints;
    // one that does not waits for someone.
    const std::pair<const char*, const char*> holds[] = {{"day-time", "dagtid"}, {"evening", "kvällen"},
        {"night", "natten"}, {"weekend", "helgen"}, {"second-shift", "andra skiftet"},
        {"third-shift", "tredje skiftet"}, {"07:30", "klockan 07:30 (UTC)"}, {"23:59:00", "klockan 23:59:00 (UTC)"}};
    for (const auto& [keyword, words] : holds)
        QTest::addRow("held: %s", keyword)
            << printing::PrintDelay{Reason::HeldByPolicy, "PLAN", "", keyword}
            << QStringLiteral("håller kvar planen till %1. Då skrivs den ut av sig själv").arg(QString::fromUtf8(words));
    for (const char* keyword : {"indefinite", "no-hold", ""})
        QTest::addRow("held: '%s'", keyword)
            << printing::PrintDelay{Reason::HeldByPolicy, "PLAN", "", keyword}
            << QStringLiteral("Den skrivs inte ut förrän någon släpper den i kön.");
    const std::pair<const char*, const char*> faults[] = {{"media-jam", "papper har fastnat"},
        {"media-empty", "papperet är slut"}, {"media-needed", "den behöver papper"}, {"door-open", "en lucka är öppen"},
        {"cover-open", "en lucka är öppen"}, {"interlock-open", "en lucka är öppen"},
        {"toner-empty", "färgen eller tonern är slut"}, {"marker-supply-empty", "färgen eller tonern är slut"},
        {"input-tray-missing", "ett pappersfack saknas"}, {"output-area-full", "utmatningsfacket är fullt"},
        {"some-new-fault", "ett fel som någon behöver åtgärda"}};
    for (const auto& [keyword, words] : faults)
        QTest::addRow("fault: %s", keyword)
            << printing::PrintDelay{Reason::PrinterNeedsAttention, "PLAN", "", keyword} << QString::fromUtf8(words);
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
