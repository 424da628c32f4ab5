// The planner's benchmarks, printed as one table with each figure's target.
// The six parts, each measured against the bare toolkit in the same run:
//   1. start-up to the first painted frame, against a bare Qt Widgets window
//      with one line of text (and the empty bare window, reported)
//   2. peak resident memory at that frame and after a whole road with a print,
//      and how the memory moves over many hand-overs and a random session
//   3. the response of each handler of the road, from the event to the end of
//      the repaint it causes; the hand-over against the same screen built
//      with plain Qt code (plain_second_screen.h)
//   4. the print job of the plan sheet against the same sheet as a raster image
//   5. lookups per second of the three tables
//   6. how long "Skriv ut" holds the GUI thread on a slow or silent print server
// The harness (probe processes, statistics, the table) is in harness.h; the
// road and its timing in road.h. Runs on a real X server (Xvfb): ./bench.sh
// starts one and builds in Release.
#include "harness.h"
#include "plain_second_screen.h"
#include "probe.h"
#include "road.h"

#include "app/program_setup.h"
#include "app/window_set.h"
#include "plan/answer.h"
#include "sheet/plan_sheet.h"
#include "sheet/sheet_printer.h"
#include "tables/dive_tables.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace bench;

namespace {

struct Options {
    int startRuns, roadRuns, cycles, printRuns;
};

// The floor of start-up and memory is the bare window with one line of text:
// the first text on screen costs what it costs in any Qt program.
constexpr double kStartTarget = 1.15; // × the bare window with text
constexpr double kMemoryTarget = 1.12; // × its peak RSS at the first frame
constexpr double kHandlerTargetMs = 2.0; // p99 of a handler within its window
constexpr double kHandOverTarget = 1.30; // × the plain-Qt second screen, at the median
constexpr double kShownAgainTarget = 6.0; // × a bare window shown again, at the median
constexpr double kFrameMs = 1000.0 / 60; // one frame at 60 Hz: the p99 of a window shown, new or again
constexpr double kGrowthTarget = 300; // kB: flat, within what the allocator keeps for itself
constexpr double kPrintFloorTarget = 1.50; // × the page's drawing and its font subsets

// The three start-up probes, started in turn.
enum Probe { Bare, BareText, Planner };
constexpr const char* kProbePaths[] = {BENCH_BARE_PROBE, BENCH_BARE_TEXT_PROBE, BENCH_PLANNER_PROBE};
constexpr const char* kProbeNames[] = {"bare", "bare with text", "planner"};

struct StartUps {
    std::array<std::vector<double>, 3> ns, kb; // start-up and peak RSS at the first frame, per probe
    std::array<std::string, 3> window{"-", "-", "-"};
};

// --compare A B: only the start-up and memory of two probe programs, for
// finding out where the planner's start-up goes.
void compareProbes(const char* a, const char* b, int runs, const std::string& errorLog)
{
    const std::array<const char*, 2> paths{a, b};
    std::array<std::vector<double>, 2> start, kb;
    for (int round = -2; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            const int which = (k == 0) == (round % 2 == 0) ? 0 : 1;
            const ProbeRun run = runProbe(paths[which], {}, errorLog);
            if (!run.ok)
                fail(std::string(paths[which]) + ": " + run.failure);
            if (round >= 0) {
                start[which].push_back(run.startupNs);
                kb[which].push_back(run.frameKb);
            }
        }
    }
    for (int which : {0, 1})
        std::printf("%s: start-up %s, peak RSS %s\n", paths[which], ms(median(start[which])).c_str(),
            mib(median(kb[which])).c_str());
}

// The three programs in turn, which one goes first turning as well, so that
// each meets the machine as the others do; two rounds to warm the caches.
StartUps runStartUps(int runs, const std::string& errorLog)
{
    StartUps result;
    for (int round = -2; round < runs; ++round) {
        progress("start-up %d/%d", std::max(0, round + 1), runs);
        for (int k = 0; k < 3; ++k) {
            const int probe = (k + std::max(0, round)) % 3;
            const ProbeRun run = runProbe(kProbePaths[probe], {}, errorLog);
            if (!run.ok)
                fail(std::string(kProbeNames[probe]) + " start-up probe: " + run.failure);
            if (round < 0)
                continue;
            result.ns[probe].push_back(run.startupNs);
            result.kb[probe].push_back(run.frameKb);
            result.window[probe] = run.window;
        }
    }
    return result;
}

