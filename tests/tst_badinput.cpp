// Bad input through the real commands: special files and an absurdly long line given to the
// load and open commands, a question file that changes under a running round, and numbers at
// the edge of the int range. Each case checks what the learner sees and that nothing already
// loaded is lost.

#include "verbs.h"

#include "Pelmart.h"
#include "Unit2.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <sys/stat.h>

namespace {
const QString CannotOpen = QStringLiteral("ﾌｧｲﾙ %1 は開けません");
const QString TooFewPairs = QStringLiteral("問題が4組未満のため出題できません");

QList<QByteArray> Lines(const TStringList &list)
{
    QList<QByteArray> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.Strings(i);
    return lines;
}

// The header, then the pairs in sorted order: what a round may reorder but never lose.
QList<QByteArray> HeaderAndPairs(const QList<QByteArray> &lines)
{
    QList<QByteArray> pairs;
    for (qsizetype i = 4; i + 1 < lines.size(); i += 2)
        pairs << lines.at(i) + '\n' + lines.at(i + 1);
    std::sort(pairs.begin(), pairs.end());
    return lines.mid(0, 4) + pairs;
}

// What a failed command must leave as it was.
struct Kept
{
    QList<QByteArray> lines;
    QString questionFile;
    QString recordFile;
    QByteArray log;
};

// Puts the bad input named by kind at path, or names a device, and returns what to type.
QString MakeBad(const QString &kind, const QString &path)
{
    QFile::remove(path);
    if (kind == QLatin1String("FIFO"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path) ? path : QString();
    if (kind == QLatin1String("two pairs")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
                       file.write(QuestionFileBytes("Two", 12, 10, NumberedPairs(2))) > 0
                   ? path
                   : QString();
    }
    if (kind == QLatin1String("gone"))
        return path;
    return kind; // a device, by its own name
}

// A folder typed into the file dialog opens that folder in the dialog, which stays up; the
// learner then cancels.
void TypeFolderAndCancel(const QString &folder)
{
    AnswerNextDialog([folder](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(fileDialog && nameBox);
        QTRY_VERIFY(nameBox->hasFocus());
        nameBox->clear();
        QTest::keyClicks(nameBox, folder);
        QTest::keyClick(nameBox, Qt::Key_Return);
        QVERIFY(fileDialog->isVisible());
        QTRY_COMPARE(fileDialog->directory().absolutePath(), folder);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void badInput_data();
    void badInput();
    void drawFailureEndsTheRound_data();
    void drawFailureEndsTheRound();
    void numbersAtTheIntLimits_data();
    void numbersAtTheIntLimits();
    void largeFileKeepsWindowAnswering_data();
    void largeFileKeepsWindowAnswering();
    void fileOverOneGiBRefusedBySize_data();
    void fileOverOneGiBRefusedBySize();
    void recordOpenedDuringRoundEndsItFirst();

private:
    static Kept keptNow();
    static void checkCounters();
};

Kept TestBadInput::keptNow()
{
    return {Lines(Form1->Session().WordList()), Form1->Session().QuestionFile(),
            Form1->Session().RecordFile(), Form2->Memo1->Text()};
}

// Between events: 0 <= correct <= asked <= the round's length, 4 <= ActiveLines <= the
// whole-pair lines.
void TestBadInput::checkCounters()
{
    const TForm1 *f = Form1;
    QVERIFY(0 <= f->Session().CorrectCount() && f->Session().CorrectCount() <= f->Session().AskedCount());
    QVERIFY(f->Session().AskedCount() <= f->Session().QuestionsPerRound());
    QVERIFY(4 <= f->Session().ActiveLines() &&
            f->Session().ActiveLines() <= QuizSession::WholePairLines(f->Session().WordList()));
}

// command: "load" (the &Load button), "open record" (the menu command), or "reload" (the file
// is changed while a round runs, before the pass runs out). message: the one error shown,
// %1 the path; empty for none.
void TestBadInput::badInput_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    const QString load = QStringLiteral("load"), open = QStringLiteral("open record"),
                  reload = QStringLiteral("reload");
    QTest::newRow("load a FIFO") << load << "FIFO" << CannotOpen;
    QTest::newRow("load /dev/zero") << load << "/dev/zero" << CannotOpen;
    QTest::newRow("load a folder: the dialog opens it") << load << "folder" << QString();
    QTest::newRow("load a 100 MB title line") << load << "100 MB line" << QString();
    QTest::newRow("open a FIFO") << open << "FIFO" << CannotOpen;
    QTest::newRow("open /dev/urandom") << open << "/dev/urandom" << CannotOpen;
    QTest::newRow("open a folder: the dialog opens it") << open << "folder" << QString();
    QTest::newRow("open a 100 MB line") << open << "100 MB line" << QString();
    QTest::newRow("file gone before the reload") << reload << "gone" << CannotOpen;
    QTest::newRow("file now a folder") << reload << "folder" << CannotOpen;
    QTest::newRow("file now a FIFO") << reload << "FIFO" << CannotOpen;
    QTest::newRow("file cut to two pairs") << reload << "two pairs" << TooFewPairs;
}

void TestBadInput::badInput()
{
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(QString, message);
    TestWindows windows;
    QTemporaryDir dir;
    const QString questions =
        WriteFile(dir, QStringLiteral("good.dat"), QuestionFileBytes("Good", 12, 10, NumberedPairs(6)));
    LoadThroughDialog(questions);
    ReopenRecord(WriteFile(dir, QStringLiteral("first.rec"), "× a / あ\r\n"_sjis));
    QCOMPARE(windows.errors, QStringList());
    const Kept before = keptNow();
    TForm1 *f = Form1;

    if (input == QLatin1String("100 MB line") && command == QLatin1String("open record")) {
        // The log keeps every byte, and the result window shows it in blocks it can lay out
        // at once (a block is laid out whole).
        const QByteArray line = "○ "_sjis + QByteArray(100 << 20, 'y') + "終わり"_sjis;
        const QByteArray record = "× a / あ\r\n"_sjis + line + "\r\n>> b\r\n";
        ReopenRecord(WriteFile(dir, QStringLiteral("long.rec"), record));
        QCOMPARE(windows.errors, QStringList());
        QVERIFY(Form2->Memo1->Text() == record);
        f->Record1->Action()->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QVERIFY(!Form2->grab().isNull());
        const QTextDocument *log = Form2->Memo1->document();
        // 16,384 characters, a mark and the break.
        for (QTextBlock block = log->begin(); block.isValid(); block = block.next())
            QVERIFY2(block.length() <= 16386, qPrintable(QString::number(block.length())));
        // Copied text is the log's, and so is the log after an edit beside the long line.
        Form2->Memo1->selectAll();
        Form2->Memo1->copy();
        QVERIFY(UnicodeToSjis(QApplication::clipboard()->text()).replace("\n", "\r\n") == record);
        Form2->Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(Form2->Memo1, QStringLiteral("z"));
        QVERIFY(Form2->Memo1->Text() == record + "z");
        return;
    }
    if (input == QLatin1String("100 MB line")) {
        // The data stays whole; what the window draws of it is bounded.
        const QByteArray title = QByteArray(100 << 20, 'x') + "終わり"_sjis;
        LoadThroughDialog(
            WriteFile(dir, QStringLiteral("long.dat"), QuestionFileBytes(title, 12, 10, NumberedPairs(6))));
        QCOMPARE(windows.errors, QStringList());
        QVERIFY(f->Session().WordList().Strings(0) == title);
        QVERIFY(f->Label1->Caption() == title && f->Label7->Caption() == title);
        QVERIFY(f->titl->Caption() == title);
        for (const QString &drawn : {f->Label1->text(), f->Label7->text(), f->titl->Action()->text()}) {
            QVERIFY(drawn.size() < 5000);
            QVERIFY(drawn.startsWith(QStringLiteral("xxxx")) && drawn.endsWith(QChar(0x2026)));
        }
        return;
    }

    QString bad;
    if (command == QLatin1String("reload")) {
        // Six pairs, ten questions: the pass runs out at the sixth, while the round goes on.
        QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
        for (int skip = 0; skip < 5; ++skip)
            QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
        QCOMPARE(f->Session().ActiveLines(), 6);
        bad = MakeBad(input, questions);
        QVERIFY(!bad.isEmpty());
        for (int press = 0; press < 20 && f->Session().Idle() == 0; ++press) {
            QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
            checkCounters();
        }
        QCOMPARE(f->Session().Idle(), 1);
        QCOMPARE(f->Session().AskedCount(), 10);
        QCOMPARE(f->Session().RoundsDone(), 1);
        QCOMPARE(f->Label1->Caption(), "  終了。正解率：0 %"_sjis);
        QCOMPARE(Form2->Memo1->Text().count(">> "), before.log.count(">> ") + 10);
        QCOMPARE(HeaderAndPairs(Lines(f->Session().WordList())), HeaderAndPairs(before.lines));
    } else {
        bad = MakeBad(input, dir.filePath(QStringLiteral("bad.dat")));
        QVERIFY(!bad.isEmpty());
        if (input == QLatin1String("folder")) {
            TypeFolderAndCancel(bad);
            if (command == QLatin1String("load"))
                QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
            else
                f->N6->Action()->trigger();
        } else if (command == QLatin1String("load")) {
            LoadThroughDialog(bad);
        } else {
            ReopenRecord(bad);
        }
        QCOMPARE(Lines(f->Session().WordList()), before.lines);
        QCOMPARE(Form2->Memo1->Text(), before.log);
    }
    QCOMPARE(windows.errors, message.isEmpty()
                                 ? QStringList()
                                 : QStringList{QString(message).replace(QLatin1String("%1"), bad)});
    QCOMPARE(f->Session().QuestionFile(), before.questionFile);
    QCOMPARE(f->Session().RecordFile(), before.recordFile);
}

// A round whose draw raises cannot go on: every way on closes it at once, with one error
// shown. No command leaves a list too short to draw from in play, but the window as it starts
// holds an empty list with no round closed yet; its handlers, called as the button and the
// timer would call them, stand for whatever a draw may raise.
void TestBadInput::drawFailureEndsTheRound_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("NEXT pressed") << "NEXT";
    QTest::newRow("time runs out") << "timer";
}

void TestBadInput::drawFailureEndsTheRound()
{
    QFETCH(QString, action);
    TestWindows windows;
    TForm1 *f = Form1;
    QCOMPARE(f->Session().Idle(), 0);
    QCOMPARE(f->Session().WordList().Count(), 0);

    if (action == QLatin1String("NEXT"))
        GuardEvent([f] { f->BitBtn3Click(f->BitBtn3); });
    else
        GuardEvent([f] { f->Timer1Timer(f->Timer1); });

    QCOMPARE(windows.errors, QStringList{TooFewPairs});
    QCOMPARE(f->Session().Idle(), 1);
    QCOMPARE(f->Label1->Caption(), "  中 止"_sjis);
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("START"));
    QVERIFY(!f->Timer1->Enabled());
    QVERIFY(f->BitBtn4->isEnabled());
    for (TButton *choice : {f->Btn1, f->Btn2, f->Btn3, f->Btn4})
        QVERIFY(!choice->isEnabled());
    QCOMPARE(f->Session().AskedCount(), 1);
    QCOMPARE(f->Session().RoundsDone(), 0);

    // Closed, the round stays closed: another click counts nothing more.
    QTest::mouseClick(f->Label8, Qt::LeftButton);
    QCOMPARE(f->Session().AskedCount(), 1);
    QCOMPARE(windows.errors.size(), 1);
}

// The header numbers stop at the ends of the int range; the countdown and the larger English
// font then work as for any other number.
void TestBadInput::numbersAtTheIntLimits_data()
{
    QTest::addColumn<QByteArray>("fontLine");
    QTest::addColumn<QByteArray>("secondsLine");
    QTest::addColumn<int>("seconds");
    QTest::newRow("largest int") << QByteArray("2147483647") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("past the int range") << QByteArray("99999999999") << QByteArray("99999999999") << INT_MAX;
    QTest::newRow("font 5 below the largest int") << QByteArray("2147483642") << QByteArray("12") << 12;
    QTest::newRow("smallest int") << QByteArray("-2147483648") << QByteArray("-2147483648") << 10;
}

void TestBadInput::numbersAtTheIntLimits()
{
    QFETCH(QByteArray, fontLine);
    QFETCH(QByteArray, secondsLine);
    QFETCH(int, seconds);
    TestWindows windows;
    QTemporaryDir dir;
    QByteArray bytes = "Limits\r\n" + fontLine + "\r\n\r\n" + secondsLine + "\r\n";
    for (const auto &pair : NumberedPairs(6))
        bytes += pair.first + "\r\n" + pair.second + "\r\n";
    LoadThroughDialog(WriteFile(dir, QStringLiteral("limits.dat"), bytes));
    TForm1 *f = Form1;
    QCOMPARE(f->Session().TimeLimit(), seconds);

    // E <-> J both ways: every size this far out is drawn at the largest height.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
        QCOMPARE(f->Label1->FontPixels(), 1000);
        for (TButton *choice : {f->Btn1, f->Btn2, f->Btn3, f->Btn4})
            QCOMPARE(choice->FontPixels(), 1000);
    }

