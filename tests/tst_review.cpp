// pelmar-words review: the schedule that records of rounds lead to (one step a day, only answers
// known to have been given, rounds matched to their test, each record once), records saved by
// real rounds in the real windows on several days (the program's own clock set for each day)
// turned into the pairs due in the expected order, the file it writes played in the real
// window, and what a record holds besides one learner's judged lines.

#include "verbs.h"
#include "wordsrun.h"

#include "Commands.h"
#include "Pelmart.h"
#include "LearnerName.h"
#include "Review.h"
#include "Unit2.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QCompleter>
#include <QTest>

namespace {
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
    QCOMPARE(RunOnDay(when, {QLatin1String(PlayRoundOption), questions, record, name, misses,
                             QLatin1String(everyAnswer ? "all" : "misses")}),
             0);
}

namespace {
// One judged line of the lesson: a mark (o, x, t, s) and a pair's initial.
QByteArray Judged(const char *mark, char initial)
{
    static const QHash<char, QByteArray> marks{
        {'o', CorrectMark}, {'x', WrongMark}, {'t', TimeoutMark}, {'s', SkipMark}};
    const auto &[english, japanese] = Lesson.at(initial - 'a');
    return marks.value(*mark) + english + LogSeparator + japanese + "\r\n";
}

// A round's lines, "xa ob ob": mark then initial, then its summary line.
QByteArray Round(const char *answers, const QByteArray &name, const char *date, int questions,
                 const QByteArray &title = "Lesson 3")
{
    QByteArray lines;
    for (const QByteArray &answer : QByteArray(answers).split(' '))
        if (!answer.isEmpty())
            lines += Judged(answer.constData(), answer.at(1));
    return lines + ComposeSummaryLine(name, "50", QByteArray::number(questions), date, title) + "\r\n";
}

// The schedule as initials and boxes, the due pairs before the bar: "a1 b1 | c2".
QString Shown(const ReviewSchedule &review)
{
    QStringList shown;
    for (qsizetype k = 0; k < review.pairs.size(); ++k) {
        if (k == review.due)
            shown.append(QStringLiteral("|"));
        const ScheduledPair &pair = review.pairs.at(k);
        const auto index = std::find_if(Lesson.cbegin(), Lesson.cend(),
                                        [&](const auto &known) { return known.first == pair.pair.english; });
        shown.append(QChar(char16_t(u'a' + (index - Lesson.cbegin()))) + QString::number(pair.box));
    }
    if (review.due == review.pairs.size())
        shown.append(QStringLiteral("|"));
    return shown.join(QLatin1Char(' '));
}
} // namespace