// 1: start-up to the first frame. The planner is held to the bare window
// with one line of text, which pays what the first text costs (the font
// machinery and one typeface); against the empty bare window it is reported.
void startUpPart(const StartUps& runs, int count, std::vector<Row>& rows)
{
    const double planner = median(runs.ns[Planner]), bare = median(runs.ns[Bare]), text = median(runs.ns[BareText]);
    rows.push_back({format("1 start-up to first frame, median of %d", count), ms(planner), "text " + ms(text),
        times(planner / text), format("≤ %.2f×", kStartTarget), verdict(planner / text <= kStartTarget)});
    rows.push_back({"1 start-up, planner against the empty bare window", ms(planner), "bare " + ms(bare),
        times(planner / bare), "report", "—"});
    rows.push_back({"1 start-up, bare window with one line of text", ms(text), "bare " + ms(bare), times(text / bare),
        "report", "—"});
}

// 2: memory at the first frame, after the road with a print, and over long
// sessions: memory that grows with every hand-over, or with use at all,
// would show here long before a user notices.
void memoryPart(const StartUps& runs, const Options& options, const QTemporaryDir& scratch, const std::string& errorLog,
    std::vector<Row>& rows)
{
    std::vector<double> roadKb;
    for (int i = 0; i < options.roadRuns; ++i) {
        progress("road with print %d/%d", i + 1, options.roadRuns);
        const ProbeRun run = runProbe(BENCH_PLANNER_PROBE,
            "BENCH_ROAD_PDF=" + scratch.filePath(QStringLiteral("road.pdf")).toStdString(), errorLog);
        if (!run.ok)
            fail("planner road probe: " + run.failure);
        roadKb.push_back(run.roadKb);
    }
    const double p = median(runs.kb[Planner]), b = median(runs.kb[Bare]), t = median(runs.kb[BareText]);
    rows.push_back({format("2 peak RSS at first frame, median of %d", options.startRuns), mib(p), "text " + mib(t),
        times(p / t), format("≤ %.2f×", kMemoryTarget), verdict(p / t <= kMemoryTarget)});
    rows.push_back({"2 peak RSS at first frame, planner against the empty bare window", mib(p), "bare " + mib(b),
        times(p / b), "report", "—"});
    rows.push_back(
        {"2 peak RSS at first frame, bare window with text", mib(t), "bare " + mib(b), times(t / b), "report", "—"});
    const double r = median(roadKb);
    rows.push_back({format("2 peak RSS after road + PDF print, median of %d", options.roadRuns), mib(r),
        "text " + mib(t), times(r / t), "report", "—"});

    progress("hand-over cycles");
    const ProbeRun cyclesRun = runProbe(BENCH_PLANNER_PROBE, "BENCH_MEMORY=cycles", errorLog);
    if (!cyclesRun.ok)
        fail("planner memory probe, cycles: " + cyclesRun.failure);
    const std::vector<double>& cyc = cyclesRun.cyclesKb; // heap, RSS after cycle 50; after cycle 350
    const double heapPer100 = (cyc[2] - cyc[0]) / 3, rssPer100 = (cyc[3] - cyc[1]) / 3;
    rows.push_back({"2 growth per 100 hand-over cycles (cycles 50–350)",
        format("heap %+.0f kB, RSS %+.0f kB", heapPer100, rssPer100), "RSS at cycle 50 " + mib(cyc[1]), "",
        format("≤ %.0f kB", kGrowthTarget), verdict(std::max(heapPer100, rssPer100) <= kGrowthTarget)});

    progress("random session");
    const ProbeRun sessionRun = runProbe(BENCH_PLANNER_PROBE, "BENCH_MEMORY=session", errorLog);
    if (!sessionRun.ok)
        fail("planner memory probe, session: " + sessionRun.failure);
    const std::vector<double>& ses = sessionRun.sessionKb; // heap, RSS at first frame; action 250; action 1,000
    rows.push_back({"2 RSS after a 1,000-action random session", mib(ses[5]), "at first frame " + mib(ses[1]),
        times(ses[5] / ses[1]), "report", "—"});
    rows.push_back({"2 growth over random actions 250–1,000",
        format("heap %+.0f kB, RSS %+.0f kB", ses[4] - ses[2], ses[5] - ses[3]), "", "",
        format("≤ %.0f kB", kGrowthTarget), verdict(std::max(ses[4] - ses[2], ses[5] - ses[3]) <= kGrowthTarget)});
}

