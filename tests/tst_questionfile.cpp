// Loading a question file through "&Load" and File > Load: the line rules as the word list
// gets them, the header's numbers, the window after a load, and the loads that fail or are
// cancelled. Also the sample question files that ship with the program.

#include "verbs.h"

#include "Pelmart.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <limits>

// Each case writes its own bytes to a temporary directory, sends the path through the file dialog,
// and reads the outcome back from Form1: the session's values, the captions and the enabled
// states. Most tests are pairs, a _data slot giving rows of bytes and expected results and a slot
// of the same name that runs once per row. Form1 is global, so a TestWindows local comes before
// its first use in a test. Header lines are indexes 0 to 3 of the word list, and pairs start at
// index 4; the line counts expected below follow from that.
class TestQuestionFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineRules_data();
    void lineRules();
    void questionsPerRound_data();
    void questionsPerRound();
    void secondsLine_data();
    void secondsLine();
    void fontLine_data();
    void fontLine();
    void stateAfterLoadDuringRound();
    void dialogStartsInSamplesThenAtLastFile();
    void typedFolderIsTheOneOpened();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void cancel_data();
    void cancel();
    void samplesAreQuestionFiles();
    void ampersandsShownAsWritten_data();
    void ampersandsShownAsWritten();
};

namespace {
// Copies the lines out by value, so one QCOMPARE covers the whole list and a snapshot taken before
// a load can be held against the list after it.
QList<QByteArray> Lines(const TStringList &list)
{
    QList<QByteArray> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list[i];
    return lines;
}

// Gives the four header lines, with the font size at index 1 and the seconds at index 3. The last
// line end is included, so text appended by the caller starts at index 4, as the first word.
QByteArray Header(const QByteArray &fontLine, const QByteArray &secondsLine)
{
    return "Title\r\n" + fontLine + "\r\nunused\r\n" + secondsLine + "\r\n";
}
} // namespace

// The pairs column is the text Label6 should show: the lines after the header, halved and rounded
// down. Eleven lines leave 11 - 4 = 7, so 3 pairs; five lines leave 1, so 0 pairs.
void TestQuestionFile::lineRules_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("pairs");
    using L = QList<QByteArray>;
    // Shared by the rows that differ in line ends alone. The empty third line has to survive as an
    // element, otherwise the seconds and the words would all move up by one index.
    const L plain{"T", "12", "", "10", "apple", "りんご"_sjis};
    QTest::newRow("CR LF") << "T\r\n12\r\n\r\n10\r\napple\r\nりんご"_sjis << plain << QByteArray("1");
    QTest::newRow("LF") << "T\n12\n\n10\napple\nりんご"_sjis << plain << QByteArray("1");
    QTest::newRow("CR") << "T\r12\r\r10\rapple\rりんご"_sjis << plain << QByteArray("1");
    QTest::newRow("final line end adds no line")
        << "T\r\n12\r\n\r\n10\r\napple\r\nりんご\r\n"_sjis << plain << QByteArray("1");
    // CR LF is one break, but LF followed by CR is two, with an empty line between them. The
    // header is then "T", "", "12", "", and "x" at index 4 already counts as a word.
    QTest::newRow("LF CR: every break adds an empty line")
        << QByteArray("T\n\r12\n\rx\n\r10\n\ra\n\rb") << L{"T", "", "12", "", "x", "", "10", "", "a", "", "b"}
        << QByteArray("3");
    // The length 22 is passed because a QByteArray built from a plain literal would itself stop at
    // the NUL. What follows the NUL, "b" as well as the later lines "c" and "d", must not reach
    // the list, which leaves a single unpaired word.
    QTest::newRow("NUL ends the text") << QByteArray("T\r\n12\r\n\r\n10\r\na\0b\r\nc\r\nd", 22)
                                       << L{"T", "12", "", "10", "a"} << QByteArray("0");
    QTest::newRow("blanks and tabs kept")
        << QByteArray(" T \r\n12\r\n\t\r\n10\r\n apple\t\r\n  x ")
        << L{" T ", "12", "\t", "10", " apple\t", "  x "} << QByteArray("1");
}

