// pelmar-words review: the Leitner schedule a pair's dated answers lead to, records saved by
// real rounds in the real windows on several days (the program's own clock set for each day)
// turned into the pairs due in the expected order, the file it writes played in the real
// window, and what a record holds besides one learner's judged lines.

#include "verbs.h"
#include "wordsrun.h"

#include "Commands.h"
#include "Pelmart.h"
#include "Review.h"
#include "Unit2.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QAbstractItemView>
#include <QCompleter>
#include <QTest>

using Answers = QList<QPair<int, QChar>>; // day, mark: o right, x wrong, t timed out, s skipped

namespace {
const QDate Day0(2026, 12, 1);

Outcome OutcomeOf(QChar mark)
{
    switch (mark.unicode()) {
    case 'o':
        return Outcome::Correct;
    case 'x':
        return Outcome::Wrong;
    case 't':
        return Outcome::Timeout;
    default:
        return Outcome::Skip;
    }
}

// Ten pairs, one for each letter from a to j, so that a plan can name them by their initial.
const QList<QPair<QByteArray, QByteArray>> Lesson{
    {"apple", "りんご"_sjis}, {"book", "本"_sjis},       {"cat", "猫"_sjis},    {"dog", "犬"_sjis},
    {"egg", "卵"_sjis},       {"fish", "魚"_sjis},       {"girl", "少女"_sjis}, {"house", "家"_sjis},
    {"ink", "インク"_sjis},   {"juice", "ジュース"_sjis}};

QList<QPair<QByteArray, QByteArray>> PairsOf(const QString &initials)
{
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (QChar initial : initials)
        pairs.append(Lesson.at(initial.unicode() - 'a'));
    return pairs;
}

// The pairs of a written question file, read by the program's own line rules.
QList<QPair<QByteArray, QByteArray>> PairsIn(const QString &path)
{
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (const Pair &pair : QuestionFileFromBytes(ReadBytes(path)).pairs)
        pairs.append({pair.english, pair.japanese});
    return pairs;
}

// The file loads in the real window with all its pairs, and a round asks one of them.
void PlaysInTheWindow(const QString &path, const QList<QPair<QByteArray, QByteArray>> &pairs)
{
    TestWindows windows;
    LoadThroughDialog(path);
    QCOMPARE(Form1->Caption(), "Pelmar " + UnicodeToSjis(path));
    QCOMPARE(Form1->Label6->Caption(), QByteArray::number(pairs.size()));
    QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
    QCOMPARE(Form1->BitBtn3->Caption(), QByteArray("NEXT"));
    QVERIFY(std::any_of(pairs.cbegin(), pairs.cend(),
                        [](const auto &pair) { return pair.first == Form1->Label1->Caption(); }));
    QVERIFY(windows.errors.isEmpty());
}

const char PlayRoundOption[] = "--play-round";
} // namespace

class TestReview : public QObject
{
    Q_OBJECT

private slots:
    void schedule_data();
    void schedule();
    void weekOfRealRounds();
    void recordLines_data();
    void recordLines();
    void refusals_data();
    void refusals();

private:
    static void PlayOnDay(const QString &when, const QString &questions, const QString &record,
                          const QString &name, const QString &misses, bool everyAnswer);
};

// One round played through the real windows, as a test of its own in a process of its own:
// the record opened when it exists, the question file loaded, 全問記録 chosen when every
// answer is to be logged, each question answered as the plan says for its pair ("b=x,c=t":
// book wrong, cat timed out, s skipped; the rest right), the name typed, the log stamped with
// 書込み and saved.
class OneRound : public QObject
{
    Q_OBJECT

public:
    explicit OneRound(const QStringList &arguments) : arguments(arguments) {}

private slots:
    void play();

private:
    QStringList arguments;
};