// The toolkit alone, measured in every cycle of the road so that both meet
// the same machine: a text field of a small bare window set to another text,
// a new empty window of Form1's size shown, and a hidden one shown again.
// The small window stays up, clear of the centred forms.
class BareSteps
{
public:
    BareSteps()
    {
        m_textWindow.setObjectName(QStringLiteral("bareText"));
        m_textWindow.setGeometry(0, 0, 200, 60);
        m_field = new QLineEdit(&m_textWindow);
        m_field->setGeometry(20, 20, 160, 21);
        m_again.setObjectName(QStringLiteral("bareAgain"));
        m_again.resize(615, 513);
        m_textWindow.show();
        waitForPaint("bareText");
    }
    ~BareSteps() { m_textWindow.hide(); }

    void measure(bool keep)
    {
        bench::PaintWatch watch("bareText");
        std::int64_t start = bench::monotonicNs();
        m_field->setText(m_field->text() == QLatin1String("21") ? QStringLiteral("60") : QStringLiteral("21"));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QGuiApplication::sync();
        if (keep && watch.painted)
            text.push_back(double(bench::monotonicNs() - start));
        bench::settle();

        start = bench::monotonicNs();
        auto* fresh = new QWidget;
        fresh->setObjectName(QStringLiteral("bareNew"));
        fresh->resize(615, 513);
        fresh->show();
        fresh->activateWindow();
        waitForPaint("bareNew", false, true);
        if (keep)
            newWindow.push_back(double(bench::monotonicNs() - start));
        delete fresh;
        bench::settle();

        start = bench::monotonicNs();
        m_again.show();
        m_again.activateWindow();
        waitForPaint("bareAgain", false, true);
        if (keep)
            shownAgain.push_back(double(bench::monotonicNs() - start));
        m_again.hide();
        bench::settle();
    }

    std::vector<double> text, newWindow, shownAgain;

private:
    QWidget m_textWindow, m_again;
    QLineEdit* m_field;
};

// The step that builds Form2 afresh and hides Form1: "Fortsätt ->".
bool isHandOver(const bench::Step& step)
{
    return std::string_view(step.window) == "Form1" && std::string_view(step.paints) == "Form2";
}

// --samples FILE: every timed step, one line each: cycle, step, ns.
void writeSamples(const char* path, const std::vector<std::vector<double>>& samples)
{
    if (std::FILE* out = std::fopen(path, "w")) {
        for (std::size_t s = 0; s < samples.size(); ++s)
            for (std::size_t c = 0; c < samples[s].size(); ++c)
                std::fprintf(out, "%zu %zu %.0f\n", c + 1, s, samples[s][c]);
        std::fclose(out);
    }
}