void TestReview::schedule_data()
{
    QTest::addColumn<QList<QByteArray>>("records");
    QTest::addColumn<QString>("learner");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("expected"); // initial and box, due ones before the bar

    using Records = QList<QByteArray>;
    const QByteArray hana = "Hana";
    QTest::newRow("first day right: box 2, due two days later")
        << Records{Round("oa", hana, "2026-12-01", 4)} << QString() << "2026-12-02"
        << "| a2";
    QTest::newRow("repeated right in one sitting: still one box")
        << Records{Round("oa oa oa ob", hana, "2026-12-01", 10, "four pairs")} << QString() << "2026-12-03"
        << "a2 b2 |";
    QTest::newRow("a miss later the same day still sends it to box 1")
        << Records{Round("oa", hana, "2026-12-01", 4), Round("oa xa oa", hana, "2026-12-03", 4)} << QString()
        << "2026-12-04"
        << "a1 |";
    QTest::newRow("the first answer wrong, right later that day: box 1")
        << Records{Round("xa oa", hana, "2026-12-01", 4)} << QString() << "2026-12-02"
        << "a1 |";
    QTest::newRow("one box a day over the days, early answers too")
        << Records{Round("oa", hana, "2026-12-01", 4) + Round("oa", hana, "2026-12-02", 4) +
                   Round("oa", hana, "2026-12-03", 4)}
        << QString() << "2026-12-06"
        << "| a4";
    QTest::newRow("box 6 is the last")
        << Records{Round("oa", hana, "2026-12-01", 4) + Round("oa", hana, "2026-12-03", 4) +
                   Round("oa", hana, "2026-12-07", 4) + Round("oa", hana, "2026-12-14", 4) +
                   Round("oa", hana, "2026-12-29", 4) + Round("oa", hana, "2027-01-28", 4)}
        << QString() << "2027-02-27"
        << "a6 |";
    QTest::newRow("timed out and skipped: back to box 1")
        << Records{Round("oa ob", hana, "2026-12-01", 4), Round("ta sb", hana, "2026-12-03", 4)} << QString()
        << "2026-12-04"
        << "a1 b1 |";
    QTest::newRow("misses only, fewer questions than pairs: the pairs not logged are not judged")
        << Records{Round("xa", hana, "2026-12-01", 9)} << QString() << "2026-12-02"
        << "a1 |";
    QTest::newRow("misses only, a question for every pair: the others were right")
        << Records{Round("xa tc", hana, "2026-12-01", 10)} << QString() << "2026-12-02"
        << "a1 c1 | b2 d2 e2 f2 g2 h2 i2 j2";
    QTest::newRow("a round of every pair of another test credits nothing, nor do its lines")
        << Records{Round("xa", hana, "2026-12-01", 10, "Lesson 4")} << QString() << "2026-12-02"
        << "|";
    QTest::newRow("a review file's round counts its lines, never the whole test")
        << Records{Round("xa ob", hana, "2026-12-01", 10, "復習 2026-12-01 Lesson 3"_sjis)} << QString()
        << "2026-12-02"
        << "a1 | b2";
    QTest::newRow("the same record twice counts once")
        << Records{Round("xa", hana, "2026-12-01", 10), Round("xa", hana, "2026-12-01", 10)} << QString()
        << "2026-12-03"
        << "a1 b2 c2 d2 e2 f2 g2 h2 i2 j2 |";
    QTest::newRow("a record saved again with more rounds: the first day is one step")
        << Records{Round("oa", hana, "2026-12-01", 4),
                   Round("oa", hana, "2026-12-01", 4) + Round("oa", hana, "2026-12-02", 4)}
        << QString() << "2026-12-05"
        << "| a3";
    QTest::newRow("answers after the day are not looked at")
        << Records{Round("xa", hana, "2026-12-01", 4) + Round("oa", hana, "2026-12-05", 4)} << QString()
        << "2026-12-03"
        << "a1 |";
    QTest::newRow("a name typed with spaces or in full width is one learner")
        << Records{Round("xa", "佐藤 健"_sjis, "2026-12-01", 4),
                   Round("xb", "佐藤　健"_sjis, "2026-12-01", 4), Round("xc", "Ken", "2026-12-01", 4)}
        << QStringLiteral("佐藤健") << "2026-12-02"
        << "a1 b1 |";
    QTest::newRow("a stamp with no name or the name box's own text is the learner's")
        << Records{Round("xa", "NAME", "2026-12-01", 4) + Round("xb", "", "2026-12-01", 4) +
                   Round("xc", "Ken", "2026-12-01", 4)}
        << QStringLiteral("Hana") << "2026-12-02"
        << "a1 b1 |";
    QTest::newRow("a name typed behind the name box's own text is that learner's")
        << Records{Round("xa", "Yuki", "2026-11-30", 4), Round("xb", "NAMEYuki", "2026-12-01", 4),
                   Round("xc", "NAMEKen", "2026-12-01", 4)}
        << QStringLiteral("Yuki") << "2026-12-02"
        << "a1 b1 |";
}

void TestReview::schedule()
{
    QFETCH(QList<QByteArray>, records);
    QFETCH(QString, learner);
    QFETCH(QString, today);
    QFETCH(QString, expected);

    QList<ReviewRecord> inputs;
    for (const QByteArray &bytes : records)
        inputs.append(ReviewRecord{QStringLiteral("r%1.rec").arg(inputs.size()),
                                   QuestionFileFromBytes(bytes).lines, QDate(2026, 12, 1)});
    ReviewTest lesson{"Lesson 3", {}};
    for (const auto &[english, japanese] : Lesson)
        lesson.pairs.append(Pair{english, japanese});
    ReviewTest fourPairs{"four pairs", lesson.pairs.mid(0, 4)};
    const ReviewSchedule review = ScheduleReview(
        inputs,
        ReviewOptions{QDate::fromString(today, Qt::ISODate), LearnerKey(learner), {lesson, fourPairs}});
    QCOMPARE(Shown(review), expected);
}