void OneRound::play()
{
    const QString questions = arguments.at(0);
    const QString record = arguments.at(1);
    QHash<AnsiString, QChar> plan;
    for (const QString &miss : arguments.at(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
        plan.insert(Lesson.at(miss.at(0).unicode() - 'a').first, miss.at(2));
    TestWindows windows;
    TForm1 *f = Form1;
    if (QFile::exists(record))
        ReopenRecord(record);
    // The folder first, then the file in it: a whole path typed into a fresh process's dialog
    // leaves the folder selected in its list, and the dialog opens that instead.
    const auto load = AnswerNextDialog([questions](QWidget *dialog) {
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameBox);
        QTRY_VERIFY(nameBox->hasFocus());
        const QFileInfo file(questions);
        for (const QString &part : {file.absolutePath(), file.fileName()}) {
            nameBox->clear();
            QTest::keyClicks(nameBox, part);
            // A completion list over the name box would take the Enter.
            if (QCompleter *completer = nameBox->completer(); completer && completer->popup()->isVisible())
                QTest::keyClick(completer->popup(), Qt::Key_Escape);
            QTest::keyClick(nameBox, Qt::Key_Return);
        }
    });
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    VerifyAnswered(load);
    QCOMPARE(f->Caption(), "Pelmar " + UnicodeToSjis(questions));
    // Loading a file logs misses only again.
    if (arguments.at(4) == QLatin1String("all"))
        f->N3->Action()->trigger();
    KnowPairs(PairsInFile(questions));
    // English is asked; the round is over when START shows again.
    PlayRound([&plan](int, const QPair<QByteArray, QByteArray> &asked) {
        return plan.value(asked.first, QLatin1Char('o'));
    });
    // Ten questions of ten pairs: each pair asked once.
    QCOMPARE(Form2->Label3->Caption(), QByteArray::number(Lesson.size()));
    Stamp(arguments.at(2));
    SaveRecord(record);
    QCOMPARE(windows.errors, QStringList());
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("START"));
}

