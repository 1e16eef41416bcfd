// The learner's review in the program: each morning is a run of its own of the program under
// libfaketime, started as the desktop's "今日の復習" starts it (the lesson asked for the first
// time, then remembered), its round played in the real window as the learner plays it. Each
// day's questions must be the pairs due that day, worked out by hand below; the record must
// grow by every answer and never lose a byte, even when the program is killed mid-round.

#include "verbs.h"
#include "wordsrun.h"

#include "CommandLine.h"
#include "LessonReview.h"
#include "QuestionFile.h"
#include "Pelmart.h"
#include "Startup.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// Six pairs, named by their initials in the plans.
const Pairs Lesson{{"apple", "りんご"_sjis}, {"book", "本"_sjis}, {"cat", "猫"_sjis},
                   {"dog", "犬"_sjis},       {"egg", "卵"_sjis},  {"fish", "魚"_sjis}};

char InitialOf(const QByteArray &english)
{
    return english.isEmpty() ? '?' : english.at(0);
}

const char MorningOption[] = "--morning";
} // namespace

// One morning, in a process of its own: "今日の復習" started, each round played as the plan
// says. asked: the initials of the questions in the order they must come, "|" where the
// learner stops the round with the countdown and starts it again; misses: the initials
// answered wrong; after: the next review the window must name once nothing is due, "kill" to
// be killed while the last question planned is on screen, or how the learner leaves the last
// round after the questions planned, more being due: "close", "load" (other.dat beside the
// lesson) or "end" (the program asked to end by a signal).
class Morning : public QObject
{
    Q_OBJECT

public:
    explicit Morning(const QStringList &arguments) : arguments(arguments) {}

private slots:
    void play();

private:
    QStringList arguments;
};

void Morning::play()
{
    const QString lesson = arguments.at(0);
    const QStringList rounds = arguments.at(1).split(QLatin1Char('|'));
    const QString misses = arguments.at(2);
    const QString after = arguments.at(3);
    TestWindows windows;
    KnowPairs(Lesson);
    // The first morning the lesson is asked for, in the Load dialog.
    std::shared_ptr<DialogAnswer> asked;
    if (RememberedLesson().isEmpty())
        asked = AnswerFileDialog(lesson);
    const CommandLine commandLine =
        ReadCommandLine({QStringLiteral("pelmartest"), QStringLiteral("--daily-review")});
    QVERIFY(!commandLine.exitCode);
    FinishStart(commandLine.options, commandLine.file, commandLine.review);
    if (asked)
        VerifyAnswered(asked);
    QCOMPARE(Form1->Session().QuestionFile(), lesson);
    QCOMPARE(RememberedLesson(), lesson);
    const bool leaves =
        QStringList{QStringLiteral("close"), QStringLiteral("load"), QStringLiteral("end")}.contains(after);
    if (!leaves)
        QCOMPARE(Form1->Label4->Caption(), QByteArray::number(arguments.at(1).size() - rounds.size() + 1));

    for (qsizetype r = 0; r < rounds.size(); ++r) {
        Start();
        // The round asks all that is due, whatever 出題数 says.
        if (!leaves)
            QCOMPARE(Form1->Label4->Caption(), QByteArray::number(rounds.mid(r).join(QString()).size()));
        const QString &initials = rounds.at(r);
        for (qsizetype k = 0; k < initials.size(); ++k) {
            const QByteArray english = PairAsked().first;
            QCOMPARE(QChar::fromLatin1(InitialOf(english)), initials.at(k));
            if (after == QLatin1String("kill") && r == rounds.size() - 1 && k == initials.size() - 1)
                KillThisProcess();
            Answer(!misses.contains(initials.at(k)));
        }
        if (r < rounds.size() - 1) {
            // Stopped half-way: what is left is due still, and the window says how much.
            Abort();
            QCOMPARE(Form1->Label4->Caption(), QByteArray::number(rounds.at(r + 1).size()));
        }
    }
    if (leaves) {
        const QString record = LessonRecordPath(DefaultRecordsFolder(), lesson);
        const QByteArray before = ReadBytes(record);
        if (after == QLatin1String("close"))
            Form1->Close1->Action()->trigger();
        else if (after == QLatin1String("load"))
            LoadThroughDialog(QFileInfo(lesson).dir().filePath(QStringLiteral("other.dat")));
        else
            ::raise(SIGTERM);
        // The round's summary line, and nothing after it.
        QTRY_VERIFY(ReadBytes(record).size() > before.size());
        QVERIFY(ParseSummaryLine(ReadBytes(record).mid(before.size()).chopped(2)).has_value());
        if (after != QLatin1String("load"))
            QTRY_VERIFY(!Form1->isVisible());
        QCOMPARE(windows.errors, QStringList());
        return;
    }
    QCOMPARE(Form1->BitBtn3->Caption(), QByteArray("START"));
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = Form1->findChild<QMessageBox *>(QStringLiteral("nothingDue"))));
    QVERIFY2(box->text().contains(after), qPrintable(box->text()));
    QCOMPARE(windows.errors, QStringList());
    // Free practice afterwards: an ordinary round of the lesson, written nowhere.
    box->accept();
    const QByteArray before = ReadBytes(LessonRecordPath(DefaultRecordsFolder(), lesson));
    Start();
    Answer(true);
    QCOMPARE(ReadBytes(LessonRecordPath(DefaultRecordsFolder(), lesson)), before);
}