void TestQuestionFile::lineRules()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, pairs);
    TestWindows windows;
    QTemporaryDir dir;
    LoadThroughDialog(WriteFile(dir, QStringLiteral("lines.dat"), bytes));
    QCOMPARE(windows.errors, QStringList());
    QCOMPARE(Lines(Form1->Session().WordList()), lines);
    QCOMPARE(Form1->Label6->Caption(), pairs);
    // The title goes to the question label untrimmed: in the last row the caption is " T " with
    // both blanks.
    QCOMPARE(Form1->Label1->Caption(), lines.first());
}

// The number of lines decides the length of a round, not the number of pairs: all three rows hold
// 50 pairs, yet 104 lines give 10 questions and 105 give 50.
void TestQuestionFile::questionsPerRound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("activeLines");
    // Fifty pairs and the header make 4 + 2 * 50 = 104 lines, the largest count that still gives a
    // round of 10.
    const QByteArray fifty = QuestionFileBytes("T", 12, 10, NumberedPairs(50));
    QTest::newRow("104 lines: 10 a round") << fifty << 104 << 10 << 104;
    QTest::newRow("105 lines, the last a word: 50") << fifty + "extra" << 105 << 50 << 104;
    // The extra CR LF directly follows another line end, so it closes an empty line, and that line
    // counts towards the 105 just as a word does.
    QTest::newRow("105 lines, the last empty from a double line end: 50") << fifty + "\r\n"
                                                                          << 105 << 50 << 104;
}

void TestQuestionFile::questionsPerRound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lineCount);
    QFETCH(int, questions);
    QFETCH(int, activeLines);
    TestWindows windows;
    QTemporaryDir dir;
    LoadThroughDialog(WriteFile(dir, QStringLiteral("round.dat"), bytes));
    QCOMPARE(Form1->Session().WordList().Count(), lineCount);
    QCOMPARE(Form1->Session().QuestionsPerRound(), questions);
    QCOMPARE(Form1->Label4->Caption(), QByteArray::number(questions));
    // The pair count is the same in each row because the odd line is lost in the division: (105 -
    // 4) / 2 is 50, as is (104 - 4) / 2.
    QCOMPARE(Form1->Label6->Caption(), QByteArray("50"));
    // The unpaired last line stays in the list but not in play.
    QCOMPARE(Form1->Session().ActiveLines(), activeLines);
}

// A value below 5 is replaced by 10, not raised to 5, and text without a number ends up at 10 by
// the same rule. There is no upper limit: 90 is kept.
void TestQuestionFile::secondsLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("seconds");
    QTest::newRow("4 is below 5: 10") << QByteArray("4") << 10;
    QTest::newRow("5") << QByteArray("5") << 5;
    QTest::newRow("60") << QByteArray("60") << 60;
    QTest::newRow("above 60 used as it is") << QByteArray("90") << 90;
    QTest::newRow("letters: 10") << QByteArray("ten") << 10;
    QTest::newRow("30 after two blanks") << QByteArray("  30") << 30;
    QTest::newRow("negative: 10") << QByteArray("-20") << 10;
    // The number is too large for an int and must stop at the largest value. Had it wrapped round,
    // the result could be negative or small and be mistaken for a line that falls back to 10.
    QTest::newRow("12 digits: the largest value")
        << QByteArray("123456789012") << std::numeric_limits<int>::max();
}

void TestQuestionFile::secondsLine()
{
    QFETCH(QByteArray, line);
    QFETCH(int, seconds);
    TestWindows windows;
    QTemporaryDir dir;
    // One pair is enough here, although a draw needs four, because no round is started.
    LoadThroughDialog(WriteFile(dir, QStringLiteral("seconds.dat"), Header("12", line) + "a\r\nb\r\n"));
    QCOMPARE(Form1->Session().TimeLimit(), seconds);
    QCOMPARE(Form1->Label8->Caption(), QByteArray::number(seconds));
}

