// A list made to be hidden at first has no line edit until it is shown. It
// must hold the same text as a list that had one from the start, whatever
// was done to it while hidden, and show that text once it is shown.
#include "widgets/pick_list.h"

#include <QLineEdit>
#include <QtTest>

class tst_PickList : public QObject
{
    Q_OBJECT

private slots:
    void hiddenListKeepsTheTextItWouldShow_data();
    void hiddenListKeepsTheTextItWouldShow();
};

void tst_PickList::hiddenListKeepsTheTextItWouldShow_data()
{
    // Steps, played in order: "text:T" sets the text, "entries:A|B" appends
    // entries, "index:N" makes entry N current, "clear" removes every entry.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");

    QTest::addRow("text") << QStringList{"text:Timmar:Minuter"} << "Timmar:Minuter";
    QTest::addRow("entries keep the text")
        << QStringList{"text:Beräknad dyktid på 21 meter", "entries:25|30|35"} << "Beräknad dyktid på 21 meter";
    QTest::addRow("entry made current") << QStringList{"text:Djup", "entries:12|15", "index:1"} << "15";
    QTest::addRow("no entry current") << QStringList{"entries:12|15", "index:0", "index:-1"} << "";
    QTest::addRow("text over a current entry") << QStringList{"entries:12|15", "index:1", "text:14"} << "14";
    QTest::addRow("entries removed") << QStringList{"entries:12|15", "index:1", "clear"} << "";
    QTest::addRow("more entries") << QStringList{"entries:12", "index:0", "entries:15|18"} << "12";
}

void tst_PickList::hiddenListKeepsTheTextItWouldShow()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);

    QWidget window;
    auto* now = new PickList(&window, PickList::Editing::Now);
    auto* later = new PickList(&window, PickList::Editing::WhenShown);
    later->hide();
    for (const QString& step : steps) {
        const QString argument = step.section(QLatin1Char(':'), 1);
        for (PickList* list : {now, later}) {
            if (step.startsWith(QLatin1String("text:")))
                list->setText(argument);
            else if (step.startsWith(QLatin1String("entries:")))
                list->appendEntries(argument.split(QLatin1Char('|')));
            else if (step.startsWith(QLatin1String("index:")))
                list->setCurrentIndex(argument.toInt());
            else if (step == QLatin1String("clear"))
                list->clear();
        }
    }
    QCOMPARE(now->text(), expected);
    QVERIFY(!later->lineEdit());
    QCOMPARE(later->text(), expected);
    QCOMPARE(later->currentIndex(), now->currentIndex());

    window.show();
    later->show();
    QVERIFY(later->lineEdit());
    QVERIFY(later->lineEdit()->isVisible());
    QCOMPARE(later->lineEdit()->text(), expected);
    QCOMPARE(later->text(), expected);
    QCOMPARE(later->currentIndex(), now->currentIndex());
}

QTEST_MAIN(tst_PickList)
#include "tst_pick_list.moc"
