// Plays a planning road through the real program and saves a picture of the
// screen it ends on: for looking at the screens as a diver sees them and for
// the README's pictures.
//   screenshot_driver OUT.png STEP...   (steps as planner_test_support plays them)
// Extra steps: "copy" runs "Kopiera plan" (which completes the plan sheet as
// printing does), "sheet" saves the plan sheet instead, as the page prints
// when OUT ends in .pdf, "cards" saves the sheet of dive cards as a PDF file
// OUT, "focus:NAME" gives the keyboard focus to a control of the screen
// shown, "key:KEYS" types a key sequence into it ("key:Alt", "key:F10").
#include "app/program_setup.h"
#include "planner_test_support.h"
#include "sheet/card_sheet.h"
#include "sheet/sheet_printer.h"

#include <QApplication>
#include <QKeySequence>
#include <QTimer>

using namespace support;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    setUpProgram(app);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    WindowSet windows;
    windows.start();
    bool onSheet = false;
    bool cards = false;
    const auto screen = [&]() -> QWidget& {
        return windows.isLoaded(Window::SecondDive) && windows.window(Window::SecondDive).isVisible()
            ? windows.window(Window::SecondDive)
            : windows.window(Window::FirstDive);
    };
    QTest::qWait(300);
    for (const QString& step : args.mid(1)) {
        if (step == QLatin1String("copy")) {
            screen().findChild<QAction*>(QStringLiteral("CopyPlan"))->trigger();
        } else if (step == QLatin1String("sheet")) {
            onSheet = true;
        } else if (step == QLatin1String("cards")) {
            cards = true;
        } else if (step.startsWith(QLatin1String("focus:"))) {
            QWidget* w = find(screen(), step.mid(6));
            if (!w)
                return 3;
            screen().activateWindow();
            w->setFocus(Qt::TabFocusReason);
        } else if (step.startsWith(QLatin1String("key:"))) {
            const QKeySequence keys(step.mid(4));
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &screen();
            if (keys.isEmpty()) {
                QTest::keyClick(target, Qt::Key_Alt);
            } else {
                const QKeyCombination k = keys[0];
                QTest::keyClick(target, k.key(), k.keyboardModifiers());
            }
        } else if (!play(windows, step)) {
            qWarning("step failed: %s", qPrintable(step));
            return 1;
        }
        QTest::qWait(50);
    }
    QTest::qWait(300);
    if (cards) {
        const PlanImage image = recordCards(plan::paperOf(windows.choices()));
        return writePdf(planPdf(image, image.documentName()), args.first()) ? 4 : 0;
    }
    if (onSheet && args.first().endsWith(QLatin1String(".pdf")))
        return writePdf(planPdf(recordPlan(plan::paperOf(windows.choices())), planDocumentName()), args.first()) ? 4 : 0;
    PlanSheet sheet;
    sheet.fill(plan::paperOf(windows.choices()));
    QWidget& shown = onSheet ? static_cast<QWidget&>(sheet) : screen();
    const QPixmap picture = shown.grab();
    return picture.save(args.first()) ? 0 : 4;
}
