// The quiz's rules without a window: the session is driven through its public interface and
// its signals are counted, as a view would see them.

#include "testfiles.h"

#include "Countdown.h"
#include "Exceptions.h"
#include "QuizSession.h"
#include "Random.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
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
    void reviewRound();
    void reviewRecordProblems();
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

namespace {
const QDate Today(2026, 12, 10);

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The right or wrong answer to every question of a round, as answers says; the choices offered.
QSet<AnsiString> PlayReview(QuizSession &s, const QList<bool> &answers)
{
    QSet<AnsiString> offered;
    s.Start();
    for (bool right : answers) {
        QSet<AnsiString> choices;
        for (int k = 0; k < 4; ++k)
            choices.insert(s.Choice(k));
        [&] { QCOMPARE(choices.size(), 4); }();
        [&] { QVERIFY(choices.contains(s.CorrectAnswer())); }();
        offered += choices;
        s.Answer(ChoiceOf(s, right));
    }
    return offered;
}
} // namespace

// Yesterday's record: word0 to word3 missed (box 1, due today), the rest right (box 2, due
// tomorrow). Today's round asks the four once each, in the order first read, offers meanings of
// the whole lesson beside them, and leaves each answer and the round's summary on the record.
void TestQuizSession::reviewRound()
{
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("records/ten.rec"));
    QByteArray yesterday;
    for (int k = 0; k < 10; ++k)
        yesterday += ComposeLogLine(k < 4 ? Outcome::Wrong : Outcome::Correct, "word" + QByteArray::number(k),
                                    "意味"_sjis + QByteArray::number(k)) +
                     "\r\n";
    yesterday += ComposeSummaryLine("", "60", "10", "2026-12-09", "Ten") + "\r\n";
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("records"))));
    QFile file(record);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(yesterday) == yesterday.size());
    file.close();

    Played played(3);
    QuizSession &s = played.session;
    s.SetReviewRecord(record);
    const ReviewPlan plan = s.PlanReview(Today);
    QCOMPARE(plan.due.size(), 4);
    QCOMPARE(s.RoundLength(), 4);
    QList<AnsiString> asked;
    QObject::connect(&s, &QuizSession::questionShown, &s, [&] { asked << s.Question(); });
    const QSet<AnsiString> offered = PlayReview(s, {true, false, true, false});
    QCOMPARE(asked, (QList<AnsiString>{"word0", "word1", "word2", "word3"}));
    QCOMPARE(played.ended, 1);
    QVERIFY(offered.size() > 4);
    QCOMPARE(ReadAll(record), yesterday + ComposeLogLine(Outcome::Correct, "word0", "意味0"_sjis) + "\r\n" +
                                  ComposeLogLine(Outcome::Wrong, "word1", "意味1"_sjis) + "\r\n" +
                                  ComposeLogLine(Outcome::Correct, "word2", "意味2"_sjis) + "\r\n" +
                                  ComposeLogLine(Outcome::Wrong, "word3", "意味3"_sjis) + "\r\n" +
                                  "  50%  4  2026-12-10 復習 2026-12-10 Ten\r\n"_sjis);

    // Nothing more today; tomorrow the six from yesterday and the two missed today.
    const ReviewPlan after = s.PlanReview(Today);
    QVERIFY(after.due.isEmpty());
    QCOMPARE(after.next, Today.addDays(1));
    QCOMPARE(after.dueNext, 8);
    // Free practice: an ordinary round of three, kept nowhere.
    s.SetReviewRecord(QString());
    const QByteArray kept = ReadAll(record);
    PlayReview(s, {true, true, true});
    QCOMPARE(played.ended, 2);
    QCOMPARE(ReadAll(record), kept);
}

// A new lesson is wholly due. A round stopped after two answers keeps them, stamped, and the
// other eight stay due; a record that cannot be written is reported once and the round goes on.
void TestQuizSession::reviewRecordProblems()
{
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("ten.rec"));
    Played played(3);
    QuizSession &s = played.session;
    s.SetReviewRecord(record);
    QCOMPARE(s.PlanReview(Today).due.size(), 10);
    PlayReview(s, {true, false});
    s.Abort();
    QCOMPARE(ReadAll(record).count("\r\n"), 3);
    QVERIFY(ReadAll(record).endsWith("  50%  2  2026-12-10 復習 2026-12-10 Ten\r\n"_sjis));
    QCOMPARE(s.PlanReview(Today).due.size(), 8);

    QVERIFY(QFile(record).rename(dir.filePath(QStringLiteral("moved.rec"))));
    QVERIFY(QDir().mkdir(record)); // a folder where the record was
    QSignalSpy failed(&s, &QuizSession::reviewRecordFailed);
    PlayReview(s, {true, true, true});
    QCOMPARE(failed.count(), 1);
    QCOMPARE(s.AskedCount(), 3);
    QVERIFY(s.Running());
    s.Abort();

    // Another file loaded, pairs of the lesson among its own, is not the lesson: with pairs
    // of the lesson due, its rounds are ordinary ones and go on no record.
    // The record is read once: the two answers written before it moved still count.
    QVERIFY(QDir().rmdir(record));
    QCOMPARE(s.PlanReview(Today).due.size(), 8);
    LoadSession(s, QuestionFileBytes("Other", 12, 10, NumberedPairs(6)));
    s.SetQuestionsPerRound(3);
    QCOMPARE(s.RoundLength(), 3);
    PlayReview(s, {true, true, true});
    QVERIFY(!QFile::exists(record));
}

QTEST_GUILESS_MAIN(TestQuizSession)
#include "tst_quizsession.moc"