    // The countdown's first second.
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    QCOMPARE(f->Label8->Caption(), QByteArray::number(seconds));
    f->Timer1Timer(nullptr);
    QCOMPARE(f->Label8->Caption(), QByteArray::number(seconds - 1));
    QCOMPARE(f->Session().Ticks(), 1);
    QCOMPARE(windows.errors, QStringList());
    // Ticking down from the largest int would take years: the countdown's last second and
    // the tick after it at these limits are in tst_quizsession's countdown table.
}

// A 100 MB line is read and decoded beside the window: the event loop never stops for a
// second, a progress box with Cancel comes up, and Cancel leaves everything as it was.
void TestBadInput::largeFileKeepsWindowAnswering_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("cancel");
    // Reading a question file takes about the half second after which the box shows.
    QTest::newRow("load a 100 MB title line") << QStringLiteral("load") << false;
    QTest::newRow("open a 100 MB line") << QStringLiteral("open record") << false;
    QTest::newRow("open a 100 MB line, cancelled") << QStringLiteral("open record") << true;
}

void TestBadInput::largeFileKeepsWindowAnswering()
{
    QFETCH(QString, command);
    QFETCH(bool, cancel);
    TestWindows windows;
    QTemporaryDir dir;
    LoadThroughDialog(
        WriteFile(dir, QStringLiteral("good.dat"), QuestionFileBytes("Good", 12, 10, NumberedPairs(6))));
    ReopenRecord(WriteFile(dir, QStringLiteral("first.rec"), "× a / あ\r\n"_sjis));
    const Kept before = keptNow();
    TForm1 *f = Form1;
    const bool load = command == QLatin1String("load");
    const QByteArray line = QByteArray(100 << 20, 'x') + "終わり"_sjis;
    const QString large =
        load ? WriteFile(dir, QStringLiteral("long.dat"), QuestionFileBytes(line, 12, 10, NumberedPairs(6)))
             : WriteFile(dir, QStringLiteral("long.rec"), "× a / あ\r\n"_sjis + line + "\r\n");

    // The heartbeat: a timer's ticks, each stamped; a gap between two is the window stalled.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    heartbeat.start(20);
    bool progressShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        auto *box = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!box || progressShown)
            return;
        progressShown = true;
        QVERIFY(box->labelText().contains(large));
        if (cancel)
            QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
    });
    watch.start(50);

    AnswerFileDialog(large);
    if (load)
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
    else
        f->N6->Action()->trigger();
    QTest::qWait(100); // a beat after the load, which sees a stall at its very end
    heartbeat.stop();

    qInfo("longest event-loop gap: %lld ms", longestGap);
    QVERIFY2(longestGap < 1000, qPrintable(QStringLiteral("the window stalled %1 ms").arg(longestGap)));
    QVERIFY(progressShown || load);
    QCOMPARE(windows.errors, QStringList());
    if (cancel) {
        QCOMPARE(Lines(f->Session().WordList()), before.lines);
        QCOMPARE(Form2->Memo1->Text(), before.log);
        QCOMPARE(f->Session().QuestionFile(), before.questionFile);
        QCOMPARE(f->Session().RecordFile(), before.recordFile);
        QCOMPARE(f->Label1->Caption(), QByteArray("Good"));
    } else if (load) {
        QVERIFY(f->Session().WordList().Strings(0) == line);
        QCOMPARE(f->Session().QuestionFile(), large);
        QVERIFY(f->BitBtn3->isEnabled());
    } else {
        QVERIFY(Form2->Memo1->Text() == "× a / あ\r\n"_sjis + line + "\r\n");
        QCOMPARE(f->Session().RecordFile(), large);
    }
}

