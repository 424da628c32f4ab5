// The harness of bench_dyktabell, apart from the parts it measures: starting
// a probe process and reading what it reports, the statistics, the options,
// and the table of figures with their targets.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

// Median and nearest-rank percentile; NaN for no values.
double median(std::vector<double> values);
double percentile(std::vector<double> values, double p);

// printf into a string, for the table's cells (255 bytes at most).
std::string format(const char* pattern, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// A figure as the table writes it: kB as MiB, ns as ms, a ratio as 1.23×.
std::string mib(double kb);
std::string ms(double ns);
std::string times(double ratio);

struct ProbeRun {
    bool ok = false;
    double startupNs = 0; // from just before the spawn to the first frame on the server
    double frameKb = 0; // VmHWM at the first frame
    double roadKb = 0; // VmHWM after the road and the print, when asked for
    std::vector<double> cyclesKb, sessionKb; // heap and RSS pairs of a memory run, when asked for
    std::string window; // size and name of the window painted first
    std::string failure;
};

// Starts `path`, with `extraEnv` (BENCH_ROAD_PDF=… or BENCH_MEMORY=…), and
// reads what its first-frame probe prints; its standard error goes to
// `errorLog`.
ProbeRun runProbe(const char* path, const std::string& extraEnv, const std::string& errorLog);

// Where the run is, on one line of a terminal; nothing in a log.
void progress(const char* pattern, auto... values)
{
    if (!isatty(STDERR_FILENO))
        return;
    std::fprintf(stderr, "\r%-40s\r", "");
    if (pattern) {
        std::fprintf(stderr, pattern, values...);
        std::fflush(stderr);
    }
}

// Ends the benchmark with `what` on standard error.
[[noreturn]] void fail(const std::string& what);

// One line of the table: what is measured, the planner's figure, the
// reference measured in the same run, their ratio, the target and whether
// it is met ("OK", "MISSED"; "—" for a figure only reported).
struct Row {
    std::string measure, planner, reference, ratio, target, verdict;
};

void printTable(const std::vector<Row>& rows);
std::string verdict(bool ok);

// The number after `name` on the command line, at least 1; `fallback` if
// not given.
int option(int argc, char** argv, const char* name, int fallback);
// --parts 345: only those parts of the table (all six by default).
bool wanted(int argc, char** argv, char part);
// The value after `name` on the command line; null if not given.
const char* argument(int argc, char** argv, const char* name);

} // namespace bench