// The question font is the base size plus 6 points and the choices use the base size itself, for
// bases from 9 to 28. The rows sit on both sides of each limit. Pixels are points * 96 / 72
// rounded down: base 28 gives 34 * 96 / 72 = 45.3, so 45, and 28 * 96 / 72 = 37.3, so 37.
void TestQuestionFile::fontLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("questionPixels");
    QTest::addColumn<int>("choicePixels");
    // 24 and 15 pixels are the designed fonts; 15 pt is 20 px, 9 pt 12 px, 34 pt 45 px, 28 pt 37 px.
    QTest::newRow("8: fonts unchanged") << QByteArray("8") << 8 << 24 << 15;
    QTest::newRow("9: question 15 pt, choices 9 pt") << QByteArray("9") << 9 << 20 << 12;
    QTest::newRow("28: question 34 pt, choices 28 pt") << QByteArray("28") << 28 << 45 << 37;
    QTest::newRow("29: fonts unchanged") << QByteArray("29") << 29 << 24 << 15;
    QTest::newRow("no number: fonts unchanged") << QByteArray("big") << 0 << 24 << 15;
}

void TestQuestionFile::fontLine()
{
    QFETCH(QByteArray, line);
    QFETCH(int, base);
    QFETCH(int, questionPixels);
    QFETCH(int, choicePixels);
    TestWindows windows;
    QTemporaryDir dir;
    LoadThroughDialog(WriteFile(dir, QStringLiteral("font.dat"), Header(line, "10") + "a\r\nb\r\n"));
    // The session keeps the number from the file even when it is out of range: 8 and 29 are stored
    // while the fonts stay as designed. The base size therefore doesn't tell which font is in use.
    QCOMPARE(Form1->Session().BaseFontSize(), base);
    QCOMPARE(Form1->Label1->FontPixels(), questionPixels);
    for (TButton *choice : Form1->Choices())
        QCOMPARE(choice->FontPixels(), choicePixels);
}

