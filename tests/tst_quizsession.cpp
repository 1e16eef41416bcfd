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
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(QuizSession::Grade)

class TestQuizSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countdown_data();
    void countdown();
    void roundFigures_data();
    void roundFigures();
    void outcomesAndLog_data();
    void outcomesAndLog();
    void directionAsksTheOtherSide();
    void sameSeedSameQuestions();
    void tooFewPairsRefused();
};

namespace {
struct Judgement
{
    Outcome outcome;
    bool logged;
    AnsiString line;
};

// A session on ten numbered pairs, a round of `questions`, and every judgement it reports.
struct Played
{
    explicit Played(int questions = 5)
    {
        LoadSession(session, QuestionFileBytes("Ten", 12, 10, NumberedPairs(10)));
        session.SetQuestionsPerRound(questions);
        QObject::connect(&session, &QuizSession::judged, &session, [this](Outcome outcome, bool logged) {
            judgements.append({outcome, logged, logged ? session.LogLine() : AnsiString()});
        });
        QObject::connect(&session, &QuizSession::roundEnded, &session, [this] { ++ended; });
    }
    QuizSession session;
    QList<Judgement> judgements;
    int ended = 0;
};
} // namespace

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

void TestQuizSession::roundFigures_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QuizSession::Grade>("grade");
    QTest::newRow("all right: full marks") << 5 << 5 << 100 << QuizSession::Grade::Full;
    QTest::newRow("9 of 10: a pass at 90") << 10 << 9 << 90 << QuizSession::Grade::Pass;
    QTest::newRow("8 of 9: 88, no pass") << 9 << 8 << 88 << QuizSession::Grade::None;
    QTest::newRow("2 of 3: 66, truncated") << 3 << 2 << 66 << QuizSession::Grade::None;
    QTest::newRow("none right") << 4 << 0 << 0 << QuizSession::Grade::None;
}

void TestQuizSession::roundFigures()
{
    QFETCH(int, questions);
    QFETCH(int, right);
    QFETCH(int, percent);
    QFETCH(QuizSession::Grade, grade);
    Played played(questions);
    PlaySessionRound(played.session, questions, right);
    const QuizSession &s = played.session;
    QCOMPARE(played.ended, 1);
    QVERIFY(!s.Running());
    QVERIFY(!s.Counting());
    QCOMPARE(s.AskedCount(), questions);
    QCOMPARE(s.CorrectCount(), right);
    QCOMPARE(s.Percent(), percent);
    QCOMPARE(s.RoundGrade(), grade);
    QCOMPARE(s.RoundsDone(), 1);
    // Each finished question but the last joins the asked part.
    QCOMPARE(s.ActiveLines(), 24 - 2 * (questions - 1));
}

void TestQuizSession::outcomesAndLog_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<int>("wrongOnly");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QByteArray>("mark");
    QTest::newRow("right, wrong answers logged") << "right" << 1 << Outcome::Correct << false << QByteArray();
    QTest::newRow("right, every answer logged")
        << "right" << 0 << Outcome::Correct << true << QByteArray(CorrectMark);
    QTest::newRow("wrong") << "wrong" << 1 << Outcome::Wrong << true << QByteArray(WrongMark);
    QTest::newRow("time-out") << "time" << 1 << Outcome::Timeout << true << QByteArray(TimeoutMark);
    QTest::newRow("skip") << "skip" << 1 << Outcome::Skip << true << QByteArray(SkipMark);
}

void TestQuizSession::outcomesAndLog()
{
    QFETCH(QString, act);
    QFETCH(int, wrongOnly);
    QFETCH(Outcome, outcome);
    QFETCH(bool, logged);
    QFETCH(QByteArray, mark);
    Played played;
    QuizSession &s = played.session;
    s.SetWrongOnly(wrongOnly);
    s.Start();
    const AnsiString asked = s.Question() + " / " + s.CorrectAnswer();
    if (act == QLatin1String("right") || act == QLatin1String("wrong")) {
        s.Answer(ChoiceOf(s, act == QLatin1String("right")));
    } else if (act == QLatin1String("skip")) {
        s.Start();
    } else {
        for (int tick = 0; tick < 10; ++tick)
            s.Tick();
        QCOMPARE(s.AskedCount(), 0); // the pause after the time-out
        s.Tick();
    }
    QCOMPARE(played.judgements.size(), 1);
    QCOMPARE(played.judgements.first().outcome, outcome);
    QCOMPARE(played.judgements.first().logged, logged);
    QCOMPARE(played.judgements.first().line, logged ? mark + asked : AnsiString());
    QCOMPARE(s.AskedCount(), 1);
    QCOMPARE(s.CorrectCount(), outcome == Outcome::Correct ? 1 : 0);
    QCOMPARE(s.Ticks(), 0);
}

void TestQuizSession::directionAsksTheOtherSide()
{
    Played played;
    QuizSession &s = played.session;
    s.ToggleDirection();
    QCOMPARE(s.Direction(), 1);
    s.Start();
    // Japanese shown, its English line the answer.
    QCOMPARE(s.AnswerLine(), s.QuestionLine());
    QCOMPARE(s.Question(), s.WordList().Strings(s.QuestionLine() + 1));
    QCOMPARE(s.CorrectAnswer(), s.WordList().Strings(s.QuestionLine()));
}

void TestQuizSession::sameSeedSameQuestions()
{
    QList<AnsiString> runs[2];
    for (QList<AnsiString> &asked : runs) {
        SeedRandom(7);
        Played played(10);
        played.session.Start();
        for (int question = 0; question < 10; ++question) {
            asked << played.session.Question();
            played.session.Answer(question % 4);
        }
    }
    QCOMPARE(runs[0], runs[1]);
}

void TestQuizSession::tooFewPairsRefused()
{
    QuizSession s;
    LoadSession(s, QuestionFileBytes("Three", 12, 10, NumberedPairs(3)));
    SeedRandom(1);
    QVERIFY_THROWS_EXCEPTION(Exception, s.Start());
    QVERIFY(!s.Running());
    QCOMPARE(NextRandom(), 346); // nothing drawn
}

QTEST_GUILESS_MAIN(TestQuizSession)
#include "tst_quizsession.moc"