void TestBadInput::fileOverOneGiBRefusedBySize_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("question file") << QStringLiteral("load");
    QTest::newRow("record file") << QStringLiteral("open record");
}

// A file of 1 GiB and one byte, sparse, so that nothing is written to the disk: refused at
// once by its size, with the size in the message, and what was loaded stays.
void TestBadInput::fileOverOneGiBRefusedBySize()
{
    QFETCH(QString, command);
    TestWindows windows;
    QTemporaryDir dir;
    LoadThroughDialog(
        WriteFile(dir, QStringLiteral("q.dat"), QuestionFileBytes("Q", 12, 10, NumberedPairs(6))));
    const Kept before = keptNow();
    const QString big = dir.filePath(QStringLiteral("big.dat"));
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize((qint64(1) << 30) + 1));
    }

    const auto answer = AnswerFileDialog(big);
    if (command == QLatin1String("load"))
        QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    else
        Form1->N6->Action()->trigger();
    VerifyAnswered(answer);

    QCOMPARE(
        windows.errors,
        QStringList{
            QStringLiteral(
                "ﾌｧｲﾙ %1 は大きすぎるため読み込めません (1073741825 ﾊﾞｲﾄ。読み込めるのは 1 GiB までです)")
                .arg(big)});
    const Kept after = keptNow();
    QCOMPARE(after.lines, before.lines);
    QCOMPARE(after.questionFile, before.questionFile);
    QCOMPARE(after.recordFile, before.recordFile);
    QCOMPARE(after.log, before.log);
}