// The state before the load is moved away from its starting values wherever the test can do so,
// since a field still at its initial value would pass whether or not the load resets it. The
// second file differs from the first in title and font size for the same reason.
void TestQuestionFile::stateAfterLoadDuringRound()
{
    TestWindows windows;
    TForm1 *f = Form1;
    QTemporaryDir dir;
    // Six pairs, the header and the unpaired word make 4 + 12 + 1 = 17 lines, of which 16 are in
    // play.
    const QString path =
        WriteFile(dir, QStringLiteral("everyday.dat"),
                  QuestionFileBytes("毎日の単語"_sjis, 14, 15, NumberedPairs(6)) + "unpaired");

    // A round under way, as two rounds played and a third begun leave it: Japanese asked,
    // every question logged, 3 of 5 right, 7 seconds gone.
    LoadThroughDialog(
        WriteFile(dir, QStringLiteral("first.dat"), QuestionFileBytes("First", 12, 15, NumberedPairs(6))));
    // The direction has to be switched before a round begins, as BitBtn4 is disabled while one is
    // under way.
    QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    for (int round = 0; round < 2; ++round)
        PlayRound([](int, const QPair<QByteArray, QByteArray> &) { return QLatin1Char('o'); });
    f->N3->Action()->trigger();
    Start();
    // Questions 0 to 2 are answered right and 3 and 4 wrong, so the percentage is 3 * 100 / 5 =
    // 60. Five answers leave the round of ten unfinished.
    for (int question = 0; question < 5; ++question)
        Answer(question < 3);
    // Calling the handler directly counts seconds without waiting for them. Seven stays below this
    // file's limit of 15, so the question doesn't run out of time.
    for (int tick = 0; tick < 7; ++tick)
        f->Timer1Timer(nullptr);
    QCOMPARE(f->Session().Percent(), 60);
    QCOMPARE(f->Session().Ticks(), 7);
    // What a round's end leaves on screen and a question turns back: the load keeps the one
    // and resets the other.
    f->Label1->SetFontColor(clBlue);
    f->Label5->SetCaption("正解"_sjis);

    // The answer is arranged first because triggering the action opens the dialog and comes back
    // once it has closed. This test goes through the menu action, where others click BitBtn1.
    AnswerFileDialog(path);
    f->Load->Action()->trigger();

    QCOMPARE(windows.errors, QStringList());
    // The path as the system writes it: with backslashes on Windows.
    QCOMPARE(f->Session().QuestionFile(), QDir::toNativeSeparators(path));
    // Captions hold code page 932 bytes, so the path is converted before it is compared.
    QCOMPARE(f->Caption(), "Pelmar " + UnicodeToSjis(QDir::toNativeSeparators(path)));
    QVERIFY(!f->Timer1->Enabled());
    QCOMPARE(f->Session().Idle(), 1);
    QCOMPARE(f->Session().QuestionLine(), 4);
    QCOMPARE(f->Session().CorrectText(), QByteArray("0"));
    QCOMPARE(f->Session().AskedText(), QByteArray("0"));
    // The load also puts the menu choice back: N3, triggered before the round, loses its check
    // mark to N4, and the session's flag must agree with the menu.
    QCOMPARE(f->Session().WrongOnly(), 1);
    QVERIFY(f->N4->Checked());
    QVERIFY(!f->N3->Checked());
    QCOMPARE(f->Session().QuestionsPerRound(), 10);
    QCOMPARE(f->Session().CorrectCount(), 0);
    QCOMPARE(f->Session().AskedCount(), 0);
    QCOMPARE(f->Session().Ticks(), 0);
    QCOMPARE(f->Session().RoundsDone(), 0);
    QCOMPARE(f->Session().ActiveLines(), 16);
    QCOMPARE(f->Session().WordList().Count(), 17);
    QCOMPARE(f->Label1->Caption(), "毎日の単語"_sjis);
    QCOMPARE(f->Label2->Caption(), QByteArray("0/0"));
    QCOMPARE(f->Label3->Caption(), QByteArray("0 %"));
    QCOMPARE(f->Label4->Caption(), QByteArray("10"));
    QCOMPARE(f->Label5->Caption(), "判定"_sjis);
    QCOMPARE(f->Label6->Caption(), QByteArray("6"));
    QCOMPARE(f->Label7->Caption(), "毎日の単語"_sjis);
    QCOMPARE(f->Label8->Caption(), QByteArray("15"));
    QCOMPARE(f->titl->Caption(), "毎日の単語"_sjis);
    QCOMPARE(f->Session().TimeLimit(), 15);
    QCOMPARE(f->Session().BaseFontSize(), 14);
    // Base size 14 is within the range that sets the fonts: 14 + 6 = 20 points for the question
    // and 14 for the choices.
    QCOMPARE(f->Label1->FontSize(), 20);
    QCOMPARE(f->Btn4->FontSize(), 14);
    const QByteArray numbers[] = {"1", "2", "3", "4"};
    int k = 0;
    // Between rounds the choices carry their own numbers and can't be clicked, so no answer can
    // arrive before START has drawn a question.
    for (TButton *choice : f->Choices()) {
        QCOMPARE(choice->Caption(), numbers[k++]);
        QVERIFY(!choice->isEnabled());
    }
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("START"));
    QVERIFY(f->BitBtn3->isEnabled());
    QVERIFY(f->BitBtn4->isEnabled());
    QCOMPARE(f->focusWidget(), f->BitBtn3);

    // What a load leaves alone.
    QCOMPARE(f->Label9->Caption(), QByteArray("2"));
    // The session's percentage and Label3 part here: the label was set to "0 %" while the stored
    // figure keeps the last round's 60.
    QCOMPARE(f->Session().Percent(), 60);
    QCOMPARE(f->Session().Direction(), 1);
    QCOMPARE(f->Label1->FontColor(), clBlue);
}