// 3: the handlers of the road, in this process, each from the event to the
// end of the repaint it causes. A handler within its window is held to a
// p99; one that puts a window on screen to the toolkit doing the same: the
// hand-over to the same screen built with plain Qt code, a window shown
// again to the bare one shown again.
void responsePart(WindowSet& windows, int cycles, const char* samplesFile, std::vector<Row>& rows)
{
    BareSteps bare;
    PlainHandOver plain(windows.window(Window::FirstDive));
    std::string plainDiffers; // from Form2 as the road's hand-over shows it
    activate(windows.window(Window::FirstDive));
    constexpr std::size_t kSteps = std::size(bench::kRoad);
    std::array<double, kSteps> cold{};
    std::vector<std::vector<double>> samples(kSteps);
    for (int cycle = 0; cycle <= cycles; ++cycle) {
        if (cycle % 20 == 0)
            progress("road cycle %d/%d", cycle, cycles);
        for (std::size_t s = 0; s < kSteps; ++s) {
            const std::int64_t ns = bench::play(bench::kRoad[s]);
            if (ns < 0)
                fail(std::string("road step failed: ") + bench::kRoad[s].label);
            // The first cycle is the one a user meets first: reported apart.
            if (cycle == 0)
                cold[s] = double(ns);
            else
                samples[s].push_back(double(ns));
            if (cycle == 0 && isHandOver(bench::kRoad[s])) {
                const QWidget* form2 = topLevel("Form2");
                plainDiffers = form2 ? plain.differencesFrom(*form2) : "no Form2";
            }
            bench::settle();
        }
        bare.measure(cycle > 0);
        activate(windows.window(Window::FirstDive));
        plain.measure(cycle > 0);
    }
    if (samplesFile)
        writeSamples(samplesFile, samples);

    for (std::size_t s = 0; s < kSteps; ++s) {
        const bench::Step& step = bench::kRoad[s];
        const double median = ::median(samples[s]), p99 = percentile(samples[s], 99);
        const std::string measured
            = format("median %.2f, p99 %.2f ms (first %.2f)", median / 1e6, p99 / 1e6, cold[s] / 1e6);
        if (std::string_view(step.paints) == step.window) {
            rows.push_back({format("3 %s", step.label), measured,
                format("bare text field: median %.2f, p99 %.2f ms", ::median(bare.text) / 1e6,
                    percentile(bare.text, 99) / 1e6),
                "", format("p99 < %.0f ms", kHandlerTargetMs), verdict(p99 / 1e6 < kHandlerTargetMs)});
            continue;
        }
        if (isHandOver(step)) {
            // Against the same screen built with plain Qt code and shown the
            // same way; against the bare new window and that plain screen
            // against it, reported. A plain screen that is not Form2's copy
            // measures something else: FAILED.
            const double plainMedian = ::median(plain.times), bareMedian = ::median(bare.newWindow);
            const double ratio = median / plainMedian;
            const std::string plainFigures
                = format("median %.2f, p99 %.2f ms", plainMedian / 1e6, percentile(plain.times, 99) / 1e6);
            const std::string bareFigures = format(
                "bare new window: median %.2f, p99 %.2f ms", bareMedian / 1e6, percentile(bare.newWindow, 99) / 1e6);
            rows.push_back({format("3 %s", step.label), measured, "plain-Qt Form2: " + plainFigures, times(ratio),
                format("median ≤ %.2f×, p99 ≤ %.1f ms", kHandOverTarget, kFrameMs),
                plainDiffers.empty() ? verdict(ratio <= kHandOverTarget && p99 / 1e6 <= kFrameMs) : "FAILED"});
            rows.push_back({format("3 %s, against a bare new window", step.label), measured, bareFigures,
                times(median / bareMedian), "report", "—"});
            rows.push_back({"3 plain-Qt Form2 built and shown, Form1 hidden"
                    + (plainDiffers.empty() ? std::string() : " (differs from Form2: " + plainDiffers + ")"),
                plainFigures, bareFigures, times(plainMedian / bareMedian), "report", "—"});
            continue;
        }
        // Form1 is only hidden while Form2 is up, and shown again.
        const double ratio = median / ::median(bare.shownAgain);
        rows.push_back({format("3 %s", step.label), measured,
            format("bare shown again: median %.2f, p99 %.2f ms", ::median(bare.shownAgain) / 1e6,
                percentile(bare.shownAgain, 99) / 1e6),
            times(ratio), format("median ≤ %.2f×, p99 ≤ %.1f ms", kShownAgainTarget, kFrameMs),
            verdict(ratio <= kShownAgainTarget && p99 / 1e6 <= kFrameMs)});
    }
}

// The naive print: the sheet grabbed at screen resolution, the image scaled
// onto the page, centred, as the vector print places the sheet.
bool printRaster(PlanSheet& sheet, const QString& file)
{
    QPdfWriter writer(file);
    writer.setTitle(QStringLiteral("Dykplanering"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
        QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm), QPageLayout::Millimeter));
    const QImage image = sheet.grab().toImage();
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const QSizeF page = writer.pageLayout().paintRectPixels(writer.resolution()).size();
    const QSizeF size = image.size();
    const qreal scale = std::min(page.width() / size.width(), page.height() / size.height());
    QRectF target(QPointF(0, 0), size * scale);
    target.moveCenter(QPointF(page.width() / 2, page.height() / 2));
    painter.drawImage(target, image);
    return painter.end();
}

