#include "app/plan_command.h"

#include "app/program_setup.h"
#include "plan/answer.h"
#include "plan/plan_text.h"
#include "plan/rounding.h"
#include "sheet/card_sheet.h"
#include "sheet/sheet_printer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

void say(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    std::fflush(to);
}

// Standard output or standard error, if the program was started without
// it, is opened on /dev/null for reading: no file the program opens takes
// its number, and what is written there fails (EBADF) rather than going
// into that file.
void holdStandardOutputs()
{
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

void sayNotWrittenOut(const QString& reason)
{
    say(stderr,
        QCoreApplication::translate("PlanCommand", "dyktabell: kunde inte skriva på standard ut (%1).\n").arg(reason));
}

// Writes `text` on standard output and closes it: 0, or 1 after telling
// why the system did not take it all.
int writeOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    int error = 0;
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) != std::size_t(bytes.size())
        || std::fflush(stdout) != 0 || std::ferror(stdout))
        error = errno != 0 ? errno : EIO;
    // A file system may tell of a failed write only at the close.
    errno = 0;
    if (std::fclose(stdout) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0)
        return 0;
    sayNotWrittenOut(QString::fromLocal8Bit(std::strerror(error)));
    return 1;
}

// The system's words for why a PDF was not written, or Qt's error number
// where the system said nothing.
QString reasonOf(const PdfNotWritten& failed)
{
    return failed.systemError ? QString::fromLocal8Bit(std::strerror(failed.systemError))
                              : QCoreApplication::translate("PlanCommand", "fel %1").arg(int(failed.error));
}

// Writes `pdf` on standard output, whole however slowly it is read, and
// closes it: whether it was written, or told why not. Its number is taken
// by /dev/null again, so that no file opened later takes it.
bool pdfOut(const QByteArray& pdf)
{
    std::optional<PdfNotWritten> failed = writePdfTo(STDOUT_FILENO, pdf);
    // A file system may tell of a failed write only at the close.
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR && !failed)
        failed = PdfNotWritten{{}, QFileDevice::WriteError, errno};
    holdStandardOutputs();
    if (!failed)
        return true;
    sayNotWrittenOut(reasonOf(*failed));
    return false;
}

// A list the value must be one of: its entries, counted and named.
struct Entries {
    std::size_t count;
    std::function<QString(std::size_t)> entry;
};

// The place of `value` among the entries, or nothing after telling the
// diver what `what` may be instead.
std::optional<std::size_t> entryIn(const Entries& list, const QString& value, const QString& what)
{
    QStringList all;
    for (std::size_t i = 0; i < list.count; ++i) {
        if (list.entry(i) == value)
            return i;
        all << list.entry(i);
    }
    say(stderr,
        QCoreApplication::translate("PlanCommand", "dyktabell: %1 \"%2\" finns inte i tabellen. Möjliga värden: %3\n")
            .arg(what, value, all.join(QStringLiteral(", "))));
    return std::nullopt;
}