void TestQuestionFile::dialogStartsInSamplesThenAtLastFile()
{
    TestWindows windows;
    QTemporaryDir dir;
    const QString path =
        WriteFile(dir, QStringLiteral("last.dat"), QuestionFileBytes("T", 12, 10, NumberedPairs(4)));
    // The record-file command shares the dialog and leaves it on its own filter.
    CancelNextDialog();
    Form1->N6->Action()->trigger();

    QString firstFolder, firstFilter;
    // A failed QVERIFY inside the lambda leaves the lambda alone, not the test. The folder and
    // filter are therefore carried out by reference and compared after the click, when the dialog
    // has closed.
    AnswerNextDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        firstFolder = dialog->directory().absolutePath();
        firstFilter = dialog->selectedNameFilter();
        // "fileNameEdit" is the object name inside Qt's own file dialog, so this lookup depends on
        // the dialog not being the platform's native one.
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(nameBox, path);
        QTest::keyClick(nameBox, Qt::Key_Return);
    });
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QCOMPARE(firstFolder, QDir(QStringLiteral(PELMAR_SAMPLES_DIR)).absolutePath());
    QCOMPARE(firstFilter, QStringLiteral("問題ﾌｧｲﾙ (*.dat)"));
    QCOMPARE(Form1->Session().QuestionFile(), QDir::toNativeSeparators(path));
    // Loading also moves the process's current directory to the file's folder, which affects any
    // relative path used afterwards.
    QCOMPARE(QDir::currentPath(), dir.path());

    QString secondFolder, secondName;
    CancelNextDialog();
    // Puts the shared dialog on the other filter once more, so the check below shows that the
    // question filter is set again at a later opening and not just at the first.
    Form1->N6->Action()->trigger();
    AnswerNextDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        secondFolder = dialog->directory().absolutePath();
        secondName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("問題ﾌｧｲﾙ (*.dat)"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QCOMPARE(secondFolder, dir.path());
    // The name box offers the bare file name; the folder is carried by the dialog's directory.
    QCOMPARE(secondName, QStringLiteral("last.dat"));
}

// Typed key by key, a folder's path names a shorter neighbour on the way ("t" on the way to
// "tango"); Enter opens the folder typed, and the file typed next is loaded from there.
void TestQuestionFile::typedFolderIsTheOneOpened()
{
    TestWindows windows;
    QTemporaryDir dir;
    // "t" has to exist as a real folder for the typed path to name it on the way to "tango".
    // "first" holds the file loaded beforehand, so the dialog opens somewhere other than the
    // folder wanted.
    for (const char *folder : {"first", "t", "tango"})
        QVERIFY(QDir(dir.path()).mkpath(QLatin1String(folder)));
    const QByteArray questions = QuestionFileBytes("T", 12, 10, NumberedPairs(4));
    LoadThroughDialog(WriteFile(dir, QStringLiteral("first/first.dat"), questions));
    const QString wanted = WriteFile(dir, QStringLiteral("tango/lesson.dat"), questions);
    AnswerNextDialog([&](QWidget *dialog) {
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameBox);
        QTRY_VERIFY(nameBox->hasFocus());
        // The first pass types a folder, and Enter must move into it with the dialog still open.
        // The second types a bare file name, which can be found only if the dialog is then in
        // "tango".
        for (const QString &part : {dir.filePath(QStringLiteral("tango")), QStringLiteral("lesson.dat")}) {
            QTest::keyClick(nameBox, Qt::Key_A, Qt::ControlModifier); // over the offered name
            // Sends one key event per character, so the box passes through each shorter path.
            // Setting the text in one step would never make it name "t".
            QTest::keyClicks(nameBox, part);
            // An open completion list would take the Enter key for itself, so it is closed first
            // and Return goes to the name box.
            if (QCompleter *completer = nameBox->completer(); completer && completer->popup()->isVisible())
                QTest::keyClick(completer->popup(), Qt::Key_Escape);
            QTest::keyClick(nameBox, Qt::Key_Return);
        }
    });
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QCOMPARE(windows.errors, QStringList());
    QCOMPARE(Form1->Session().QuestionFile(), QDir::toNativeSeparators(wanted));
}

