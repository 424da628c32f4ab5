/*
 * Builds a plain-Qt copy of the second-dive screen and times a hand-over to it from the program's
 * first screen, as a reference for the program's own hand-over. PlainHandOver owns a launcher
 * window, never shown, whose button runs handOver: the copy is built by plainSecondScreen, centred
 * on the primary screen, shown, raised and activated, and only then is the first screen hidden.
 * measure clicks that button by name, waits for the copy's paint, checks the window states, then
 * undoes the hand-over untimed so the next call starts from the same state. differencesFrom builds
 * a fresh copy and matches its controls by object name against the program's screen, reducing each
 * control through kindOf, textOf and entriesOf to what the diver sees.
 */
#include "plain_second_screen.h"

#include "harness.h"
#include "road.h"

#include "tables/dive_tables.h"
#include "widgets/pick_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <utility>

namespace bench {

namespace {

// These names are how measure finds the screen and the button, so they must match the
// setObjectName calls below.
constexpr const char* kScreenName = "plainForm2";
constexpr const char* kButtonName = "plainContinue";

// The screen's texts in the program's language, as Form2 has them.
QString translated(const char* text)
{
    // With no translator loaded, translate returns the text unchanged.
    return QCoreApplication::translate("SecondDiveScreen", text);
}

QFont serif(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// The teal behind the controls, painted rather than set in the palette, which
// every control would then carry.
class Teal : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // With WA_OpaquePaintEvent set below, Qt does not clear the background first, so this fill has
    // to cover the whole exposed rectangle.
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), QColor(0, 192, 192)); }
};