// The result window dates its stamp by the system clock, so each day's round is played by
// this program started again under libfaketime with the clock set to that day.
void TestReview::PlayOnDay(const QString &when, const QString &questions, const QString &record,
                           const QString &name, const QString &misses, bool everyAnswer)
{
    const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
    QVERIFY2(!faketime.isEmpty(), "faketime is missing: scripts/install-deps.sh installs it");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's timers keep the real monotonic clock; the sanitizers accept the preloaded library.
    environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":verify_asan_link_order=0"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(faketime, {QStringLiteral("-f"), QLatin1Char('@') + when,
                           QCoreApplication::applicationFilePath(), QLatin1String(PlayRoundOption), questions,
                           record, name, misses, QLatin1String(everyAnswer ? "all" : "misses")});
    QVERIFY2(child.waitForFinished(120000), "the round did not finish");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

void TestReview::schedule_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QList<int>>("sittings"); // days of stamps in records of misses only
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("due");
    QTest::addColumn<bool>("notMissed");

    const QList<int> none;
    QTest::newRow("first answer right: box 2, due in two days")
        << Answers{{0, 'o'}} << none << 0 << 2 << 2 << false;
    QTest::newRow("first answer wrong: box 1, due the next day")
        << Answers{{0, 'x'}} << none << 0 << 1 << 1 << false;
    QTest::newRow("first answer timed out: box 1") << Answers{{0, 't'}} << none << 5 << 1 << 1 << false;
    QTest::newRow("first answer skipped: box 1") << Answers{{0, 's'}} << none << 0 << 1 << 1 << false;
    QTest::newRow("right on the day box 1 falls due")
        << Answers{{0, 'x'}, {1, 'o'}} << none << 1 << 2 << 3 << false;
    QTest::newRow("right the same day as a miss still climbs")
        << Answers{{0, 'x'}, {0, 'o'}} << none << 0 << 2 << 2 << false;
    QTest::newRow("right before it falls due climbs too")
        << Answers{{0, 'o'}, {1, 'o'}} << none << 1 << 3 << 5 << false;
    QTest::newRow("four rights on their due days: box 5, 15 days")
        << Answers{{0, 'o'}, {2, 'o'}, {6, 'o'}, {13, 'o'}} << none << 13 << 5 << 28 << false;
    QTest::newRow("five rights on their due days: box 6, 30 days")
        << Answers{{0, 'o'}, {2, 'o'}, {6, 'o'}, {13, 'o'}, {28, 'o'}} << none << 28 << 6 << 58 << false;
    QTest::newRow("box 6 is the last")
        << Answers{{0, 'o'}, {2, 'o'}, {6, 'o'}, {13, 'o'}, {28, 'o'}, {58, 'o'}} << none << 60 << 6 << 88
        << false;
    QTest::newRow("skipped on box 2's due day: back to box 1")
        << Answers{{0, 'o'}, {2, 's'}} << none << 2 << 1 << 3 << false;
    QTest::newRow("skipped on box 3's due day: back to box 1")
        << Answers{{0, 'o'}, {2, 'o'}, {6, 's'}} << none << 6 << 1 << 7 << false;
    QTest::newRow("timed out on box 4's due day: back to box 1")
        << Answers{{0, 'o'}, {2, 'o'}, {6, 'o'}, {13, 't'}} << none << 13 << 1 << 14 << false;
    QTest::newRow("timed out on box 5's due day: back to box 1")
        << Answers{{0, 'o'}, {2, 'o'}, {6, 'o'}, {13, 'o'}, {28, 't'}} << none << 28 << 1 << 29 << false;
    QTest::newRow("wrong on box 6's due day: back to box 1")
        << Answers{{0, 'o'}, {2, 'o'}, {6, 'o'}, {13, 'o'}, {28, 'o'}, {58, 'x'}} << none << 58 << 1 << 59
        << false;
    QTest::newRow("wrong in box 5, two weeks late: back to box 1")
        << Answers{{0, 'o'}, {2, 'o'}, {6, 'o'}, {13, 'o'}, {42, 'x'}} << none << 42 << 1 << 43 << false;
    QTest::newRow("answers after the day are not looked at")
        << Answers{{0, 'x'}, {5, 'o'}} << none << 3 << 1 << 1 << false;

    QTest::newRow("only misses: not missed at the sitting of its due day")
        << Answers{{0, 'x'}} << QList<int>{0, 1} << 1 << 2 << 3 << true;
    QTest::newRow("only misses: a sitting before its due day takes nothing")
        << Answers{{0, 'x'}} << QList<int>{0, 1, 2} << 2 << 2 << 3 << true;
    QTest::newRow("only misses: a later sitting counts on its own date")
        << Answers{{0, 'x'}} << QList<int>{0, 4} << 5 << 2 << 6 << true;
    QTest::newRow("only misses: no sitting since it fell due, still due")
        << Answers{{0, 'x'}} << QList<int>{0} << 3 << 1 << 1 << false;
    QTest::newRow("only misses: missed at the sitting of its due day")
        << Answers{{0, 'x'}, {1, 'x'}} << QList<int>{0, 1} << 1 << 1 << 2 << false;
    QList<int> daily;
    for (int day = 0; day <= 90; ++day)
        daily.append(day);
    QTest::newRow("only misses: daily sittings climb on each due day, box 4 on day 7")
        << Answers{{0, 't'}} << daily << 13 << 4 << 14 << true;
    QTest::newRow("only misses: daily sittings, box 5 on day 14")
        << Answers{{0, 't'}} << daily << 28 << 5 << 29 << true;
    QTest::newRow("only misses: daily sittings, box 6 on day 29")
        << Answers{{0, 't'}} << daily << 29 << 6 << 59 << true;
    QTest::newRow("only misses: daily sittings, box 6 again on day 59")
        << Answers{{0, 't'}} << daily << 59 << 6 << 89 << true;
    QTest::newRow("only misses: a miss after climbing sends it back")
        << Answers{{0, 'x'}, {5, 's'}} << QList<int>{0, 1, 3, 5} << 5 << 1 << 6 << false;
    QTest::newRow("only misses: sittings after the day are not looked at")
        << Answers{{0, 'x'}} << QList<int>{0, 2} << 1 << 1 << 1 << false;
}