// Hana keeps her records in one folder: every answer on the 1st, only misses on the 3rd (saved
// under a name without an extension) and the 6th; on the 6th Ken plays after her and saves into
// her record. Every round asks each of the ten pairs once. The folder also holds a copy of the
// first record and the lesson itself.
void TestReview::weekOfRealRounds()
{
    if (!ClockCanBeSet())
        QSKIP("the days are set by libfaketime, which only a Linux process takes");
    QTemporaryDir dir;
    const QString lesson =
        WriteFile(dir, QStringLiteral("lesson.dat"), QuestionFileBytes("Lesson 3", 16, 8, Lesson));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("hana")));
    const QString folder = dir.filePath(QStringLiteral("hana"));
    const QString first = folder + QStringLiteral("/1201.rec");
    const QString third = folder + QStringLiteral("/1203");
    const QString sixth = folder + QStringLiteral("/1206.rec");
    PlayOnDay(QStringLiteral("2026-12-01 08:00:00"), lesson, first, QStringLiteral("Hana"),
              QStringLiteral("a=x,b=t,c=s"), true);
    PlayOnDay(QStringLiteral("2026-12-03 08:00:00"), lesson, third, QStringLiteral("Hana"),
              QStringLiteral("b=x,d=t"), false);
    PlayOnDay(QStringLiteral("2026-12-06 08:00:00"), lesson, sixth, QStringLiteral("Hana"),
              QStringLiteral("e=s"), false);
    PlayOnDay(QStringLiteral("2026-12-06 19:00:00"), lesson, sixth, QStringLiteral("Ken"),
              QStringLiteral("a=x,b=x,c=x"), false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QFile::exists(third));
    const QString copy = folder + QStringLiteral("/1201-copy.rec");
    QVERIFY(QFile::copy(first, copy));
    QVERIFY(QFile::copy(lesson, folder + QStringLiteral("/lesson.dat")));

    // Pairs alike in due day and box keep the order in which they were first read.
    const QByteArray firstBytes = ReadBytes(first);
    const auto firstAsked = [&](const QString &initials) {
        auto pairs = PairsOf(initials);
        std::sort(pairs.begin(), pairs.end(), [&](const auto &a, const auto &b) {
            return firstBytes.indexOf(" " + a.first + " /") < firstBytes.indexOf(" " + b.first + " /");
        });
        return pairs;
    };
    const QString output = dir.filePath(QStringLiteral("today.dat"));
    const auto review = [&](const QString &name, const QString &today, const QStringList &more) {
        return Words(QStringList{QStringLiteral("review"), folder, QStringLiteral("--name"), name,
                                 QStringLiteral("--today"), today, QStringLiteral("-o"), output} +
                     more);
    };

    Run run = Words(
        {QStringLiteral("review"), folder, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.dat"))});
    QCOMPARE(run.status, 2);
    QCOMPARE(
        run.err,
        QStringLiteral(
            "pelmar-words review: the records name several learners (Hana, Ken); pick one with --name\n"));

    // The 4th, by hand: on the 1st a, b and c were missed (box 1), the rest right (box 2); on the
    // 3rd b and d were missed (box 1), the rest not missed in a round of every pair (a and c box
    // 2, due the 5th; e to j box 3). Due: b and d, filled up with a and c. The 6th is not yet.
    const QString copied = QStringLiteral("%1: the same answers as %2, counted once\n").arg(first, copy);
    run = review(QStringLiteral("Hana"), QStringLiteral("2026-12-04"), {QStringLiteral("--from"), lesson});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.err, copied + QStringLiteral("%1: left out 3 lines of other learners, 1 line answered after "
                                              "2026-12-04\n")
                                   .arg(sixth));
    QVERIFY(run.out.contains(QLatin1String("2 pairs due on 2026-12-04, filled up with 2 not yet due\n")));
    QCOMPARE(PairsIn(output), firstAsked(QStringLiteral("bd")) + firstAsked(QStringLiteral("ac")));

    // The 9th: after the 6th (e skipped, the rest not missed) e is in box 1 (due the 7th), b and
    // d in box 2 (the 8th), a and c in box 3 (the 10th), f to j in box 4 (the 13th). Ken's
    // misses change nothing of hers. The morning command replaces its own file of the 4th.
    run = review(QStringLiteral("Hana"), QStringLiteral("2026-12-09"),
                 {QStringLiteral("--from"), lesson, QStringLiteral("--explain")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.err, copied + QStringLiteral("%1: left out 3 lines of other learners\n").arg(sixth));
    QVERIFY2(
        run.out.contains(QStringLiteral("egg / 卵: box 1, last answered 2026-12-06, due 2026-12-07 (2 days "
                                        "overdue)\n  2026-12-01, box 2: right (%1 line ")
                             .arg(copy)),
        qPrintable(run.out));
    QVERIFY2(run.out.contains(
                 QStringLiteral("\n  2026-12-03, box 3: right: not logged, in a round that asked every "
                                "pair (%1 line 3)\n  2026-12-06, box 1: skipped (%2 line 1)\n")
                     .arg(third, sixth)),
             qPrintable(run.out));
    QVERIFY(
        run.out.contains(QStringLiteral("juice / ジュース: box 4, last answered 2026-12-06, due 2026-12-13 "
                                        "(in 4 days)\n")));
    QVERIFY(run.out.contains(QLatin1String("3 pairs due on 2026-12-09, filled up with 1 not yet due\n")));
    QVERIFY(
        ReadBytes(output).startsWith("復習 2026-12-09 Lesson 3\r\n16\r\npelmar-words review\r\n8\r\n"_sjis));
    const auto due = PairsOf(QStringLiteral("e")) + firstAsked(QStringLiteral("bd"));
    QCOMPARE(PairsIn(output), due + firstAsked(QStringLiteral("ac")).mid(0, 1));
    PlaysInTheWindow(output, PairsIn(output));

    // Without the lesson no round can stand for the whole test: only the logged answers count,
    // and every pair is due by the 9th (a and c since the 2nd, f to j since the 3rd).
    run = review(QStringLiteral("Hana"), QStringLiteral("2026-12-09"), {});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(run.out.contains(QLatin1String("10 pairs due on 2026-12-09\n")));
    QCOMPARE(PairsIn(output), firstAsked(QStringLiteral("ac")) + firstAsked(QStringLiteral("fghij")) +
                                  firstAsked(QStringLiteral("bd")) + PairsOf(QStringLiteral("e")));

    // Ken: his three misses of the 6th, in a round of every pair: the other seven were right.
    run = review(QStringLiteral("Ken"), QStringLiteral("2026-12-09"), {QStringLiteral("--from"), lesson});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("%1: left out 10 lines of other learners\n").arg(copy)),
             qPrintable(run.err));
    const QByteArray sixthBytes = ReadBytes(sixth);
    const QByteArray kens = sixthBytes.mid(sixthBytes.indexOf("Hana  "));
    auto kenPairs = PairsOf(QStringLiteral("abc"));
    std::sort(kenPairs.begin(), kenPairs.end(), [&](const auto &a, const auto &b) {
        return kens.indexOf(" " + a.first + " /") < kens.indexOf(" " + b.first + " /");
    });
    QCOMPARE(PairsIn(output), kenPairs + PairsOf(QStringLiteral("defghij")));

    // A file of the same name that the command did not write is kept.
    WriteFile(dir, QStringLiteral("today.dat"), QuestionFileBytes("Lesson 3", 16, 8, Lesson));
    run = review(QStringLiteral("Hana"), QStringLiteral("2026-12-09"), {});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err,
             QStringLiteral("pelmar-words review: %1 exists; add --force to replace it\n").arg(output));
}