class TestDailyReview : public QObject
{
    Q_OBJECT

private slots:
    void weekOfMornings();
    void leftRoundKeepsItsDay_data();
    void leftRoundKeepsItsDay();
    void largeRecordBesideTheWindow_data();
    void largeRecordBesideTheWindow();
    void relativePaths();
};

void TestDailyReview::weekOfMornings()
{
    if (!ClockCanBeSet())
        QSKIP("the days are set by libfaketime, which only a Linux process takes");
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString lesson =
        WriteFile(dir, QStringLiteral("lesson1.dat"), QuestionFileBytes("Lesson 1", 16, 8, Lesson));
    const QString record = data + QStringLiteral("/pelmartest/records/lesson1.rec");

    // Worked out by hand: a pair's first day puts it in box 2 when right, else box 1; each later
    // day one box up when right, back to box 1 when not; box 1, 2, 3, 4 fall due 1, 2, 4, 7 days
    // later. Due pairs come most overdue first, then lower box, then in the order first asked.
    struct Day
    {
        const char *when, *asked, *misses, *after;
    };
    const Day week[] = {
        // Every pair is new: asked in the lesson's order. b, c box 1 (2nd); the rest box 2 (3rd).
        {"2026-12-01 07:30:00", "abcdef", "bc", "12月2日(水)、2語"},
        // b up to box 2 (4th); c missed again, box 1 (3rd).
        {"2026-12-02 07:30:00", "bc", "c", "12月3日(木)、5語"},
        // c (box 1) first, then a, d, e, f. Stopped after two answers, the rest asked after.
        // c box 2 (5th); a, e, f box 3 (7th); d missed, box 1 (4th).
        {"2026-12-03 07:30:00", "ca|def", "d", "12月4日(金)、2語"},
        // d (box 1) before b (box 2): d box 2 (6th), b box 3 (8th).
        {"2026-12-04 07:30:00", "db", "", "12月5日(土)、1語"},
        // The 5th is missed: c, due since the 5th, before d, due today. Both box 3 (10th).
        {"2026-12-06 07:30:00", "cd", "", "12月7日(月)、3語"},
        // a, e, f: e missed, box 1 (8th); a, f box 4 (14th). The 8th: b and e.
        {"2026-12-07 07:30:00", "aef", "e", "12月8日(火)、2語"},
        // e (box 1) first; killed while b is on screen.
        {"2026-12-08 07:30:00", "eb", "", "kill"},
        // e's answer survived the kill: only b is left for the 8th. Then c, d (box 3) and e
        // (box 2) fall due on the 10th.
        {"2026-12-08 12:00:00", "b", "", "12月10日(木)、3語"},
    };
    QByteArray before;
    for (const Day &day : week) {
        QProcessEnvironment home;
        home.insert(QStringLiteral("XDG_DATA_HOME"), data);
        const int status = RunOnDay(QLatin1String(day.when),
                                    {QLatin1String(MorningOption), lesson, QLatin1String(day.asked),
                                     QLatin1String(day.misses), QString::fromUtf8(day.after)},
                                    home);
        QVERIFY2(status != -2, "libfaketime is missing");
        const bool killed = qstrcmp(day.after, "kill") == 0;
        QCOMPARE(status, killed ? -1 : 0);
        // Lines a killed round left unstamped are dated by the record's modification time,
        // which the kernel gives by the real clock, not the faked one: set as that day's.
        if (killed) {
            QFile file(record);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(
                QDateTime::fromString(QLatin1String(day.when), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                QFileDevice::FileModificationTime));
        }
        // Appended, never replaced: every byte of the day before is still in its place.
        const QByteArray now = ReadBytes(record);
        QVERIFY2(now.startsWith(before) && now.size() > before.size(), day.when);
        before = now;
    }
    // Every answer is in the record, the last round's lines and summary at its end.
    const QByteArray last =
        CorrectMark + "book / 本\r\n  100%  1  2026-12-08 復習 2026-12-08 Lesson 1\r\n"_sjis;
    QCOMPARE(SjisToUnicode(before.right(last.size())), SjisToUnicode(last));
    QCOMPARE(before.count(CorrectMark), 17);
    QCOMPARE(before.count(WrongMark), 5);

    // pelmar-words review reads the program's record by the same schedule: on the 10th e (box 2)
    // before c and d (box 3), filled up with the pair due next.
    const QString output = dir.filePath(QStringLiteral("today.dat"));
    const Run run = Words({QStringLiteral("review"), data + QStringLiteral("/pelmartest/records"),
                           QStringLiteral("--from"), lesson, QStringLiteral("--today"),
                           QStringLiteral("2026-12-10"), QStringLiteral("-o"), output});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(QLatin1String("3 pairs due on 2026-12-10, filled up with 1 not yet due\n")),
             qPrintable(run.out));
    QList<char> due;
    for (const Pair &pair : QuestionFileFromBytes(ReadBytes(output)).pairs)
        due.append(InitialOf(pair.english));
    QCOMPARE(due.mid(0, 3), (QList<char>{'e', 'c', 'd'}));
}