void TestQuestionFile::failedLoadChangesNothing_data()
{
    QTest::addColumn<bool>("loadedBefore");
    QTest::addColumn<QByteArray>("bytes"); // empty name: the file is not there
    QTest::addColumn<QString>("message");
    const QString cannotOpen = QStringLiteral("ﾌｧｲﾙ %1 は開けません");
    const QString noHeader =
        QStringLiteral("ﾌｧｲﾙ %1 は問題ﾌｧｲﾙの形式ではありません (見出しの4行がありません)");
    QTest::newRow("typed name that is not there, after a load") << true << QByteArray() << cannotOpen;
    QTest::newRow("typed name that is not there, nothing loaded yet") << false << QByteArray() << cannotOpen;
    // QByteArray("") is empty but not null, so a file of zero length is written. The rows above
    // use a null array, for which no file is made.
    QTest::newRow("empty file") << true << QByteArray("") << noHeader;
    QTest::newRow("one line") << true << QByteArray("Title") << noHeader;
    // The last CR LF ends the third line and doesn't begin a fourth, so this is one line short of
    // a header.
    QTest::newRow("three lines") << true << QByteArray("Title\r\n12\r\n\r\n") << noHeader;
    QTest::newRow("three lines, nothing loaded yet") << false << QByteArray("Title\r\n12\r\nx") << noHeader;
}

void TestQuestionFile::failedLoadChangesNothing()
{
    QFETCH(bool, loadedBefore);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TestWindows windows;
    TForm1 *f = Form1;
    QTemporaryDir dir;
    QString good;
    // Without an earlier load, good stays empty, and the comparison with QuestionFile() further
    // down then expects that no file is named.
    if (loadedBefore) {
        good =
            WriteFile(dir, QStringLiteral("good.dat"), QuestionFileBytes("Good", 14, 20, NumberedPairs(5)));
        LoadThroughDialog(good);
        QCOMPARE(windows.errors, QStringList());
    }
    // These snapshots are taken before the failing load and compared after it. A load that wrote
    // the title, fonts or time limit before finding the header incomplete would show up here.
    const QByteArray caption = f->Caption();
    const QList<QByteArray> lines = Lines(f->Session().WordList());
    const QByteArray label1 = f->Label1->Caption(), label6 = f->Label6->Caption(),
                     label8 = f->Label8->Caption();
    const int activeLines = f->Session().ActiveLines(), timeLimit = f->Session().TimeLimit(),
              fontPixels = f->Label1->FontPixels();
    const bool startEnabled = f->BitBtn3->isEnabled();
    // The countdown running even with no round, which no action does: the load stops it anyway.
    f->Timer1->SetEnabled(true);

    const QString bad = bytes.isNull() ? dir.filePath(QStringLiteral("typo.dat"))
                                       : WriteFile(dir, QStringLiteral("bad.dat"), bytes);
    LoadThroughDialog(bad);

    // Comparing with a list of one also proves that the failure is reported once.
    QCOMPARE(windows.errors, QStringList{message.arg(QDir::toNativeSeparators(bad))});
    QVERIFY(!f->Timer1->Enabled());
    QCOMPARE(f->Session().QuestionFile(), QDir::toNativeSeparators(good));
    QCOMPARE(Lines(f->Session().WordList()), lines);
    QCOMPARE(f->Caption(), caption);
    QCOMPARE(f->Label1->Caption(), label1);
    QCOMPARE(f->Label6->Caption(), label6);
    QCOMPARE(f->Label8->Caption(), label8);
    QCOMPARE(f->Session().ActiveLines(), activeLines);
    QCOMPARE(f->Session().TimeLimit(), timeLimit);
    QCOMPARE(f->Label1->FontPixels(), fontPixels);
    // A failed load must not enable START when nothing has been loaded, nor disable it when a good
    // list is still in memory.
    QCOMPARE(f->BitBtn3->isEnabled(), startEnabled);
    QCOMPARE(f->BitBtn4->isEnabled(), startEnabled);
}

void TestQuestionFile::cancel_data()
{
    QTest::addColumn<bool>("loadedBefore");
    QTest::newRow("before any load: START and E <-> J stay disabled") << false;
    QTest::newRow("during a round: the round stands, START and E <-> J enabled") << true;
}