// The record opened through the menu while a question waits: the round ends first, as the
// countdown's click ends it, so no time-out is counted behind the dialog and no line is
// logged into a log the record then replaces.
void TestBadInput::recordOpenedDuringRoundEndsItFirst()
{
    TestWindows windows;
    QTemporaryDir dir;
    LoadThroughDialog(
        WriteFile(dir, QStringLiteral("q.dat"), QuestionFileBytes("Q", 12, 10, NumberedPairs(6))));
    const QString record = WriteFile(dir, QStringLiteral("old.rec"), "× old / 古い\r\n"_sjis);
    Start();
    Answer(false);
    QCOMPARE(Form1->Session().AskedCount(), 1);

    ReopenRecord(record);

    QCOMPARE(windows.errors, QStringList());
    QCOMPARE(Form1->Session().Idle(), 1);
    QCOMPARE(Form1->Session().AskedCount(), 2);
    QCOMPARE(Form1->Label1->Caption(), "  中 止"_sjis);
    QCOMPARE(Form1->BitBtn3->Caption(), QByteArray("START"));
    QVERIFY(!Form1->Timer1->Enabled());
    QVERIFY(Form2->Memo1->Text().startsWith("× old / 古い"_sjis));
    QVERIFY(!Form2->Memo1->Text().contains("word"));
    QCOMPARE(Form1->Session().RecordFile(), record);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestBadInput test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_badinput.moc"
