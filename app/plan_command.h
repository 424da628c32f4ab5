// The plan from the command line, the same plan without a window:
//   dyktabell --plan DEPTH TIME INTERVAL DEPTH2 [--site1 TEXT] [--site2 TEXT] (--text | --pdf FILE)
// plays the road as the screens do (pick the depth and the bottom time, show
// the intervals, pick one, "Fortsätt ->", pick the second depth) and writes
// the plan as text or the page as a PDF file, byte for byte as the screens
// would. A value that is not in the table is told with the values it may
// be, and no plan is made.
#pragma once

// Whether the command line asks for something other than the windows:
// --plan, --help or --version.
bool wantsPlanCommand(int argc, char* argv[]);

// Runs it: 0 when the plan was written, 1 when the file could not be
// written, 2 for a command line or a value the tables do not take.
int runPlanCommand(int argc, char* argv[]);