// The plan on paper for the four values of the command line and the two
// dive sites, or nothing after telling the diver which value the tables do
// not have. A value between two of a list's is taken as the list's entry a
// dive-table card says to use (plan/rounding.h), and each one taken so is
// said on standard error, as the diver gave it and as it is used.
std::optional<plan::Paper> paperFromValues(const QStringList& values, const QString& site1, const QString& site2)
{
    // The choices, made as on the screens, each value checked against the
    // list it is picked from.
    plan::Choices choices;
    const QString givenDepth = values[0], givenTime = values[1], givenInterval = values[2],
                  givenSecondDepth = values[3];
    // A value that stands for no entry stays as given, to be refused with
    // the list's values.
    const QString depth = plan::depthToUse(givenDepth).value_or(givenDepth);
    if (depth != givenDepth)
        say(stderr, QCoreApplication::translate("PlanCommand", "%1 m: djupet %2 m används\n").arg(givenDepth, depth));
    const auto depthEntry = entryIn({plan::kDepthCount, plan::depthEntry}, depth,
        QCoreApplication::translate("PlanCommand", "Djupet"));
    if (!depthEntry)
        return std::nullopt;
    choices.pickDepth(*depthEntry);
    const std::size_t row = *depthEntry;
    const QString time = plan::bottomTimeToUse(row, givenTime).value_or(givenTime);
    if (time != givenTime)
        say(stderr,
            QCoreApplication::translate("PlanCommand", "%1 min: dyktiden %2 min används\n").arg(givenTime, time));
    const auto timeEntry = entryIn({divetables::firstDiveRows()[row].entries.size(),
                                       [row](std::size_t e) { return plan::bottomTimeEntry(row, e); }},
        time, QCoreApplication::translate("PlanCommand", "Dyktiden på %1 meter").arg(depth));
    if (!timeEntry)
        return std::nullopt;
    choices.pickBottomTime(row, *timeEntry);
    choices.typeDiveSite1(site1);
    choices.typeDiveSite2(site2);
    // Every entry of the first dive gives a group.
    const std::size_t group = *plan::firstDiveGroup(choices);
    const QString interval = plan::intervalToUse(group, givenInterval).value_or(givenInterval);
    if (interval != givenInterval)
        say(stderr, QCoreApplication::translate("PlanCommand", "%1: ytintervallet %2 används\n")
                        .arg(givenInterval, interval));
    const auto intervalEntry = entryIn({divetables::intervalEntries(divetables::kGroups[group]).size(),
                                           [group](std::size_t e) { return plan::intervalEntry(group, e); }},
        interval,
        QCoreApplication::translate("PlanCommand", "Ytintervallet för grupp %1").arg(plan::firstDiveOf(choices).group));
    if (!intervalEntry)
        return std::nullopt;
    choices.revealIntervals();
    choices.pickInterval(group, *intervalEntry);
    choices.handOver();
    // Every interval of the group's list gives a new group.
    const std::size_t newGroup = *plan::newGroupOf(choices);
    const QString secondDepth = plan::secondDepthToUse(newGroup, givenSecondDepth).value_or(givenSecondDepth);
    if (secondDepth != givenSecondDepth)
        say(stderr, QCoreApplication::translate("PlanCommand", "%1 m: djupet %2 m används för dyk 2\n")
                        .arg(givenSecondDepth, secondDepth));
    const auto secondDepthEntry = entryIn({divetables::repetitiveRowsOf(divetables::kGroups[newGroup]).size(),
                                              [newGroup](std::size_t e) { return plan::secondDepthEntry(newGroup, e); }},
        secondDepth,
        QCoreApplication::translate("PlanCommand", "Djupet för dyk 2 i grupp %1").arg(plan::secondDiveOf(choices).newGroup));
    if (!secondDepthEntry)
        return std::nullopt;
    choices.pickSecondDepth(newGroup, *secondDepthEntry);

    const plan::Paper paper = plan::paperOf(choices);
    return paper;
}

} // namespace

bool wantsPlanCommand(int argc, char* argv[])
{
    // The windows take two of Qt's own options, which QApplication takes
    // out of the arguments, as Qt does with one dash or two: -platform NAME
    // (the window system, as QT_QPA_PLATFORM) and -session ID (which a
    // desktop's session manager gives when it starts the program again).
    // Anything else is the command line's, to be done or refused there: no
    // word on it goes unread behind an opened window.
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (std::strncmp(option, "--", 2) == 0)
            ++option;
        if ((std::strcmp(option, "-platform") == 0 || std::strcmp(option, "-session") == 0) && i + 1 < argc)
            ++i;
        else
            return true;
    }
    return false;
}