void TestReview::schedule()
{
    QFETCH(Answers, answers);
    QFETCH(QList<int>, sittings);
    QFETCH(int, today);
    QFETCH(int, box);
    QFETCH(int, due);
    QFETCH(bool, notMissed);

    QList<DatedAnswer> dated;
    for (const auto &[day, mark] : answers)
        dated.append(DatedAnswer{Day0.addDays(day), OutcomeOf(mark)});
    QList<QDate> sittingDates;
    for (int day : sittings)
        sittingDates.append(Day0.addDays(day));
    const PairState state = ReplayAnswers(dated, sittingDates, Day0.addDays(today));
    QCOMPARE(state.card.box, box);
    QCOMPARE(state.card.due(), Day0.addDays(due));
    QCOMPARE(state.lastNotMissed, notMissed);
}

// Hana keeps her records in one folder: every answer on the 1st, only misses on the 3rd and
// the 6th; on the 6th Ken plays after her and saves into her record.
void TestReview::weekOfRealRounds()
{
    QTemporaryDir dir;
    const QString lesson =
        WriteFile(dir, QStringLiteral("lesson.dat"), QuestionFileBytes("Lesson 3", 16, 8, Lesson));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("hana")));
    const QString folder = dir.filePath(QStringLiteral("hana"));
    const QString first = folder + QStringLiteral("/1201.rec");
    const QString sixth = folder + QStringLiteral("/1206.rec");
    PlayOnDay(QStringLiteral("2026-12-01 08:00:00"), lesson, first, QStringLiteral("Hana"),
              QStringLiteral("a=x,b=t,c=s"), true);
    PlayOnDay(QStringLiteral("2026-12-03 08:00:00"), lesson, folder + QStringLiteral("/1203.rec"),
              QStringLiteral("Hana"), QStringLiteral("b=x,d=t"), false);
    PlayOnDay(QStringLiteral("2026-12-06 08:00:00"), lesson, sixth, QStringLiteral("Hana"),
              QStringLiteral("e=s"), false);
    PlayOnDay(QStringLiteral("2026-12-06 19:00:00"), lesson, sixth, QStringLiteral("Ken"),
              QStringLiteral("a=x,b=x,c=x"), false);
    if (QTest::currentTestFailed())
        return;

    // Pairs alike in overdue days and box keep the order in which they were first asked.
    const QByteArray firstBytes = ReadBytes(first);
    const auto firstAsked = [&](const QString &initials) {
        auto pairs = PairsOf(initials);
        std::sort(pairs.begin(), pairs.end(), [&](const auto &a, const auto &b) {
            return firstBytes.indexOf(" " + a.first + " /") < firstBytes.indexOf(" " + b.first + " /");
        });
        return pairs;
    };
    const auto review = [&](const QString &name, const QString &today, const QStringList &more) {
        const QString output = dir.filePath(QStringLiteral("%1-%2.dat").arg(name, today));
        return std::pair{Words(QStringList{QStringLiteral("review"), folder, QStringLiteral("--name"), name,
                                           QStringLiteral("--today"), today, QStringLiteral("-o"), output} +
                               more),
                         output};
    };

    Run run = Words(
        {QStringLiteral("review"), folder, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.dat"))});
    QCOMPARE(run.status, 2);
    QCOMPARE(
        run.err,
        QStringLiteral(
            "pelmar-words review: the records name several learners (Hana, Ken); pick one with --name\n"));

    // The 9th: egg was skipped on the 6th (box 1, due the 7th); fish to juice climbed on the 3rd
    // by not being missed (box 3, due the 7th); book and dog were missed on the 3rd and not on
    // the 6th (box 2, due the 8th); apple and cat are not due until the 10th. Ken's misses on
    // the 6th change nothing of hers.
    const QList<QStringList> fromOrNot{{QStringLiteral("--from"), lesson}, {}};
    for (const QStringList &from : fromOrNot) {
        const auto [run, output] =
            review(QStringLiteral("Hana"), QStringLiteral("2026-12-09"),
                   from + QStringList{QStringLiteral("--explain"), QStringLiteral("--force")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.err, QStringLiteral("%1: left out 3 lines of other learners\n").arg(sixth));
        QVERIFY(run.out.startsWith(QLatin1String("some records hold only misses")));
        QVERIFY2(
            run.out.contains(QStringLiteral("egg / 卵: box 1, skipped on 2026-12-06, due 2026-12-07 (2 days "
                                            "overdue)\n")),
            qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("juice / ジュース: box 3, not missed (taken as right) on "
                                                 "2026-12-03, due 2026-12-07 (2 days overdue)\n")),
                 qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("apple / りんご: box 3, not missed (taken as right) on "
                                                "2026-12-06, due 2026-12-10 (in 1 day)\n")));
        QVERIFY(run.out.contains(QLatin1String("8 pairs due on 2026-12-09\n")));
        QVERIFY(ReadBytes(output).startsWith(from.isEmpty() ? "復習 2026-12-09\r\n14\r\n"_sjis
                                                            : "復習 2026-12-09\r\n16\r\n\r\n8\r\n"_sjis));
        const auto due = PairsOf(QStringLiteral("e")) + firstAsked(QStringLiteral("fghij")) +
                         firstAsked(QStringLiteral("bd"));
        QCOMPARE(PairsIn(output), due);
        PlaysInTheWindow(output, due);
    }

    // The 4th: book and dog, missed on the 3rd, are due; the file is filled up with the pairs
    // due next, apple and cat (box 2, the 5th). What she answered on the 6th is not yet known.
    auto [fourth, output] =
        review(QStringLiteral("Hana"), QStringLiteral("2026-12-04"), {QStringLiteral("--from"), lesson});
    QVERIFY2(fourth.status == 0, qPrintable(fourth.err));
    QCOMPARE(fourth.err,
             QStringLiteral("%1: left out 3 lines of other learners, 1 line answered after 2026-12-04\n")
                 .arg(sixth));
    QVERIFY(fourth.out.contains(QLatin1String("2 pairs due on 2026-12-04, filled up with 2 not yet due\n")));
    QCOMPARE(PairsIn(output), firstAsked(QStringLiteral("bd")) + firstAsked(QStringLiteral("ac")));

    // Ken: his three misses of the 6th only, filled up with the lesson's first pair he has not met.
    auto [ken, kenOutput] =
        review(QStringLiteral("Ken"), QStringLiteral("2026-12-09"), {QStringLiteral("--from"), lesson});
    QVERIFY2(ken.status == 0, qPrintable(ken.err));
    QVERIFY2(ken.err.contains(QStringLiteral("%1: left out 10 lines of other learners\n").arg(first)),
             qPrintable(ken.err));
    const QByteArray sixthBytes = ReadBytes(sixth);
    const QByteArray kens = sixthBytes.mid(sixthBytes.indexOf("Hana  "));
    auto kenPairs = PairsOf(QStringLiteral("abc"));
    std::sort(kenPairs.begin(), kenPairs.end(), [&](const auto &a, const auto &b) {
        return kens.indexOf(" " + a.first + " /") < kens.indexOf(" " + b.first + " /");
    });
    QCOMPARE(PairsIn(kenOutput), kenPairs + PairsOf(QStringLiteral("d")));
    PlaysInTheWindow(kenOutput, kenPairs + PairsOf(QStringLiteral("d")));
}

