/*
 * Starts a probe executable as a child process, reads its standard output through a pipe until the
 * output closes or a deadline passes, and turns the lines it printed into a ProbeRun. The child's
 * stdout is the pipe's write end and its stderr is appended to the error log. Its environment is
 * the parent's without BENCH_ROAD_PDF and BENCH_MEMORY, plus the one extra setting. A run is ok
 * only when a frame line was parsed, the report the extra setting asks for arrived, no
 * unrecognised line was printed, and the child exited with status zero. The statistics, figure
 * formatting, option lookups and the table printer sit beside runProbe.
 */
#include "harness.h"

#include "probe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // With an even count the two middle values are averaged: {1, 3, 5, 7} gives (3 + 5) / 2 = 4.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Nearest-rank percentile.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    // Rank is ceil(p% of n), 1-based: p = 90 over 5 values gives ceil(4.5) = 5, the largest; p = 0
    // gives rank 0, which the clamp raises to 1, the smallest.
    const auto rank = std::size_t(std::ceil(p / 100 * double(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

std::string mib(double kb)
{
    return format("%.1f MiB", kb / 1024);
}
std::string ms(double ns)
{
    return format("%.2f ms", ns / 1e6);
}
std::string times(double ratio)
{
    return format("%.2f×", ratio);
}

ProbeRun runProbe(const char* path, const std::string& extraEnv, const std::string& errorLog)
{
    ProbeRun run;
    int out[2];
    // Both ends are close-on-exec; the child still gets the write end as its stdout, because dup2
    // clears that flag on the copy.
    if (pipe2(out, O_CLOEXEC) != 0) {
        run.failure = "pipe";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Appended, so the errors of successive runs collect in one log.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);

    std::vector<std::string> env;
    // Removing these leaves extraEnv alone to decide whether the child does a road or memory run;
    // 15 and 13 are the lengths of the prefixes including '='.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "BENCH_ROAD_PDF=", 15) != 0 && std::strncmp(*e, "BENCH_MEMORY=", 13) != 0)
            env.emplace_back(*e);
    if (!extraEnv.empty())
        env.push_back(extraEnv);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(path), nullptr};

    pid_t pid = 0;
    // startupNs is the child's printed frame time minus this, so the child's clock must be the
    // same monotonic clock.
    const std::int64_t spawned = monotonicNs();
    const int spawnError = posix_spawn(&pid, path, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's copy of the write end lets read return 0 once the child's output
    // closes; kept open, the loop would wait for the deadline.
    close(out[1]);
    if (spawnError != 0) {
        close(out[0]);
        run.failure = std::string("cannot start ") + path;
        return run;
    }

    std::string text;
    const std::int64_t deadline = spawned + 300'000'000'000; // a memory run takes a while
    for (;;) {
        pollfd fd{out[0], POLLIN, 0};
        // Remaining time in ms, floored at 0, so a deadline already passed makes poll return at
        // once and the run times out.
        const int left = int(std::max<std::int64_t>(0, (deadline - monotonicNs()) / 1'000'000));
        // Both a timeout (0) and a poll error kill the child; SIGKILL ensures the waitpid below
        // returns.
        if (poll(&fd, 1, left) <= 0) {
            kill(pid, SIGKILL);
            run.failure = "timed out";
            break;
        }
        char buffer[512];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        // 0 is end of output, negative a read error; either ends the reading.
        if (n <= 0)
            break;
        text.append(buffer, std::size_t(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long frameAt = 0;
    long frameKb = 0, roadKb = 0;
    char size[64] = {}, name[64] = {};
    for (std::size_t at = 0; at < text.size();) {
        // A last line with no newline is still taken: find gives npos, clamped to the text's size.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (std::sscanf(line.c_str(), "frame %lld %ld %63s %63s", &frameAt, &frameKb, size, name) == 4) {
            run.startupNs = double(frameAt - spawned);
            run.frameKb = double(frameKb);
            run.window = std::string(size) + " " + name;
        } else if (std::sscanf(line.c_str(), "road %ld", &roadKb) == 1) {
            run.roadKb = double(roadKb);
        } else if (line.starts_with("cycles ") || line.starts_with("session ")) {
            std::vector<double>& kb = line[0] == 'c' ? run.cyclesKb : run.sessionKb;
            // One number follows each space: "cycles 1 2 3 4" yields four values.
            for (std::size_t from = line.find(' '); from != std::string::npos; from = line.find(' ', from + 1))
                kb.push_back(std::strtod(line.c_str() + from + 1, nullptr));
        } else if (!line.empty()) {
            // Any other non-empty line is kept as the failure; the last such line wins.
            run.failure = line;
        }
    }
    // The expected report per setting: a nonzero road figure, 4 cycle values or 6 session values;
    // a plain run needs only the frame.
    const bool reported = extraEnv.starts_with("BENCH_ROAD_PDF=") ? roadKb != 0
        : extraEnv == "BENCH_MEMORY=cycles"                       ? run.cyclesKb.size() == 4
        : extraEnv == "BENCH_MEMORY=session"                      ? run.sessionKb.size() == 6
                                                                  : true;
    run.ok = run.failure.empty() && frameAt != 0 && reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok && run.failure.empty())
        run.failure = "no report (exit status " + std::to_string(status) + "), see " + errorLog;
    return run;
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "bench_dyktabell: %s\n", what.c_str());
    std::exit(1);
}

namespace {

// Characters of a UTF-8 text, as a terminal lines them up.
std::size_t width(const std::string& utf8)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "×", two bytes,
    // counts as one.
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

void printTable(const std::vector<Row>& rows)
{
    const Row head{"measure", "planner", "reference", "ratio", "target", "result"};
    std::array<std::size_t, 6> widths{};
    auto cells = [](const Row& r) {
        return std::array<const std::string*, 6>{&r.measure, &r.planner, &r.reference, &r.ratio, &r.target, &r.verdict};
    };
    for (const Row* r : {&head})
        for (std::size_t c = 0; c < 6; ++c)
            widths[c] = std::max(widths[c], width(*cells(*r)[c]));
    for (const Row& r : rows)
        for (std::size_t c = 0; c < 6; ++c)
            widths[c] = std::max(widths[c], width(*cells(r)[c]));
    auto line = [&](const Row& r) {
        std::string text = "|";
        for (std::size_t c = 0; c < 6; ++c) {
            const std::string& cell = *cells(r)[c];
            // Each cell is padded to its column's width with one space on each side, which is why
            // the rule below uses w + 2 dashes.
            text += " " + cell + std::string(widths[c] - width(cell), ' ') + " |";
        }
        std::puts(text.c_str());
    };
    line(head);
    std::string rule = "|";
    for (std::size_t w : widths)
        rule += std::string(w + 2, '-') + "|";
    std::puts(rule.c_str());
    for (const Row& r : rows)
        line(r);
}

std::string verdict(bool ok)
{
    return ok ? "OK" : "MISSED";
}

int option(int argc, char** argv, const char* name, int fallback)
{
    // i + 1 < argc skips a name given last with no value; a value that is not a number reads as 0
    // and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

bool wanted(int argc, char** argv, char part)
{
    // Only the first --parts counts: "--parts 345" makes part '2' unwanted.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--parts") == 0)
            return std::strchr(argv[i + 1], part) != nullptr;
    return true;
}

const char* argument(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

} // namespace bench
