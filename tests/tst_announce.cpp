// What a learner who cannot see the window is told as the quiz goes on (the texts announced to
// assistive technology), and the keys that stand in for the mouse: Escape stops a round as a
// click on the countdown does, J switches E <-> J as its button does, Escape closes the result
// window.

#include "verbs.h"

#include "Announcement.h"
#include "Pelmart.h"
#include "Random.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTest>

namespace {

// The texts announced from now on, each as the screen reader is handed it.
class Heard
{
public:
    Heard()
    {
        SetAnnouncementObserver([this](const QString &text) { texts << text; });
    }
    ~Heard() { SetAnnouncementObserver(nullptr); }

    // What was said once the present event and the delayed ones had their turn.
    QStringList settled()
    {
        QTest::qWait(1000);
        return std::exchange(texts, {});
    }

    QStringList texts;
};

// The question on screen and its four choices, as they are announced.
QString QuestionShown()
{
    QStringList parts(SjisToUnicode(Form1->Label1->Caption()));
    int number = 0;
    for (const TButton *choice : Form1->Choices())
        parts << QStringLiteral("%1: %2").arg(++number).arg(SjisToUnicode(choice->Caption()));
    return parts.join(QStringLiteral("。 "));
}

QString RightAnswer(const QPair<QByteArray, QByteArray> &asked)
{
    return SjisToUnicode(asked.second);
}

void Prepare(const QTemporaryDir &dir)
{
    LoadThroughDialog(
        WriteFile(dir, QStringLiteral("say.dat"), QuestionFileBytes("Say", 12, 10, NumberedPairs(12))));
    SeedRandom(7);
}

} // namespace

class TestAnnounce : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void questionVerdictAndAnswer();
    void lastFiveSecondsAndTimeOut();
    void roundEndAndStamp();
    void windowKeys_data();
    void windowKeys();
    void escapeClosesResultWindow();
    void helpAndVersionWindowsRead();
};

// After START the question and its numbered choices; after a wrong answer or a skip the verdict
// and the right answer first, then the next question, in one text so neither cuts the other.
void TestAnnounce::questionVerdictAndAnswer()
{
    TestWindows windows;
    QTemporaryDir dir;
    Prepare(dir);
    Heard heard;
    Start();
    QCOMPARE(heard.settled(), QStringList(QuestionShown()));

    const QString right = RightAnswer(PairAsked());
    Answer(false);
    QCOMPARE(heard.settled(),
             QStringList(QStringLiteral("ざんねん。 正解は %1。 %2").arg(right, QuestionShown())));

    Answer(true);
    QCOMPARE(heard.settled(), QStringList(QStringLiteral("正 解 !!。 %1").arg(QuestionShown())));

    const QString skipped = RightAnswer(PairAsked());
    Skip();
    QCOMPARE(heard.settled(),
             QStringList(QStringLiteral("スキップ。 正解は %1。 %2").arg(skipped, QuestionShown())));
    QVERIFY(windows.errors.isEmpty());
}

// The seconds are told once each in the last five, as seconds; the time-out with the answer.
void TestAnnounce::lastFiveSecondsAndTimeOut()
{
    TestWindows windows;
    QTemporaryDir dir;
    Prepare(dir);
    Heard heard;
    Start();
    heard.settled(); // the question
    // Ticked here, one by one, rather than by the running timer.
    Form1->Timer1->SetEnabled(false);
    const QString right = RightAnswer(PairAsked());
    for (int tick = 0; tick < 10; ++tick) {
        Form1->Timer1Timer(Form1->Timer1);
        QCoreApplication::processEvents();
    }
    QCOMPARE(heard.settled(),
             QStringList({QStringLiteral("残り5秒"), QStringLiteral("残り4秒"), QStringLiteral("残り3秒"),
                          QStringLiteral("残り2秒"), QStringLiteral("残り1秒"),
                          QStringLiteral("時間切れ!!。 正解は %1").arg(right)}));
}