void TestReview::recordLines_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("due");   // initials, in the order written
    QTest::addColumn<QString>("notes"); // what is said of the record, after its path

    const QByteArray lesson = "Lesson 3";
    const auto stamp = [&](const char *name, const char *date) {
        return ComposeSummaryLine(name, "50", "10", date, lesson) + "\r\n";
    };
    const QStringList onThe9th{QStringLiteral("--today"), QStringLiteral("2026-12-09")};
    QTest::newRow("typed notes and a mark without a separator are no judged lines")
        << "× apple / りんご\r\nよくできた\r\n× book\r\n○ cat 猫\r\n× dog / 犬\r\n"_sjis +
               stamp("Hana", "2026-12-08")
        << onThe9th + QStringList{QStringLiteral("--from"), QStringLiteral("lesson.dat")} << "adbc"
        << QString();
    QTest::newRow("the answer a line holds is the pair, whichever side was asked")
        << "△ りんご / apple\r\n>> book / 本\r\n× 猫 / cat\r\n× dog / 犬\r\n"_sjis +
               stamp("Hana", "2026-12-08")
        << onThe9th << "abcd" << QString();
    QTest::newRow("lines after the last stamp take the record's date")
        << "○ apple / りんご\r\n○ book / 本\r\n"_sjis + stamp("Hana", "2026-12-01") +
               "× cat / 猫\r\n× dog / 犬\r\n× egg / 卵\r\n"_sjis
        << onThe9th << "abcde" << QString();
    QTest::newRow("a stamp whose date reads in no format leaves its lines out")
        << "× apple / りんご\r\n"_sjis + stamp("Hana", "someday") +
               "× book / 本\r\n× cat / 猫\r\n× dog / 犬\r\n× egg / 卵\r\n"_sjis + stamp("Hana", "2026-12-08")
        << onThe9th << "bcde"
        << QStringLiteral("left out 1 line stamped with a date that reads in no known format (line 1)");
    QTest::newRow("another learner's lines, and the unstamped ones of a shared record, are left out")
        << "× apple / りんご\r\n× book / 本\r\n× cat / 猫\r\n× dog / 犬\r\n"_sjis +
               stamp("Hana", "2026-12-08") + "× egg / 卵\r\n"_sjis + stamp("Ken", "2026-12-08") +
               "× fish / 魚\r\n"_sjis
        << onThe9th + QStringList{QStringLiteral("--name"), QStringLiteral("Hana")} << "abcd"
        << QStringLiteral("left out 2 lines of other learners");
    QTest::newRow("with the question file, lines of another test are left out")
        << "× apple / りんご\r\n× pen / ペン\r\n× book / 本\r\n× cat / 猫\r\n× dog / 犬\r\n× cup / 茶碗\r\n"_sjis +
               stamp("Hana", "2026-12-08")
        << onThe9th + QStringList{QStringLiteral("--from"), QStringLiteral("lesson.dat")} << "abcd"
        << QStringLiteral("left out 2 lines of another test (lines 2, 6)");
    QTest::newRow("a stamp without a name, or with the name box's own text, is the learner's")
        << "× apple / りんご\r\n× book / 本\r\n"_sjis + stamp("", "2026-12-08") + "× cat / 猫\r\n"_sjis +
               stamp("NAME", "2026-12-08") + "× dog / 犬\r\n"_sjis + stamp("Hana", "2026-12-08")
        << onThe9th << "abcd" << QString();
    QTest::newRow("a right answer now and then: the stamps are no sittings")
        << "× apple / りんご\r\n○ book / 本\r\n× cat / 猫\r\n× dog / 犬\r\n"_sjis +
               stamp("Hana", "2026-12-05") + "○ egg / 卵\r\n"_sjis + stamp("Hana", "2026-12-08")
        << onThe9th << "acdb" << QString();
    QTest::newRow("only misses: the stamp after a due day makes it not missed")
        << "× apple / りんご\r\n× book / 本\r\n× cat / 猫\r\n× dog / 犬\r\n"_sjis +
               stamp("Hana", "2026-12-05") +
               "× book / 本\r\n× cat / 猫\r\n× dog / 犬\r\n× egg / 卵\r\n"_sjis + stamp("Hana", "2026-12-08")
        << onThe9th << "bcde" << QString();
}

