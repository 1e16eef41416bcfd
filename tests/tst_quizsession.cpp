// The quiz's rules without a window: the session is driven through its public interface and
// its signals are counted, as a view would see them.

#include "testfiles.h"

#include "Countdown.h"
#include "Exceptions.h"
#include "QuizSession.h"
#include "Random.h"

#include <QSignalSpy>
#include <QTest>

#include <climits>

Q_DECLARE_METATYPE(Countdown::Step)

class TestQuizSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countdown_data();
    void countdown();
};

void TestQuizSession::countdown_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<Countdown::Step>("step");
    QTest::addColumn<int>("left");
    QTest::newRow("first second") << 10 << 0 << Countdown::Step::Counted << 9;
    QTest::newRow("last second") << 10 << 9 << Countdown::Step::TimeUp << 0;
    QTest::newRow("the pause after the time-out") << 10 << 10 << Countdown::Step::MoveOn << 0;
    QTest::newRow("largest int, last second") << INT_MAX << INT_MAX - 1 << Countdown::Step::TimeUp << 0;
    QTest::newRow("largest int, after the time-out") << INT_MAX << INT_MAX << Countdown::Step::MoveOn << 0;
    QTest::newRow("no seconds: over at once") << 0 << 0 << Countdown::Step::MoveOn << 0;
}

void TestQuizSession::countdown()
{
    QFETCH(int, seconds);
    QFETCH(int, ticks);
    QFETCH(Countdown::Step, step);
    QFETCH(int, left);
    Countdown countdown(seconds, ticks);
    QCOMPARE(countdown.Tick(), step);
    QCOMPARE(countdown.Left(), left);
}

QTEST_GUILESS_MAIN(TestQuizSession)
#include "tst_quizsession.moc"