// The sizes of the parts of a PDF file that a printer needs whatever writes
// the file: the page's drawing (its content streams) and the font programs
// embedded in it, in bytes of their streams as stored.
struct PdfEssentials {
    qint64 drawing = 0, fonts = 0;
};

PdfEssentials pdfEssentials(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = in.readAll();
    // Every object's stream, by object number.
    std::map<int, qint64> streams;
    static const QRegularExpression object(QStringLiteral("(\\d+) 0 obj"));
    for (auto it = object.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype end = pdf.indexOf("endobj", match.capturedEnd());
        const qsizetype begin = pdf.indexOf("stream", match.capturedEnd());
        if (begin < 0 || end < 0 || begin > end)
            continue;
        const qsizetype data = begin + 6 + (pdf.at(begin + 6) == '\r' ? 2 : 1);
        const qsizetype stop = pdf.lastIndexOf("endstream", end);
        streams[match.captured(1).toInt()] = stop - data;
    }
    const auto sum = [&](const QString& pattern) {
        qint64 total = 0;
        const QRegularExpression reference(pattern);
        for (auto it = reference.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
            total += streams[it.next().captured(1).toInt()];
        return total;
    };
    return {sum(QStringLiteral("/Contents (\\d+) 0 R")), sum(QStringLiteral("/FontFile[23]? (\\d+) 0 R"))};
}

// 4: the plan sheet as completed by the road, printed as "Skriv ut" prints
// it, against the naive job, the sheet as a raster image on the same page.
// Its size is held to what it cannot do without: the page's own drawing and
// the subsets of the typefaces on it, which printers do not have.
void printPart(
    WindowSet& windows, int printRuns, const QTemporaryDir& scratch, const char* keepDir, std::vector<Row>& rows)
{
    for (std::size_t s = 0; s <= bench::kSecondDepthStep; ++s) {
        if (bench::play(bench::kRoad[s]) < 0)
            fail(std::string("road step failed: ") + bench::kRoad[s].label);
        bench::settle();
    }
    const plan::Paper paper = plan::paperOf(windows.choices());
    PlanSheet sheet;
    sheet.fill(paper);
    std::vector<double> vectorNs, rasterNs;
    qint64 vectorBytes = 0, rasterBytes = 0;
    const QString vectorFile = scratch.filePath(QStringLiteral("vector.pdf"));
    const QString rasterFile = scratch.filePath(QStringLiteral("raster.pdf"));
    for (int i = -1; i < printRuns; ++i) {
        progress("print %d/%d", i + 1, printRuns);
        for (const bool raster : {false, true}) {
            const QString& file = raster ? rasterFile : vectorFile;
            const std::int64_t start = bench::monotonicNs();
            const bool ok = raster ? printRaster(sheet, file)
                                   : !writePdf(planPdf(recordPlan(paper), planDocumentName()), file);
            const std::int64_t end = bench::monotonicNs();
            if (!ok)
                fail(raster ? "raster print failed" : "print failed");
            if (i < 0)
                continue;
            (raster ? rasterNs : vectorNs).push_back(double(end - start));
            (raster ? rasterBytes : vectorBytes) = QFileInfo(file).size();
        }
    }
    if (keepDir) {
        const QDir keep(QString::fromLocal8Bit(keepDir));
        for (const QString& file : {vectorFile, rasterFile}) {
            const QString name = QFileInfo(file).fileName();
            QFile::remove(keep.filePath(name));
            QFile::copy(file, keep.filePath(name));
        }
    }
    const double v = median(vectorNs), r = median(rasterNs);
    rows.push_back({format("4 print job to PDF, time, median of %d", printRuns), ms(v), "raster " + ms(r), times(v / r),
        "report", "—"});
    rows.push_back(
        {"4 print job to PDF, size against the raster job", format("%lld bytes", static_cast<long long>(vectorBytes)),
            format("raster %lld bytes", static_cast<long long>(rasterBytes)),
            times(double(vectorBytes) / double(rasterBytes)), "report", "—"});
    const PdfEssentials essentials = pdfEssentials(vectorFile);
    const qint64 floor = essentials.drawing + essentials.fonts;
    const double ratio = floor > 0 ? double(vectorBytes) / double(floor) : NAN;
    rows.push_back(
        {"4 print job to PDF, size against its floor", format("%lld bytes", static_cast<long long>(vectorBytes)),
            format("drawing %lld + font subsets %lld bytes", static_cast<long long>(essentials.drawing),
                static_cast<long long>(essentials.fonts)),
            times(ratio), format("≤ %.2f×", kPrintFloorTarget), verdict(ratio <= kPrintFloorTarget)});
}

std::map<std::string, double> g_lookupRates;

class CollectRates : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto rate = run.counters.find("items_per_second");
            if (!run.error_occurred && rate != run.counters.end())
                g_lookupRates[run.benchmark_name()] = rate->second.value;
        }
    }
};