void TestReview::recordLines()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, options);
    QFETCH(QString, due);
    QFETCH(QString, notes);

    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("lesson.dat"), QuestionFileBytes("Lesson 3", 16, 8, Lesson));
    const QString path = WriteFile(dir, QStringLiteral("hana.rec"), record);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 8), QTime(20, 0)), QFileDevice::FileModificationTime));
    file.close();
    for (QString &option : options)
        if (option == QLatin1String("lesson.dat"))
            option = dir.filePath(option);

    const QString output = dir.filePath(QStringLiteral("today.dat"));
    const Run run =
        Words(QStringList{QStringLiteral("review"), path, QStringLiteral("-o"), output} + options);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.err, notes.isEmpty() ? QString() : QStringLiteral("%1: %2\n").arg(path, notes));
    QCOMPARE(PairsIn(output), PairsOf(due));
    QCOMPARE(ReadBytes(path), record);
}

void TestReview::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("no records")
        << QStringList{QStringLiteral("-o"), QStringLiteral("today.dat")}
        << QStringLiteral("pelmar-words review: name the learner's record files or their folder\n");
    QTest::newRow("a folder without records")
        << QStringList{QStringLiteral("empty"), QStringLiteral("-o"), QStringLiteral("today.dat")}
        << QStringLiteral("pelmar-words review: empty: no record files (*.rec, *.txt) in this folder\n");
    QTest::newRow("a day that is no date")
        << QStringList{QStringLiteral("hana.rec"), QStringLiteral("--today"), QStringLiteral("12/09/2026"),
                       QStringLiteral("-o"), QStringLiteral("today.dat")}
        << QStringLiteral("pelmar-words review: --today 12/09/2026: give the date as YYYY-MM-DD\n");
    QTest::newRow("a learner the records do not name")
        << QStringList{QStringLiteral("hana.rec"), QStringLiteral("--name"), QStringLiteral("Ken"),
                       QStringLiteral("-o"), QStringLiteral("today.dat")}
        << QStringLiteral("pelmar-words review: --name Ken: the records name Hana\n");
    QTest::newRow("fewer than four due without the question file")
        << QStringList{QStringLiteral("hana.rec"), QStringLiteral("--today"), QStringLiteral("2026-12-02"),
                       QStringLiteral("-o"), QStringLiteral("today.dat")}
        << QStringLiteral(
               "nothing written: 1 pair due on 2026-12-02, and the quiz needs at least four to ask a "
               "question; --from LESSON.dat fills up with the pairs next due\n");
    QTest::newRow("the output is an input")
        << QStringList{QStringLiteral("hana.rec"), QStringLiteral("-o"), QStringLiteral("hana.rec")}
        << QStringLiteral("pelmar-words review: hana.rec is an input; choose another file for -o\n");
}

void TestReview::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // The messages name the files as given: relative to the folder the command runs in.
    struct CurrentFolder
    {
        QString before = QDir::currentPath();
        ~CurrentFolder() { QDir::setCurrent(before); }
    } restore;
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QDir().mkdir(QStringLiteral("empty")));
    WriteFile(dir, QStringLiteral("hana.rec"),
              "× apple / りんご\r\nHana  90%  10  2026-12-01 Lesson 3\r\n"_sjis);
    const Run run = Words(QStringList{QStringLiteral("review")} + arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, message);
    QVERIFY(!QFile::exists(QStringLiteral("today.dat")));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 7 && qstrcmp(argv[1], PlayRoundOption) == 0) {
        OneRound round(app.arguments().mid(2));
        return QTest::qExec(&round, QStringList{app.arguments().at(0), QStringLiteral("-silent")});
    }
    TestReview test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_review.moc"