void TestQuestionFile::cancel()
{
    QFETCH(bool, loadedBefore);
    TestWindows windows;
    TForm1 *f = Form1;
    QTemporaryDir dir;
    if (loadedBefore) {
        // Twenty pairs make 44 lines and so a round of 10; three answers neither end the round nor
        // use up the pairs.
        LoadThroughDialog(
            WriteFile(dir, QStringLiteral("q.dat"), QuestionFileBytes("Q", 12, 10, NumberedPairs(20))));
        // The fourth question of a round on screen.
        QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
        // Which choice is right doesn't matter, because the test looks at the number of questions
        // asked and not at the score.
        for (int answered = 0; answered < 3; ++answered)
            QTest::mouseClick(f->Btn2, Qt::LeftButton);
        QCOMPARE(f->BitBtn3->Caption(), QByteArray("NEXT"));
        QVERIFY(!f->BitBtn4->isEnabled());
    }
    // Running before any load too, which no action does: the dialog stops it either way.
    f->Timer1->SetEnabled(true);
    const QList<QByteArray> lines = Lines(f->Session().WordList());
    const QByteArray label1 = f->Label1->Caption(), btn2 = f->Btn2->Caption(), start = f->BitBtn3->Caption();

    CancelNextDialog();
    QTest::mouseClick(f->BitBtn1, Qt::LeftButton);

    QCOMPARE(windows.errors, QStringList());
    QVERIFY(!f->Timer1->Enabled());
    QCOMPARE(Lines(f->Session().WordList()), lines);
    QCOMPARE(f->Label1->Caption(), label1);
    QCOMPARE(f->Btn2->Caption(), btn2);
    // The choices stay usable after the cancel, so the question on screen can still be answered,
    // and NEXT keeps its caption.
    QCOMPARE(f->Btn2->isEnabled(), loadedBefore);
    QCOMPARE(f->BitBtn3->Caption(), start);
    QCOMPARE(f->Session().AskedCount(), loadedBefore ? 3 : 0);
    QCOMPARE(f->BitBtn3->isEnabled(), loadedBefore);
    // This is the one button whose state changes in the loaded case: it was disabled during the
    // round and the cancelled dialog leaves it enabled.
    QCOMPARE(f->BitBtn4->isEnabled(), loadedBefore);
    // Focus is checked just for the loaded case, since a disabled START can't take it.
    if (loadedBefore)
        QCOMPARE(f->focusWidget(), f->BitBtn3);
}

void TestQuestionFile::samplesAreQuestionFiles()
{
    const QDir samples(QStringLiteral(PELMAR_SAMPLES_DIR));
    const QStringList names = samples.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    // With an empty list the loop below would check nothing and the test would pass, for instance
    // if the samples directory were wrong.
    QVERIFY2(names.size() >= 2, "fewer than two sample question files");
    for (const QString &name : names) {
        const QString path = samples.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.endsWith("\r\n"), qPrintable(name));
        // CR LF throughout: no lone CR, no lone LF.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\r'));
        QVERIFY(!SjisToUnicode(bytes).isEmpty());
        QVERIFY2(InvalidSjisPositions(bytes).isEmpty(),
                 qPrintable(name + QStringLiteral(" is not code page 932")));

        // Created inside the loop, so errors from one sample aren't counted against the next.
        TestWindows windows;
        LoadThroughDialog(path);
        QCOMPARE(windows.errors, QStringList());
        const int lineCount = Form1->Session().WordList().Count();
        QVERIFY2(lineCount % 2 == 0, qPrintable(name + QStringLiteral(" has an unpaired line")));
        // A sample needs at least 20 pairs after its header, which is 44 lines.
        QVERIFY(lineCount >= 4 + 2 * 20);
        // Starts after the header, where an empty line is allowed.
        for (int i = 4; i < lineCount; ++i)
            QVERIFY2(!Form1->Session().WordList().Strings(i).trimmed().isEmpty(),
                     qPrintable(QStringLiteral("%1: empty line %2").arg(name).arg(i)));
        // Outside 9 to 28 the fonts would stay as designed and the sample's size would have no
        // effect.
        QVERIFY(Form1->Session().BaseFontSize() >= 9 && Form1->Session().BaseFontSize() <= 28);
        // Stricter than the load, which takes a value above 60 as it is.
        QVERIFY(Form1->Session().TimeLimit() >= 5 && Form1->Session().TimeLimit() <= 60);
    }
}