// A round left half-way, however it is left, is dated by its own summary line: the next morning
// asks what that day's answers made due, not the whole lesson again.
void TestDailyReview::leftRoundKeepsItsDay_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close") << QStringLiteral("close");
    QTest::newRow("another file loaded") << QStringLiteral("load");
    QTest::newRow("the program ended by a signal") << QStringLiteral("end");
}

void TestDailyReview::leftRoundKeepsItsDay()
{
    if (!ClockCanBeSet())
        QSKIP("the days are set by libfaketime, which only a Linux process takes");
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString lesson =
        WriteFile(dir, QStringLiteral("lesson1.dat"), QuestionFileBytes("Lesson 1", 16, 8, Lesson));
    WriteFile(dir, QStringLiteral("other.dat"), QuestionFileBytes("Other", 16, 8, Lesson));
    QProcessEnvironment home;
    home.insert(QStringLiteral("XDG_DATA_HOME"), data);

    // The 1st: a, b (missed) and c of the six due, then the round is left.
    int status = RunOnDay(
        QStringLiteral("2026-12-01 07:30:00"),
        {QLatin1String(MorningOption), lesson, QStringLiteral("abc"), QStringLiteral("b"), how}, home);
    QVERIFY2(status != -2, "libfaketime is missing");
    QCOMPARE(status, 0);
    const auto judged = [](const char *mark, const QPair<QByteArray, QByteArray> &pair) {
        return mark + pair.first + LogSeparator + pair.second + "\r\n";
    };
    QCOMPARE(SjisToUnicode(ReadBytes(data + QStringLiteral("/pelmartest/records/lesson1.rec"))),
             SjisToUnicode(judged(CorrectMark, Lesson.at(0)) + judged(WrongMark, Lesson.at(1)) +
                           judged(CorrectMark, Lesson.at(2)) +
                           "  66%  3  2026-12-01 復習 2026-12-01 Lesson 1\r\n"_sjis));
    // The 2nd: b (box 1) and the three never asked; a and c (box 2) fall due on the 3rd.
    status = RunOnDay(QStringLiteral("2026-12-02 07:30:00"),
                      {QLatin1String(MorningOption), lesson, QStringLiteral("bdef"), QString(),
                       QStringLiteral("12月3日(木)、2語")},
                      home);
    QCOMPARE(status, 0);
}

// A record of 60 MB is read beside the window, as a large question file is: the progress box
// comes up and the window goes on answering, keys included, until the read is done; Escape in
// the box leaves the review unstarted, the lesson loaded.
void TestDailyReview::largeRecordBesideTheWindow_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("read") << false;
    QTest::newRow("cancelled with Escape") << true;
}

