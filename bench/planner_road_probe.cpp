// Linked into the planner's start-up probe. With BENCH_ROAD_PDF set, the probe
// goes on after the first frame: it plays the planning road, prints the plan
// to that PDF file as the print command does, and prints
//   road <VmHWM kB>
// before the process ends. BENCH_SMAPS_ROAD=file: the memory map then.
#include "probe.h"
#include "road.h"

#include "app/window_set.h"
#include "sheet/sheet_printer.h"


#include <cstdlib>

namespace {

void playRoadAndPrint()
{
    bench::settle();
    const char* pdf = std::getenv("BENCH_ROAD_PDF");
    for (std::size_t i = 0; i <= bench::kSecondDepthStep; ++i) {
        if (bench::play(bench::kRoad[i]) < 0) {
            std::printf("failed %s\n", bench::kRoad[i].label);
            std::fflush(stdout);
            std::_Exit(1);
        }
    }
    // What "Skriv ut" does, with a PDF file for the printer.
    auto* windows = QCoreApplication::instance()->findChild<WindowSet*>();
    const bool failed = !windows
        || writePdf(planPdf(recordPlan(plan::paperOf(windows->choices())), planDocumentName()), QString::fromLocal8Bit(pdf))
               .has_value();
    bench::settle();
    bench::dumpMemoryMap("BENCH_SMAPS_ROAD");
    std::printf(!failed ? "road %ld\n" : "failed print %ld\n", bench::peakResidentKb());
    std::fflush(stdout);
}

[[maybe_unused]] const bool hooked = [] {
    if (std::getenv("BENCH_ROAD_PDF"))
        bench::afterFirstFrame = playRoadAndPrint;
    return true;
}();

} // namespace