// Form2 after the hand-over of the road (group K, 0:29 - 0:49 at the
// surface): new group J, its depth list shown with no depth picked yet, the
// AMDT and RNT boxes empty. Places in pixels at 96 dpi, the bench's screen.
// Built in Form2's keyboard order.
QMainWindow* plainSecondScreen()
{
    auto* window = new QMainWindow;
    window->setObjectName(QLatin1String(kScreenName));
    window->setWindowTitle(translated("Dyktabell VELKOR (andra dyket)"));
    auto* client = new Teal(window);
    client->setAttribute(Qt::WA_OpaquePaintEvent);
    window->setCentralWidget(client);

    // Name and geometry are set together because differencesFrom matches controls by name and then
    // compares their geometry.
    const auto place = [](QWidget* control, const char* name, int x, int y, int width, int height) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(x, y, width, height);
    };
    const auto picture = [&](const char* name, const char* file, int x, int y) {
        auto* flag = new QLabel(client);
        flag->setPixmap(QPixmap(QLatin1String(file)));
        place(flag, name, x, y, 164, 138);
    };
    const auto box = [&](const char* name, const QString& text, int x, int y, int width, int height) {
        auto* box = new QTextEdit(client);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->document()->setDocumentMargin(2);
        box->setPlainText(text);
        place(box, name, x, y, width, height);
        return box;
    };
    const auto label = [&](const char* name, const QString& text, int x, int y, int width, int height) {
        auto* label = new QLabel(text, client);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(label, name, x, y, width, height);
        return label;
    };
    const auto button = [&](const char* name, const QString& text, int x, int y, int width) {
        place(new QPushButton(text, client), name, x, y, width, 33);
    };

    // Under every other control.
    picture("Image1", ":/ready-made/flag_a-164x138.png", 72, 304);
    picture("Image3", ":/ready-made/flag_a_mirrored-164x138.png", 384, 304);

    QTextEdit* newGroup = box("Text1", QStringLiteral("J"), 280, 16, 25, 27);
    newGroup->setFont(serif(14.25, true));
    newGroup->setAlignment(Qt::AlignHCenter);
    newGroup->setReadOnly(true);
    label("Label1", translated("NY GRUPP"), 216, 24, 65, 17)->setFont(serif(9.75, true));

    // Index of group J in kGroups; were "J" absent, find would return end, shownGroup would equal
    // the group count and no list would be shown.
    const std::size_t shownGroup = std::size_t(
        std::find(divetables::kGroups.begin(), divetables::kGroups.end(), "J") - divetables::kGroups.begin());
    // One list per group is built and all but J's are hidden, so the count of controls and their
    // hidden flags match those checked in differencesFrom; names are 1-based, g = 0 giving Combo1.
    for (std::size_t g = 0; g < divetables::kGroups.size(); ++g) {
        auto* list = new QComboBox(client);
        list->setEditable(true);
        for (const auto& row : divetables::repetitiveRowsOf(divetables::kGroups[g]))
            list->addItem(QString::fromUtf8(row.depth.data(), qsizetype(row.depth.size())));
        // Set after the items, so the prompt shows in the editable list instead of its first
        // entry.
        list->setEditText(translated("Välj djupet på ditt andra dyk"));
        place(list, qPrintable(QStringLiteral("Combo%1").arg(g + 1)), 24, 104, 209, 21);
        list->setVisible(g == shownGroup);
    }

    button("Command1", translated("Tillbaka till dyk1"), 264, 320, 89);
    button("Command2", translated("Avsluta"), 312, 368, 81);
    box("Text2", QString(), 240, 104, 129, 49);
    place(new QLineEdit(client), "Text3", 408, 104, 129, 25);
    label("Label2", translated("Justerad maximal dyktid (AMDT)"), 240, 72, 129, 33)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label("Label3", translated("Kvarvarande kväveöverskott (RNT)"), 400, 72, 145, 33)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    button("Command4", translated("Skriv ut"), 224, 368, 81);
    QTextEdit* instruction = box("Text4",
        translated("Välj här hur djupt det andra dyket kommer att bli. Så ser du din nya maximala dyktid i AMDT rutan"),
        24, 32, 161, 65);
    instruction->setReadOnly(true);
    instruction->setFrameShape(QFrame::NoFrame);

    // The signs, hidden until there is something to say.
    // Why there is no group: its words are set when it shows.
    QLabel* noGroup = label("Label4", QString(), 24, 172, 567, 89);
    QLabel* copied = label("Label5", translated("Planen är kopierad."), 24, 452, 567, 25);
    copied->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QLabel* typed = label("Label6", translated("Skrivet, inte valt ur tabellen: välj i listan."), 24, 128, 161, 37);
    // The red palette is copied from this label's palette and reused for Label8.
    QPalette red = typed->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    typed->setPalette(red);
    QLabel* handedOver = label("Label7", QString(), 320, 20, 287, 25);
    QLabel* byHand = label("Label8", translated("Skrivet för hand, inte ur tabellen."), 240, 154, 351, 17);
    byHand->setPalette(red);
    // All five signs get the same bold 9.75-point serif and start hidden; hidden is one of the
    // points compared.
    for (QLabel* sign : {noGroup, copied, typed, handedOver, byHand}) {
        sign->setFont(serif(9.75, true));
        sign->hide();
    }

    QMenuBar* menu = window->menuBar();
    menu->addAction(translated("Print"))->setShortcut(QKeySequence::Print);
    menu->addAction(translated("Förhandsgranska…"))->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    menu->addAction(translated("Spara som PDF…"))->setShortcut(QKeySequence::Save);
    menu->addAction(translated("Kopiera plan"))->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    menu->addAction(QCoreApplication::translate("CardCommands", "Skriv ut kort"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    menu->addAction(QCoreApplication::translate("CardCommands", "Spara kort som PDF…"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    // 495 is the client area's height; adding the menu bar's size hint keeps the client at 615 by
    // 495 whatever height the style gives the menu.
    window->setFixedSize(615, 495 + menu->sizeHint().height());
    return window;
}

// What the diver sees of a control: its kind, its text and its entries.
std::string kindOf(const QWidget* control)
{
    // A label showing a pixmap counts as a picture, as does any control of a kind not listed.
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->pixmap().isNull() ? "label" : "picture";
    if (qobject_cast<const QComboBox*>(control))
        return "list";
    if (qobject_cast<const QLineEdit*>(control))
        return "field";
    if (qobject_cast<const QTextEdit*>(control))
        return "box";
    if (qobject_cast<const QAbstractButton*>(control))
        return "button";
    return "picture";
}

QString textOf(const QWidget* control)
{
    // Kept by the list itself until its line edit is made.
    if (auto* list = dynamic_cast<const PickList*>(control))
        return list->text();
    // The first property the control has wins: currentText for a list, plainText for a box, text
    // for labels, fields and buttons; a control with none of them gives an empty text.
    for (const char* property : {"currentText", "plainText", "text"})
        if (const QVariant value = control->property(property); value.isValid())
            return value.toString();
    return {};
}

QStringList entriesOf(const QWidget* control)
{
    QStringList entries;
    // Only lists have entries; other controls give an empty list, so they always compare equal
    // here.
    if (auto* list = qobject_cast<const QComboBox*>(control))
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
    return entries;
}

QStringList menuOf(const QMainWindow* window)
{
    QStringList texts;
    for (const QAction* action : window->menuBar()->actions())
        texts << action->text();
    return texts;
}

} // namespace

PlainHandOver::PlainHandOver(QWidget& firstScreen) : m_first(firstScreen)
{
    m_launcher.setObjectName(QStringLiteral("plainLauncher"));
    m_launcher.resize(615, 513);
    auto* button = new QPushButton(QStringLiteral("Fortsätt ->"), &m_launcher);
    button->setObjectName(QLatin1String(kButtonName));
    button->setGeometry(520, 464, 81, 25);
    // The button is the connection's context, so the connection ends when the launcher's button is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [this] { handOver(); });
}

PlainHandOver::~PlainHandOver()
{
    // Deletes a screen a hand-over left behind; deleting null does nothing.
    delete m_screen;
}

// What the program's hand-over does with its windows: the new screen shown,
// centred, raised and made active, then the first screen hidden.
void PlainHandOver::handOver()
{
    m_screen = plainSecondScreen();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres a rectangle of the window's size on the primary screen's available area, leaving
        // out any taskbar.
        QRect frame(QPoint(0, 0), m_screen->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_screen->move(frame.topLeft());
    }
    m_screen->show();
    m_screen->raise();
    m_screen->activateWindow();
    // Hidden last, after the new screen is shown and active, as the program's hand-over does.
    m_first.hide();
}

void PlainHandOver::measure(bool keep)
{
    // The start is taken before the click, so the time includes building the screen.
    const std::int64_t start = monotonicNs();
    if (!click(m_launcher, kButtonName))
        fail("the plain hand-over's button was not clicked");
    waitForPaint(kScreenName, false, true);
    const std::int64_t end = monotonicNs();
    // Checked after the end time is taken, so the checks are not timed.
    if (!m_screen || !m_screen->isActiveWindow() || m_first.isVisible())
        fail("the plain second screen was not shown and made active, or the first screen not hidden");
    // With keep false the hand-over still runs but its time is not recorded.
    if (keep)
        times.push_back(double(end - start));
    // The screen is deleted and the first screen brought back, so each call starts with no second
    // screen and the first one active.
    delete m_screen;
    m_screen = nullptr;
    m_first.show();
    m_first.raise();
    activate(m_first);
}

std::string PlainHandOver::differencesFrom(const QWidget& screen) const
{
    const auto* program = qobject_cast<const QMainWindow*>(&screen);
    if (!program || !program->centralWidget())
        return "Form2 is not a main window";
    // The copy is never shown and is deleted on return.
    const std::unique_ptr<QMainWindow> plain(plainSecondScreen());
    std::string differences;
    const auto differ
        = [&](const QString& what) { differences += (differences.empty() ? "" : ", ") + what.toStdString(); };
    if (plain->size() != program->size())
        differ(QStringLiteral("window size"));
    if (plain->windowTitle() != program->windowTitle())
        differ(QStringLiteral("window title"));
    if (menuOf(plain.get()) != menuOf(program))
        differ(QStringLiteral("menu"));
    const QWidget* theirClient = program->centralWidget();
    const QList<QWidget*> ours = plain->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Only direct children of the client are counted; a control the program has beyond ours shows
    // up only in this count, since the loop below walks our controls.
    if (ours.size() != theirClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size())
        differ(QStringLiteral("number of controls"));
    for (const QWidget* a : ours) {
        const QWidget* b = theirClient->findChild<QWidget*>(a->objectName(), Qt::FindDirectChildrenOnly);
        if (!b) {
            differ(a->objectName() + QStringLiteral(" missing"));
            continue;
        }
        const QFont ourFont = a->font(), theirFont = b->font();
        // The program draws a text too big for its control smaller.
        const bool sameFont = ourFont.family() == theirFont.family() && ourFont.bold() == theirFont.bold()
            && ourFont.italic() == theirFont.italic() && theirFont.pointSizeF() <= ourFont.pointSizeF();
        // Each control is checked on six points, each miss named as its object name and the point,
        // such as "Text1 place".
        for (const auto& [what, same] :
            {std::pair{"kind", kindOf(a) == kindOf(b)}, std::pair{"place", a->geometry() == b->geometry()},
                std::pair{"text", textOf(a) == textOf(b)}, std::pair{"entries", entriesOf(a) == entriesOf(b)},
                std::pair{"font", sameFont}, std::pair{"hidden", a->isHidden() == b->isHidden()}})
            if (!same)
                differ(a->objectName() + QLatin1Char(' ') + QLatin1String(what));
    }
    return differences;
}

} // namespace bench