// Every entry of each table in turn, the texts held apart from the tables as
// the controls hold them.
template <class Key, class Lookup>
void cycleLookups(benchmark::State& state, const std::vector<Key>& keys, Lookup lookup)
{
    std::size_t i = 0;
    for (auto _ : state) {
        auto found = lookup(keys[i]);
        benchmark::DoNotOptimize(found);
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void lookupFirstDive(benchmark::State& state)
{
    struct Key {
        const divetables::FirstDiveRow* row;
        std::string depth, bottomTime;
    };
    std::vector<Key> keys;
    for (const divetables::FirstDiveRow& row : divetables::firstDiveRows())
        for (const divetables::FirstDiveEntry& entry : row.entries)
            keys.push_back({&row, std::string(row.depth), std::string(entry.bottomTime)});
    cycleLookups(state, keys,
        [](const Key& key) { return divetables::lookupFirstDive(*key.row, key.depth, key.bottomTime); });
}

void newGroupAfterInterval(benchmark::State& state)
{
    struct Key {
        std::string group, interval;
    };
    std::vector<Key> keys;
    for (std::string_view group : divetables::kGroups)
        for (const divetables::IntervalEntry& entry : divetables::intervalEntries(group))
            keys.push_back({std::string(group), std::string(entry.text)});
    cycleLookups(
        state, keys, [](const Key& key) { return divetables::newGroupAfterInterval(key.group, key.interval); });
}

void lookupRepetitive(benchmark::State& state)
{
    struct Key {
        std::string group, depth;
    };
    std::vector<Key> keys;
    for (const divetables::RepetitiveRow& row : divetables::repetitiveRows())
        keys.push_back({std::string(row.group), std::string(row.depth)});
    cycleLookups(
        state, keys, [](const Key& key) { return divetables::lookupRepetitive(key.group, key.group, key.depth); });
}

// The rules of the road alone, without a window: the road to the second
// dive, a depth typed over and picked again, and back, as actions on the
// plan with what the screens and the page would show read after each.
void roadActions(benchmark::State& state)
{
    plan::Choices choices;
    const std::function<void()> actions[] = {
        [&] { choices.typeDiveSite1(QStringLiteral("Gåsön")); },
        [&] { choices.pickDepth(3); }, // 21 m
        [&] { choices.pickBottomTime(3, 9); }, // 60 min: K
        [&] { choices.revealIntervals(); },
        [&] { choices.pickInterval(10, 1); }, // 0:29 - 0:49: J
        [&] { choices.handOver(); },
        [&] { choices.pickSecondDepth(9, 1); }, // 15 m
        [&] { choices.typeSecondDepth(9, QStringLiteral("20")); },
        [&] { choices.pickSecondDepth(9, 0); }, // 12 m
        [&] { choices.goBack(); },
    };
    std::size_t i = 0;
    for (auto _ : state) {
        actions[i]();
        benchmark::DoNotOptimize(plan::firstDiveOf(choices));
        benchmark::DoNotOptimize(plan::secondDiveOf(choices));
        benchmark::DoNotOptimize(plan::paperOf(choices));
        i = i + 1 == std::size(actions) ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// 5: lookups per second of the three tables, and actions per second of the
// rules of the road (Google Benchmark).
void tablesPart(char* program, std::vector<Row>& rows)
{
    progress("tables");
    benchmark::RegisterBenchmark("lookupFirstDive", lookupFirstDive);
    benchmark::RegisterBenchmark("newGroupAfterInterval", newGroupAfterInterval);
    benchmark::RegisterBenchmark("lookupRepetitive", lookupRepetitive);
    benchmark::RegisterBenchmark("roadActions", roadActions);
    std::string minTime = "--benchmark_min_time=0.5";
    std::vector<char*> benchArgs = {program, minTime.data()};
    int benchArgc = int(benchArgs.size());
    benchmark::Initialize(&benchArgc, benchArgs.data());
    CollectRates reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char* table : {"lookupFirstDive", "newGroupAfterInterval", "lookupRepetitive"})
        rows.push_back(
            {format("5 %s", table), format("%.1f M lookups/s", g_lookupRates[table] / 1e6), "", "", "report", "—"});
    rows.push_back({"5 rules of the road, each action with the screens' and the page's answers",
        format("%.2f M actions/s", g_lookupRates["roadActions"] / 1e6), "", "", "report", "—"});
}

// 6: how long "Skriv ut" holds the GUI thread, as how late a 16 ms timer
// fires, on a queue whose filter takes 6 s and on a print server that takes
// the connection and never answers, against the same timer in the bare
// toolkit. Each in a probe process of its own, on a private print server.
struct Hold {
    bool ok = false;
    double p99 = 0, max = 0, drawing = 0, seconds = 0;
    std::string outcome, failure;
};

Hold runHoldProbe(const QStringList& args, const QString& cupsServer)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!cupsServer.isEmpty())
        env.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(BENCH_PRINT_HOLD_PROBE), args);
    Hold hold;
    if (!probe.waitForFinished(120000)) {
        probe.kill();
        probe.waitForFinished();
        hold.failure = "probe timed out";
        return hold;
    }
    const QByteArray out = probe.readAllStandardOutput();
    char told[16] = {};
    hold.ok = std::sscanf(out.constData(), "hold %lf %lf %lf %15s %lf", &hold.p99, &hold.max, &hold.drawing, told,
                  &hold.seconds)
        == 5;
    hold.outcome = std::string_view(told) == "told" ? "diver told" : "job ended";
    if (!hold.ok)
        hold.failure = out.toStdString() + probe.readAllStandardError().right(400).toStdString();
    return hold;
}