// The percentage and grade once the result window has come up; 書込み tells the line it wrote.
void TestAnnounce::roundEndAndStamp()
{
    TestWindows windows;
    QTemporaryDir dir;
    Prepare(dir);
    Heard heard;
    PlayRound([](int, const auto &) { return QChar('o'); });
    QVERIFY(heard.settled().endsWith(QStringLiteral("満点！！ 正解率：100 %")));
    Stamp(QStringLiteral("Hana"));
    const QStringList stamped = heard.settled();
    QCOMPARE(stamped.size(), 1);
    QVERIFY2(stamped.first().startsWith(QStringLiteral("書き込みました: Hana  100%  10  ")),
             qPrintable(stamped.first()));
}

void TestAnnounce::windowKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inRound");
    QTest::addColumn<QString>("sameAsClickOn"); // empty: the key changes nothing

    QTest::newRow("Escape during a question stops the round") << int(Qt::Key_Escape) << true << "Label8";
    QTest::newRow("Escape between rounds does nothing") << int(Qt::Key_Escape) << false << "";
    QTest::newRow("J between rounds switches E <-> J") << int(Qt::Key_J) << false << "BitBtn4";
    QTest::newRow("J during a round does nothing") << int(Qt::Key_J) << true << "";
}

// Each row is played twice from the same start, once with the click and once with the key:
// the window must end up the same.
void TestAnnounce::windowKeys()
{
    QFETCH(int, key);
    QFETCH(bool, inRound);
    QFETCH(QString, sameAsClickOn);

    const auto play = [&](bool byKey) {
        TestWindows windows;
        QTemporaryDir dir;
        Prepare(dir);
        if (inRound)
            Start();
        if (byKey) {
            QWidget *target = Form1->focusWidget() ? Form1->focusWidget() : Form1;
            QTest::keyClick(target, Qt::Key(key));
        } else if (sameAsClickOn == QLatin1String("Label8")) {
            Abort();
        } else if (sameAsClickOn == QLatin1String("BitBtn4")) {
            QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        }
        return QList<QByteArray>{Form1->Label1->Caption(),
                                 Form1->Btn1->Caption(),
                                 Form1->BitBtn3->Caption(),
                                 QByteArray::number(Form1->Session().Idle()),
                                 QByteArray::number(Form1->Session().Direction()),
                                 windows.errors.join(QLatin1Char('|')).toUtf8()};
    };
    QCOMPARE(play(true), play(false));
}

void TestAnnounce::escapeClosesResultWindow()
{
    TestWindows windows;
    QTemporaryDir dir;
    Prepare(dir);
    PlayRound([](int, const auto &) { return QChar('x'); });
    QTRY_VERIFY(Form2->isVisible());
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QTest::keyClick(Form2->focusWidget() ? Form2->focusWidget() : Form2, Qt::Key_Escape);
    QTRY_VERIFY(!Form2->isVisible());
}

// Opened, each window's whole text is read out, and its caret stands at the top for the arrows.
void TestAnnounce::helpAndVersionWindowsRead()
{
    TestWindows windows;
    Heard heard;
    heard.settled(); // what earlier windows had still to say
    Form1->Help1Click(Form1);
    const QStringList help = heard.settled();
    QCOMPARE(help.size(), 1);
    QVERIFY2(help.first().contains(QStringLiteral("キー操作の一覧")), qPrintable(help.first().left(200)));
    auto *browser = qobject_cast<QTextBrowser *>(QApplication::focusWidget());
    QVERIFY(browser);
    QVERIFY(browser->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QCOMPARE(browser->textCursor().position(), 0);
    browser->close();

    Form1->About2Click(Form1);
    const QStringList about = heard.settled();
    QCOMPARE(about.size(), 1);
    QVERIFY2(about.first().contains(QStringLiteral("\nVersion ")), qPrintable(about.first()));
    auto *reading = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget());
    QVERIFY(reading);
    QCOMPARE(reading->toPlainText(), about.first());
    QVERIFY(reading->isReadOnly());
    QCOMPARE(reading->size(), QSize(0, 0)); // nothing on screen changes
    QTest::keyClick(reading, Qt::Key_Down);
    QCOMPARE(reading->textCursor().blockNumber(), 1);
    QTest::keyClick(reading, Qt::Key_Return);
    QVERIFY(!AboutBox->isVisible()); // Enter is still OK
}

QTEST_MAIN(TestAnnounce)
#include "tst_announce.moc"