void TestDailyReview::largeRecordBesideTheWindow()
{
    QFETCH(bool, cancel);
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    // Long words, so that 60 MB is a few hundred thousand lines rather than millions.
    Pairs lesson;
    for (char initial = 'a'; initial <= 'f'; ++initial)
        lesson.append({QByteArray(200, initial), "意味"_sjis + initial});
    const QString lessonPath =
        WriteFile(dir, QStringLiteral("long.dat"), QuestionFileBytes("Long", 16, 8, lesson));
    // Rounds of long ago, every pair right: all six are due today.
    QByteArray round;
    for (const auto &[english, japanese] : lesson)
        round += CorrectMark + english + LogSeparator + japanese + "\r\n";
    round += "  100%  6  2020-01-06 復習 2020-01-06 Long\r\n"_sjis;
    QByteArray record;
    record.reserve((60 << 20) + round.size());
    while (record.size() < (60 << 20))
        record += round;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("records"))));
    WriteFile(dir, QStringLiteral("records/long.rec"), record);
    record.clear();

    TestWindows windows;
    KnowPairs(lesson);
    // While the box is up: the window's timer keeps firing, and a key typed into the box is
    // answered.
    int beats = 0;
    bool keyAnswered = false;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&] {
        auto *box = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++beats;
        if (beats == 3) {
            QSignalSpy canceled(box, &QProgressDialog::canceled);
            QTest::keyClick(box, cancel ? Qt::Key_Escape : Qt::Key_Tab);
            keyAnswered = cancel ? canceled.count() == 1 : box->isVisible();
        }
    });
    heartbeat.start(20);
    const CommandLine commandLine =
        ReadCommandLine({QStringLiteral("pelmartest"), QStringLiteral("--review"), lessonPath,
                         QStringLiteral("--records"), dir.filePath(QStringLiteral("records"))});
    FinishStart(commandLine.options, commandLine.file, commandLine.review);
    heartbeat.stop();
    QVERIFY2(beats >= 3, "the record was read on the window's thread");
    QVERIFY(keyAnswered);
    QCOMPARE(windows.errors, QStringList());
    QCOMPARE(Form1->Session().QuestionFile(), QDir::toNativeSeparators(lessonPath));
    if (cancel) {
        QCOMPARE(Form1->Session().ReviewRecordPath(), QString());
        QCOMPARE(RememberedLesson(), QString());
        QCOMPARE(Form1->Label1->Caption(), QByteArray("Long"));
        return;
    }
    QCOMPARE(Form1->Label1->Caption(), "今日の復習　6語"_sjis);
    // Played by keys; the plan afterwards comes from the round's answers, not a second read.
    Start();
    for (int k = 0; k < 6; ++k)
        Answer(k != 0);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = Form1->findChild<QMessageBox *>(QStringLiteral("nothingDue"))));
    QCOMPARE(windows.errors, QStringList());
}

// Paths as a terminal gives them, relative to the folder the program starts in: the load makes
// the lesson's folder the current one, and neither the record nor the lesson kept may move.
void TestDailyReview::relativePaths()
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    struct CurrentFolder
    {
        QString before = QDir::currentPath();
        ~CurrentFolder() { QDir::setCurrent(before); }
    } restore;
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QDir().mkdir(QStringLiteral("lessons")));
    WriteFile(dir, QStringLiteral("lessons/l2.dat"), QuestionFileBytes("Lesson 2", 16, 8, Lesson));
    TestWindows windows;
    KnowPairs(Lesson);
    const CommandLine commandLine = ReadCommandLine({QStringLiteral("pelmartest"), QStringLiteral("--review"),
                                                     QStringLiteral("lessons/l2.dat"),
                                                     QStringLiteral("--records"), QStringLiteral("mine")});
    FinishStart(commandLine.options, commandLine.file, commandLine.review);
    Start();
    Answer(true);
    QCOMPARE(windows.errors, QStringList());
    QVERIFY(ReadBytes(dir.filePath(QStringLiteral("mine/l2.rec"))).startsWith(CorrectMark));
    QCOMPARE(RememberedLesson(), dir.filePath(QStringLiteral("lessons/l2.dat")));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 6 && qstrcmp(argv[1], MorningOption) == 0) {
        Morning morning(app.arguments().mid(2));
        return QTest::qExec(&morning, QStringList{app.arguments().at(0), QStringLiteral("-silent")});
    }
    TestDailyReview test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dailyreview.moc"