void printHoldRows(std::vector<Row>& rows, const QString& scratch)
{
    const QString cups = scratch + QStringLiteral("/cups");
    const QString script = QStringLiteral(BENCH_PRIVATE_CUPS);
    const auto sh = [](const QString& command) { return std::system(command.toLocal8Bit().constData()) == 0; };
    // The server's filters run as another user, who must reach the spool
    // inside this folder; a temporary folder is the owner's alone.
    QFile::setPermissions(scratch,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    if (!sh(script + " start " + cups + " >/dev/null"))
        fail("private print server did not start");
    // The test queue's driver, with a filter that takes 6 s.
    QFile pass(QStringLiteral(BENCH_PASSPDF_PPD));
    QFile slow(scratch + QStringLiteral("/slow.ppd"));
    if (!pass.open(QIODevice::ReadOnly) || !slow.open(QIODevice::WriteOnly))
        fail("slow driver not written");
    slow.write(pass.readAll().replace("application/pdf 0 -", "application/pdf 0 " BENCH_SLOW_FILTER));
    slow.close();
    const QString server = cups + QStringLiteral("/cups.sock");
    if (!sh("CUPS_SERVER=" + server + " lpadmin -p SLOW -E -v file://" + cups + "/out/slow.pdf -P " + slow.fileName()
            + " 2>/dev/null && CUPS_SERVER=" + server + " lpadmin -d SLOW"))
        fail("slow queue not made");

    const Hold bare = runHoldProbe({QStringLiteral("bare"), QStringLiteral("8")}, QString());
    const Hold slowQueue = runHoldProbe({QStringLiteral("print"), QStringLiteral("20")}, server);
    // A loopback port that takes connections into its backlog and never answers.
    Hold silent;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener >= 0 && bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && listen(listener, 16) == 0 && getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        silent = runHoldProbe({QStringLiteral("print"), QStringLiteral("20")},
            QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port)));
    else
        silent.failure = "no loopback port";
    if (listener >= 0)
        close(listener);
    sh(script + " stop " + cups);

    if (!bare.ok)
        fail("bare timer probe: " + bare.failure);
    const std::string reference = format("bare: p99 %.2f, max %.2f ms", bare.p99, bare.max);
    // The slow queue must print the plan, and the silent server must be told:
    // anything else measures another road.
    for (auto [label, hold, expected] : {std::tuple{"queue filter 6 s", slowQueue, "job ended"},
             std::tuple{"server never answers", silent, "diver told"}}) {
        if (hold.ok && hold.outcome != expected)
            hold.failure = format("%s, not %s", hold.outcome.c_str(), expected);
        if (!hold.failure.empty()) {
            rows.push_back(
                {format("6 GUI thread held by \"Skriv ut\", %s", label), hold.failure, reference, "", "", "FAILED"});
            continue;
        }
        const double frame = 1000.0 / 60.0;
        rows.push_back({format("6 GUI thread held by \"Skriv ut\", %s", label),
            format("16 ms timer late: p99 %.2f, max %.2f ms (page drawing %.2f ms; %s after %.1f s)", hold.p99,
                hold.max, hold.drawing, hold.outcome.c_str(), hold.seconds),
            reference, "", "max < page drawing + 1 frame", verdict(hold.max < hold.drawing + frame)});
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const Options options{std::max(15, option(argc, argv, "--runs", 21)), option(argc, argv, "--road-runs", 5),
        option(argc, argv, "--cycles", 200), option(argc, argv, "--prints", 15)};
    if (!std::getenv("DISPLAY")
        || std::string_view(std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "") != "xcb")
        fail("needs an X server: run ./bench.sh, or set DISPLAY and QT_QPA_PLATFORM=xcb");

    QTemporaryDir scratch;
    if (!scratch.isValid())
        fail("no temporary folder");
    const std::string errorLog = scratch.filePath(QStringLiteral("probes.log")).toStdString();
    for (int i = 1; i + 2 < argc; ++i) {
        if (std::strcmp(argv[i], "--compare") == 0) {
            compareProbes(argv[i + 1], argv[i + 2], options.startRuns, errorLog);
            return 0;
        }
    }

    std::vector<Row> rows;
    StartUps startUps;
    if (wanted(argc, argv, '1') || wanted(argc, argv, '2'))
        startUps = runStartUps(options.startRuns, errorLog);
    if (wanted(argc, argv, '1'))
        startUpPart(startUps, options.startRuns, rows);
    if (wanted(argc, argv, '2'))
        memoryPart(startUps, options, scratch, errorLog, rows);

    // The handlers and the print, in this process, set up as the program is.
    QApplication app(argc, argv);
    setUpProgram(app);
    WindowSet windows;
    windows.start();
    waitForPaint("Form1");
    if (wanted(argc, argv, '3'))
        responsePart(windows, options.cycles, argument(argc, argv, "--samples"), rows);
    if (wanted(argc, argv, '4'))
        printPart(windows, options.printRuns, scratch, argument(argc, argv, "--keep-pdf"), rows);
    if (wanted(argc, argv, '5'))
        tablesPart(argv[0], rows);
    if (wanted(argc, argv, '6')) {
        progress("print hold");
        printHoldRows(rows, scratch.path());
    }
    progress(nullptr);

    const QScreen* screen = QGuiApplication::primaryScreen();
    std::printf("Dyktabell VELKOR benchmarks: Qt %s on %s (%dx%d, %.0f dpi), %u cores; windows: planner %s, "
                "bare %s, bare with text %s\n\n",
        qVersion(), qPrintable(QGuiApplication::platformName()), screen->size().width(), screen->size().height(),
        screen->logicalDotsPerInchX(), std::thread::hardware_concurrency(), startUps.window[Planner].c_str(),
        startUps.window[Bare].c_str(), startUps.window[BareText].c_str());
    printTable(rows);
    return 0;
}