void TestReview::recordLines_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("due");   // initials, in the order written
    QTest::addColumn<QString>("notes"); // what is said of the record, after its path

    const QByteArray lesson = "Lesson 3";
    // Four questions of the ten pairs: no round stands for the whole test unless it says ten.
    const auto stamp = [&](const char *name, const char *date, const char *questions = "4") {
        return ComposeSummaryLine(name, "50", questions, date, lesson) + "\r\n";
    };
    const QStringList onThe9th{QStringLiteral("--today"), QStringLiteral("2026-12-09")};
    const QStringList onThe10th{QStringLiteral("--today"), QStringLiteral("2026-12-10"),
                                QStringLiteral("--from"), QStringLiteral("lesson.dat")};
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
    QTest::newRow("a name typed behind the name box's own text is the same learner")
        << "× apple / りんご\r\n"_sjis + stamp("Yuki", "2026-12-08") + "× book / 本\r\n"_sjis +
               stamp("NAMEYuki", "2026-12-08") + "× cat / 猫\r\n× dog / 犬\r\n"_sjis +
               stamp("Yuki", "2026-12-08")
        << onThe9th << "abcd" << QString();
    QTest::newRow("a round of every pair of the test: the pairs it did not log were right")
        << "× apple / りんご\r\n× book / 本\r\n"_sjis + stamp("Hana", "2026-12-08", "10") << onThe10th
        << "abcdefghij" << QString();
    QTest::newRow("a review file's round of ten questions does not stand for the whole test")
        << "× apple / りんご\r\n"_sjis +
               ComposeSummaryLine("Hana", "50", "10", "2026-12-08", "復習 2026-12-08 Lesson 3"_sjis) + "\r\n"
        << onThe10th << "abcd" << QString();
    QTest::newRow("a round of another test stands for nothing here")
        << "× apple / りんご\r\n"_sjis + ComposeSummaryLine("Hana", "50", "10", "2026-12-08", "Lesson 4") +
               "\r\n"
        << onThe10th << "abcd" << QStringLiteral("left out 1 line of another test (line 1)");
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
        << QStringLiteral("pelmar-words review: empty: no record files in this folder\n");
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
    // Files of a folder are records by what they hold, not by their names.
    WriteFile(dir, QStringLiteral("empty/notes.rec"), "よくできた\r\n"_sjis);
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