void TestQuestionFile::ampersandsShownAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("R&D") << QStringLiteral("R&D");
    QTest::newRow("Q&A") << QStringLiteral("Q&A");
    QTest::newRow("rock & roll") << QStringLiteral("rock & roll");
    // The doubled mark is the telling case: in text with mnemonics processed, "&&" is drawn as a
    // single '&', so showing two takes four.
    QTest::newRow("&&") << QStringLiteral("&&");
    QTest::newRow("a trailing &") << QStringLiteral("salt &");
    QTest::newRow("a leading &") << QStringLiteral("&more");
}

// Words, meanings and titles come from the file: an '&' in them is text, not the mark of an
// access key. Each caption is drawn as Qt draws it (mnemonics processed for buttons and
// menus) and compared with the file's text drawn as it is.
void TestQuestionFile::ampersandsShownAsWritten()
{
    QFETCH(QString, text);
    TestWindows windows;
    QTemporaryDir dir;
    // The folder name puts an '&' into the path too, for the window title checked at the end.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("R&D")));
    const AnsiString bytes = UnicodeToSjis(text);
    QList<QPair<QByteArray, QByteArray>> pairs;
    // Four pairs are the fewest a draw accepts, and the numbers keep the captions apart.
    for (int i = 1; i <= 4; ++i)
        pairs.append({bytes + QByteArray::number(i), bytes + "の意味"_sjis + QByteArray::number(i)});
    const QString path =
        WriteFile(dir, QStringLiteral("R&D/amp.dat"), QuestionFileBytes(bytes, 14, 10, pairs));
    LoadThroughDialog(path);
    TForm1 *f = Form1;
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    QCOMPARE(windows.errors, QStringList());

    // Renders a caption to an image so that two texts can be compared by what the user sees. With
    // Qt::TextShowMnemonic an '&' marks the next letter, with 0 it is drawn literally: "R&&D" with
    // the flag and "R&D" without it give the same picture. The white fill is needed because a new
    // QImage has undefined contents.
    auto drawn = [](const QFont &font, const QString &caption, int flags) {
        QImage image(600, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter | flags, caption);
        return image;
    };
    // Labels without a buddy draw their text as it is.
    for (TLabel *label : {f->Label1, f->Label7}) {
        // startsWith fits both labels: Label1 shows a word with its number, such as "R&D1", and
        // Label7 the bare title.
        QVERIFY(label->text().startsWith(text));
        QCOMPARE(label->text(), SjisToUnicode(label->Caption()));
        QVERIFY(!label->buddy());
    }
    for (TButton *choice : f->Choices()) {
        const QString meaning = SjisToUnicode(choice->Caption());
        QVERIFY(meaning.startsWith(text + QStringLiteral("の意味")));
        QCOMPARE(drawn(choice->font(), choice->text(), Qt::TextShowMnemonic),
                 drawn(choice->font(), meaning, 0));
        // Equal pictures aren't enough, as a key could still be bound: an empty sequence shows
        // that no Alt shortcut would press the choice.
        QVERIFY(QKeySequence::mnemonic(choice->text()).isEmpty());
    }
    // The title is also a menu item, and menus process mnemonics as buttons do, so it gets the
    // same two checks with the menu bar's font.
    QAction *title = f->titl->Action();
    QCOMPARE(drawn(f->MainMenu1->font(), title->text(), Qt::TextShowMnemonic),
             drawn(f->MainMenu1->font(), text, 0));
    QVERIFY(QKeySequence::mnemonic(title->text()).isEmpty());
    QCOMPARE(f->windowTitle(), QStringLiteral("Pelmar ") + QDir::toNativeSeparators(path));
}

QTEST_MAIN(TestQuestionFile)
#include "tst_questionfile.moc"
