// The plan from the command line, the same plan without a window:
//   dyktabell --plan DEPTH TIME INTERVAL DEPTH2 [--site1 TEXT] [--site2 TEXT]
//             (--text | --pdf FILE and/or --card FILE)
// plays the road as the screens do (pick the depth and the bottom time, show
// the intervals, pick one, "Fortsätt ->", pick the second depth) and writes
// the plan as text, or the page and the sheet of dive cards as PDF files,
// the text and the page byte for byte as the screens would. A FILE of "-"
// is standard output, for one of the two; a pipe or a FIFO gets the whole
// PDF, however slowly its reader reads. A value that is not in the table is
// told with the values it may be, and no plan is made.
#pragma once

// Whether the command line is for runPlanCommand rather than for the windows:
// any argument but the two of Qt's own options that the windows take,
// -platform NAME and -session ID (with one dash or two, as Qt takes them).
bool wantsPlanCommand(int argc, char* argv[]);

// Runs it, without a window and without needing a display: 0 when the plan,
// the help or the version was written; 1 when it could not be written, to
// standard output or to the file, told with the reason; 2 for a command line
// it does not take, told with the usage on standard error, or for a value
// the tables do not have.
int runPlanCommand(int argc, char* argv[]);