int runPlanCommand(int argc, char* argv[])
{
    holdStandardOutputs();
    // Every argument is the command line's: Qt is given the program's name
    // alone, so that it takes none of them as its own (-platform, -style …)
    // and this parser refuses what it does not know. Nothing is shown: the
    // page is drawn off screen, with the style, fonts and texts the program
    // draws it with on the screen.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QCoreApplication::setApplicationName(QStringLiteral("dyktabell"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DYKTABELL_VERSION));
    setUpProgram(app);

    QCommandLineParser parser;
    // -platform is an unknown option, not -p -l -a …
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QCoreApplication::translate("PlanCommand", "Planerar två dyk i följd ur dyktabellerna, med fönster eller, med --plan, "
                                        "utan: planen som text, som sidan i en PDF-fil eller som dykkort i en PDF-fil."));
    // Qt's help option in Qt's words, but without the --help-all that
    // QCommandLineParser adds beside it: that would list Qt's options,
    // which the program does not take.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")}, QCommandLineParser().addHelpOption().description());
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption plan(QStringLiteral("plan"),
        QCoreApplication::translate("PlanCommand", "Gör planen utan fönster: DJUP TID YTINTERVALL DJUP2, som de står i listorna, till exempel "
           "21 60 \"0:29 - 0:49\" 15, eller som dykaren vet dem, till exempel 20 58 0:35 14: ett djup eller en tid "
           "mellan två i tabellen avrundas uppåt, och ett ytintervall som en tid ger det intervall i listan som "
           "rymmer tiden."));
    const QCommandLineOption site1(QStringLiteral("site1"), QCoreApplication::translate("PlanCommand", "Dykplatsen för dyk 1."), QCoreApplication::translate("PlanCommand", "TEXT"));
    const QCommandLineOption site2(QStringLiteral("site2"), QCoreApplication::translate("PlanCommand", "Dykplatsen för dyk 2."), QCoreApplication::translate("PlanCommand", "TEXT"));
    const QCommandLineOption text(QStringLiteral("text"), QCoreApplication::translate("PlanCommand", "Skriver planen som text på standard ut."));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
        QCoreApplication::translate("PlanCommand",
            "Sparar planens sida som PDF-fil; FIL - skriver den på standard ut. "
            "En pipe får hela filen, hur långsamt den än läses."),
        QCoreApplication::translate("PlanCommand", "FIL"));
    const QCommandLineOption card(QStringLiteral("card"),
        QCoreApplication::translate("PlanCommand",
            "Sparar dykkorten, fyra på ett A4-ark att klippa isär, som PDF-fil; "
            "går att ge tillsammans med --pdf, men bara en av dem kan vara -."),
        QCoreApplication::translate("PlanCommand", "FIL"));
    parser.addOptions({plan, site1, site2, text, pdf, card});
    parser.addPositionalArgument(QCoreApplication::translate("PlanCommand", "DJUP"), QCoreApplication::translate("PlanCommand", "Djupet för det första dyket, i meter."));
    parser.addPositionalArgument(QCoreApplication::translate("PlanCommand", "TID"), QCoreApplication::translate("PlanCommand", "Dyktiden för det första dyket, i minuter."));
    parser.addPositionalArgument(QCoreApplication::translate("PlanCommand", "YTINTERVALL"), QCoreApplication::translate("PlanCommand", "Ytintervallet, som 0:35, 35 (minuter) eller \"0:29 - 0:49\"."));
    parser.addPositionalArgument(QCoreApplication::translate("PlanCommand", "DJUP2"), QCoreApplication::translate("PlanCommand", "Djupet för det andra dyket, i meter."));
    const auto refuse = [](const QString& why) {
        say(stderr,
            why
                + QCoreApplication::translate("PlanCommand",
                    "dyktabell: använd --plan DJUP TID YTINTERVALL DJUP2 [--site1 TEXT] [--site2 TEXT] "
                    "(--text | --pdf FIL och/eller --card FIL); --help säger mer.\n"));
        return 2;
    };
    if (!parser.parse(arguments))
        return refuse(QStringLiteral("dyktabell: %1\n").arg(parser.errorText()));
    if (parser.isSet(help))
        return writeOut(parser.helpText());
    if (parser.isSet(version))
        return writeOut(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    const QStringList values = parser.positionalArguments();
    // The text on standard output alone, or the page, the cards or both
    // as files.
    if (!parser.isSet(plan) || values.size() != 4 || parser.isSet(text) == (parser.isSet(pdf) || parser.isSet(card)))
        return refuse(QString());
    // "-" is standard output, which takes one PDF file; "./-" is a file.
    const QString standardOut = QStringLiteral("-");
    if (parser.isSet(pdf) && parser.isSet(card) && parser.value(pdf) == standardOut
        && parser.value(card) == standardOut)
        return refuse(QCoreApplication::translate(
            "PlanCommand", "dyktabell: --pdf och --card kan inte båda skrivas på standard ut (-).\n"));
    if (parser.isSet(pdf) && parser.isSet(card)
        && QDir::cleanPath(QFileInfo(parser.value(pdf)).absoluteFilePath())
            == QDir::cleanPath(QFileInfo(parser.value(card)).absoluteFilePath()))
        return refuse(QCoreApplication::translate("PlanCommand", "dyktabell: --pdf och --card kan inte skrivas till samma fil, %1.\n")
                          .arg(parser.value(card)));

    // A value the tables do not have has been told.
    const std::optional<plan::Paper> paper = paperFromValues(values, parser.value(site1), parser.value(site2));
    if (!paper)
        return 2;
    if (parser.isSet(text))
        return writeOut(plan::planText(*paper));
    // Each file is written, or told with its reason, on its own: the page
    // first, then the cards. A pipe or a device is waited on: its reader
    // gets every byte however slowly it reads, and only a real error (a
    // reader gone, a full disk) fails.
    const auto save = [&standardOut](const QString& file, const std::function<QByteArray()>& pdf) {
        if (file == standardOut)
            return pdfOut(pdf());
        if (QFileInfo(file).isDir()) {
            say(stderr, QCoreApplication::translate("PlanCommand", "dyktabell: %1 är en mapp; ge PDF-filen ett filnamn.\n").arg(file));
            return false;
        }
        if (const auto failed = writePdf(pdf(), file, PdfWait::ForReader)) {
            say(stderr,
                QCoreApplication::translate("PlanCommand", "dyktabell: %1 kunde inte skrivas (%2).\n")
                    .arg(file, reasonOf(*failed)));
            return false;
        }
        return true;
    };
    bool written = true;
    if (parser.isSet(pdf))
        written = save(parser.value(pdf), [&paper] { return planPdf(recordPlan(*paper), planDocumentName()); });
    if (parser.isSet(card)) {
        const auto cards = [&paper] {
            const PlanImage image = recordCards(*paper);
            return planPdf(image, image.documentName());
        };
        written = save(parser.value(card), cards) && written;
    }
    return written ? 0 : 1;
}
