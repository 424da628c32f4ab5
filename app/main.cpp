#include "app/plan_command.h"
#include "app/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The plan without a window, from the command line.
    if (wantsPlanCommand(argc, argv))
        return runPlanCommand(argc, argv);
    QApplication app(argc, argv);
    return runPlanner(app);
}
