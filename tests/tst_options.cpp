// The options of one run: the command line read, the time options through the real countdown,
// the words handed to speech in both directions, the file named on the command line, and what
// the main window tells assistive technology (its events are checked by a real AT-SPI client,
// at_spi_client.py).

#include "verbs.h"

#include "CommandLine.h"
#include "LessonReview.h"
#include "Pelmart.h"
#include "Sound.h"
#include "Speech.h"
#include "Unit2.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTextToSpeech>

#include <climits>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandLine_data();
    void commandLine();
    void commandLineErrors_data();
    void commandLineErrors();
    void reviewOptions();
    void helpAndVersionOfTheProgram();
    void timeFactor_data();
    void timeFactor();
    void noTimeLimit();
    void spokenWords_data();
    void spokenWords();
    void speechEngines();
    void speechDaemonThatNeverAnswers();
    void fileOnTheCommandLine();
    void fileOnTheCommandLineThatCannotLoad_data();
    void fileOnTheCommandLineThatCannotLoad();
    void accessibleNames();
    void escapeClosesTheHelpWindow();

private:
    static void load(const QTemporaryDir &dir, int seconds, const RunOptions &options);
};

// The options go in before the file is loaded, because the tests read the countdown label straight
// after the load and expect the factor to be applied. A failed check in here leaves only this
// helper: the calling test is marked as failed but goes on.
void TestOptions::load(const QTemporaryDir &dir, int seconds, const RunOptions &options)
{
    Form1->SetRunOptions(options);
    const QString path = WriteFile(dir, QStringLiteral("questions.dat"),
                                   QuestionFileBytes("Clock", 12, seconds, NumberedPairs(20)));
    LoadThroughDialog(path);
    QCOMPARE(Form1->Session().QuestionFile(), path);
}

void TestOptions::commandLine_data()
{
    // The names of the other columns are used again by QTEST, which fetches the expected value by
    // name, so a renamed column must be renamed there too.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("speak");
    QTest::addColumn<int>("timeFactor");
    QTest::addColumn<bool>("noTimeLimit");
    QTest::addColumn<QString>("file");
    QTest::newRow("nothing: the run as always") << QStringList{} << false << 1 << false << QString();
    QTest::newRow("speak") << QStringList{"--speak"} << true << 1 << false << QString();
    QTest::newRow("time factor 3") << QStringList{"--time-factor", "3"} << false << 3 << false << QString();
    QTest::newRow("time factor 10 with =")
        << QStringList{"--time-factor=10"} << false << 10 << false << QString();
    QTest::newRow("no time limit") << QStringList{"--no-time-limit"} << false << 1 << true << QString();
    QTest::newRow("a file") << QStringList{"today.dat"} << false << 1 << false << "today.dat";
    // The file comes first, so options after it must still be read as options. Its full-width
    // letters and its space must arrive unchanged as one name.
    QTest::newRow("all of them, file first")
        << QStringList{"ｔｅｓｔ 日本.dat", "--no-time-limit", "--time-factor", "1", "--speak"} << true << 1
        << true << "ｔｅｓｔ 日本.dat";
    QTest::newRow("a file named like an option after --")
        << QStringList{"--", "--speak"} << false << 1 << false << "--speak";
}

void TestOptions::commandLine()
{
    QFETCH(QStringList, arguments);
    // The list starts with the program's name, as a real command line does, so the arguments
    // proper begin at index 1.
    const CommandLine read = ReadCommandLine(QStringList{"pelmartest"} + arguments);
    // An empty exitCode means that the run goes on; a value means that the program should end with
    // it.
    QVERIFY2(!read.exitCode, qPrintable(read.error));
    QTEST(read.options.speak, "speak");
    QTEST(read.options.timeFactor, "timeFactor");
    QTEST(read.options.noTimeLimit, "noTimeLimit");
    QTEST(read.file, "file");
}

void TestOptions::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The rejected value is quoted back as typed. An empty one, from "--time-factor=", therefore
    // ends the message with two quotes side by side, unlike an option with no value at all, which
    // gets a message of its own.
    const QString factor = QStringLiteral("--time-factor takes a whole number from 1 to 10, not '%1'");
    QTest::newRow("factor 0") << QStringList{"--time-factor", "0"} << factor.arg("0");
    QTest::newRow("factor 11") << QStringList{"--time-factor=11"} << factor.arg("11");
    QTest::newRow("factor negative") << QStringList{"--time-factor=-3"} << factor.arg("-3");
    QTest::newRow("factor not whole") << QStringList{"--time-factor", "2.5"} << factor.arg("2.5");
    QTest::newRow("factor a word") << QStringList{"--time-factor", "three"} << factor.arg("three");
    QTest::newRow("factor empty") << QStringList{"--time-factor="} << factor.arg("");
    QTest::newRow("factor without its value")
        << QStringList{"--time-factor"} << "Missing value after '--time-factor'.";
    QTest::newRow("two files") << QStringList{"a.dat", "b.dat"} << "one question file at most, not 2";
    QTest::newRow("unknown option") << QStringList{"--speek"} << "Unknown option 'speek'.";
    const QString noFile = QStringLiteral("a review names its lesson itself; give no FILE with it");
    // The word after --review is its lesson, so a.dat belongs to the option and only b.dat is left
    // over as a FILE.
    QTest::newRow("review and a file") << QStringList{"--review", "a.dat", "b.dat"} << noFile;
    QTest::newRow("daily review and a file") << QStringList{"--daily-review", "b.dat"} << noFile;
    QTest::newRow("both reviews") << QStringList{"--review", "a.dat", "--daily-review"}
                                  << "--review and --daily-review cannot go together";
    QTest::newRow("records without a review")
        << QStringList{"--records", "somewhere"} << "--records goes with --review or --daily-review";
}

// The review's options: the lesson, the remembered one, the folder of records.
void TestOptions::reviewOptions()
{
    // The lesson is the option's own value, and its space survives because the arguments are
    // already separate. Without --records the default folder must be filled in here, not left
    // empty.
    CommandLine read = ReadCommandLine({"pelmartest", "--review", "lesson 1.dat"});
    QVERIFY(!read.exitCode);
    QCOMPARE(read.review.lesson, "lesson 1.dat");
    QVERIFY(!read.review.daily);
    QCOMPARE(read.review.recordsFolder, DefaultRecordsFolder());
    QVERIFY(read.review.recordsFolder.endsWith("/pelmartest/records"));
    read = ReadCommandLine({"pelmartest", "--daily-review", "--records", "mine", "--no-time-limit"});
    QVERIFY(!read.exitCode);
    // The daily review carries no lesson name, so the flag with an empty lesson is what tells it
    // from --review. The options of an ordinary run stay usable beside it.
    QVERIFY(read.review.daily && read.review.lesson.isEmpty());
    QCOMPARE(read.review.recordsFolder, "mine");
    QVERIFY(read.options.noTimeLimit);
    QVERIFY(read.file.isEmpty());
}

void TestOptions::commandLineErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CommandLine read = ReadCommandLine(QStringList{"pelmartest"} + arguments);
    // With no exit code the comparison shows -1 against 2, so a command line accepted by mistake
    // fails with a readable message.
    QCOMPARE(read.exitCode.value_or(-1), 2);
    QCOMPARE(read.error, "pelmartest: " + message + "\nTry 'pelmartest --help' for more information.\n");
    // Errors travel in a field of their own, so the text meant for standard output must stay
    // empty.
    QVERIFY(read.output.isEmpty());
}

// Through the real program: Qt's own options still work beside ours, and nothing is shown.
void TestOptions::helpAndVersionOfTheProgram()
{
    // Returns the exit code, or -1 when the program does not finish within 30 seconds or crashes.
    // No check expects -1, so such a run cannot pass as a success or a refusal. After a timeout
    // the two buffers keep what they held before.
    const auto run = [](const QStringList &arguments, QByteArray *out, QByteArray *err) {
        QProcess program;
        // The platform option is consumed by Qt before the program's own options are read, and
        // lets the program run without a display.
        program.start(QStringLiteral(PELMARTEST_BINARY), QStringList{"-platform", "offscreen"} + arguments);
        if (!program.waitForFinished(30000))
            return -1;
        *out = program.readAllStandardOutput();
        *err = program.readAllStandardError();
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    };
    QByteArray out, err;
    QCOMPARE(run({"--help"}, &out, &err), 0);
    for (const char *option : {"--speak", "--time-factor <N>", "--no-time-limit", "[FILE]"})
        QVERIFY2(out.contains(option), option);
    QCOMPARE(run({"--version"}, &out, &err), 0);
    QCOMPARE(out, QByteArray("PelmarＴＥＳＴ 2.3\n"));
    // A refusal goes to standard error with code 2. The buffers are overwritten by each run, so
    // the version text from the run before cannot linger in out.
    QCOMPARE(run({"--time-factor", "20"}, &out, &err), 2);
    QVERIFY2(err.contains("pelmartest: --time-factor takes a whole number from 1 to 10, not '20'\n"),
             err.constData());
    QVERIFY(out.isEmpty());
}

void TestOptions::timeFactor_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("countsFrom");
    QTest::newRow("5 seconds, factor 1") << 5 << 1 << 5;
    QTest::newRow("5 seconds, factor 3") << 5 << 3 << 15;
    // The order of the steps shows here: 3 is first replaced by 10 and then multiplied, giving
    // 100. Multiplying first would give 30.
    QTest::newRow("below 5 means 10, then factor 10") << 3 << 10 << 100;
    // INT_MAX / 2 is 1073741823, and three times that is 3221225469, past the largest int,
    // 2147483647. The count must stop there and not wrap round to a negative number.
    QTest::newRow("a factor past the int range stops at its end") << INT_MAX / 2 << 3 << INT_MAX;
}

void TestOptions::timeFactor()
{
    QFETCH(int, seconds);
    QFETCH(int, factor);
    QFETCH(int, countsFrom);
    TestWindows windows;
    QTemporaryDir dir;
    load(dir, seconds, RunOptions{false, factor, false});
    TForm1 *f = Form1;
    // The full count is shown as soon as the file is loaded, and START must not take anything off
    // it.
    QCOMPARE(f->Label8->Caption(), QByteArray::number(countsFrom));
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    QCOMPARE(f->Label8->Caption(), QByteArray::number(countsFrom));
    // Leaves out the row that would need some two thousand million ticks; the count of 100 is
    // still played through.
    if (countsFrom > 100)
        return; // the count down itself is the same whatever the start
    // Makes countsFrom - 1 ticks: from 15 the loop runs 14 times and leaves 1 on the label, with
    // the question still open.
    for (int left = countsFrom - 1; left >= 1; --left)
        f->Timer1Timer(nullptr);
    QCOMPARE(f->Label8->Caption(), QByteArray("1"));
    QCOMPARE(f->Label5->Caption(), "判定"_sjis);
    QVERIFY(f->Btn1->isEnabled());
    // The tick that reaches zero gives the timeout verdict and leaves the question standing. The
    // tick after it ends that pause and brings the next question with a full count, and the
    // timed-out one is counted as asked.
    f->Timer1Timer(nullptr);
    QCOMPARE(f->Label5->Caption(), "時間切れ!!"_sjis);
    f->Timer1Timer(nullptr);
    QCOMPARE(f->Label8->Caption(), QByteArray::number(countsFrom));
    QCOMPARE(f->Session().AskedCount(), 1);
}

void TestOptions::noTimeLimit()
{
    TestWindows windows;
    QTemporaryDir dir;
    // A factor of 3 is given as well, to show that no time limit wins over it: the label shows
    // dashes, not 15.
    load(dir, 5, RunOptions{false, 3, true});
    TForm1 *f = Form1;
    QCOMPARE(f->Label8->Caption(), QByteArray("--"));
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    QCOMPARE(f->Label8->Caption(), QByteArray("--"));
    const AnsiString question = f->Label1->Caption();
    // Far more ticks than the 15 that 5 seconds with factor 3 would allow, so a countdown still
    // running unseen would show up as a timeout, a sound or a line in the log.
    for (int tick = 0; tick < 200; ++tick)
        f->Timer1Timer(nullptr);
    QCOMPARE(f->Label1->Caption(), question);
    QCOMPARE(f->Label5->Caption(), "判定"_sjis);
    QCOMPARE(f->Label8->Caption(), QByteArray("--"));
    QVERIFY(windows.sounds.isEmpty());
    QVERIFY(Form2->Memo1->Text().isEmpty());

    // The round itself goes on as always: an answer, a skip, the abort by the countdown.
    QTest::mouseClick(Choice(true), Qt::LeftButton);
    QCOMPARE(f->Label5->Caption(), "正 解 !!"_sjis);
    QCOMPARE(f->Session().AskedCount(), 1);
    QCOMPARE(f->Label8->Caption(), QByteArray("--"));
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    QCOMPARE(f->Label5->Caption(), "スキップ"_sjis);
    // A skipped question counts as asked, just as an answered one does.
    QCOMPARE(f->Session().AskedCount(), 2);
    Abort();
    QCOMPARE(f->Label1->Caption(), "  中 止"_sjis);
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("START"));
    QVERIFY(windows.errors.isEmpty());
}

// What is heard, in order with the sounds: E -> J reads each question as it comes up, J -> E the
// English answer once the answer is judged (a skip is not judged), after the verdict sound and
// after the fanfare of a round's end.
void TestOptions::spokenWords_data()
{
    QTest::addColumn<bool>("speak");
    QTest::addColumn<bool>("japaneseQuestions");
    QTest::newRow("English questions") << true << false;
    QTest::newRow("Japanese questions") << true << true;
    QTest::newRow("without --speak nothing") << false << false;
}

void TestOptions::spokenWords()
{
    QFETCH(bool, speak);
    QFETCH(bool, japaneseQuestions);
    TestWindows windows;
    QStringList heard;
    // Sounds and speech go into one list, so that their order relative to each other can be
    // checked.
    SetSoundObserver([&heard](const QString &name) { heard << name; });
    SetSpeechObserver([&heard](const QString &text) { heard << "say " + text; });
    QTemporaryDir dir;
    load(dir, 5, RunOptions{speak, 1, false});
    TForm1 *f = Form1;
    if (japaneseQuestions)
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    // Reads the pair on screen now. An answer may bring up the next question at once, so the word
    // must be kept before the click and not looked up after it.
    const auto english = [] { return SjisToUnicode(PairAsked().first); };
    QStringList expected;
    // Expects a reading only when English is asked. It takes the text from the label, so it has to
    // be called after the new question has come up.
    const auto question = [&] {
        if (speak && !japaneseQuestions)
            expected << "say " + SjisToUnicode(f->Label1->Caption());
    };
    // Expects the sound in either direction, and the English word after it only when the question
    // was Japanese.
    const auto judged = [&](const QString &sound, const QString &word) {
        expected << sound;
        if (speak && japaneseQuestions)
            expected << "say " + word;
    };

    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    question();
    QString word = english();
    QTest::mouseClick(Choice(true), Qt::LeftButton);
    judged("seikai.wav", word);
    question();
    // A wrong choice is followed by the right word, not by the one that was clicked, so the word
    // again comes from the pair asked.
    word = english();
    QTest::mouseClick(Choice(false), Qt::LeftButton);
    judged("gotou.wav", word);
    question();
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton); // a skip
    question();
    word = english();
    // Five ticks use up the five seconds. A timeout is judged like a wrong answer, with the same
    // sound and the word, and the next question is read only after one more tick.
    for (int tick = 0; tick < 5; ++tick)
        f->Timer1Timer(nullptr);
    judged("gotou.wav", word);
    f->Timer1Timer(nullptr);
    question();
    QCOMPARE(heard, expected);

    // A whole round right: its last answer brings the fanfare, and only then the word.
    for (int k = 0; k < 6; ++k)
        QTest::mouseClick(Choice(true), Qt::LeftButton);
    // One right, one wrong, one skipped and one timed out make four questions; the six right
    // answers above bring the round to ten and end it.
    QCOMPARE(f->Session().Idle(), 1);
    // Both lists start afresh, so the second round is compared by itself. The first was compared
    // before the six answers that closed it.
    heard.clear();
    expected.clear();
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    question();
    for (int k = 0; k < 10; ++k) {
        word = english();
        QTest::mouseClick(Choice(true), Qt::LeftButton);
        // No question follows the tenth answer, so nothing is read after it. In the Japanese
        // direction the last word waits until both sounds have been started.
        if (k == 9)
            expected << "seikai.wav"
                     << "Tada.wav"
                     << (speak && japaneseQuestions ? QStringList{"say " + word} : QStringList{});
        else {
            judged("seikai.wav", word);
            question();
        }
    }
    QCOMPARE(f->Label5->Caption(), "満点"_sjis);
    QCOMPARE(heard, expected);
    // The English words of the numbered pairs begin with "word", so anything else spoken would be
    // a meaning or a label, in either direction.
    if (speak)
        for (const QString &said : std::as_const(heard))
            if (said.startsWith("say "))
                QVERIFY2(said.startsWith("say word"), qPrintable(said));
    // The observer holds a reference to the local list, so it is removed before the list goes
    // away.
    SetSpeechObserver(nullptr);
}

// Whether the engines come up, as the window's thread is told; nullopt when it is never told.
static std::optional<bool> SpeechStarts(const QStringList &engines,
                                        std::chrono::milliseconds timeLimit = kSpeechTimeLimit)
{
    // The wait that follows runs the event loop, which lets the answer reach this thread. It lasts
    // five seconds longer than the limit, so a start that gives up exactly at its limit is still
    // heard: 1000 ms waits up to 6000.
    std::optional<bool> works;
    StartSpeech(
        engines, [&works](bool started) { works = started; }, timeLimit);
    (void)QTest::qWaitFor([&works] { return works.has_value(); }, int(timeLimit.count()) + 5000);
    return works;
}

// The real engines: speech-dispatcher where one answers, flite beside it; none working is one
// line on standard error, and the quiz still hands its words on without a sound.
void TestOptions::speechEngines()
{
    const QStringList installed = QTextToSpeech::availableEngines();
    if (installed.contains("flite")) {
        QCOMPARE(SpeechStarts({"flite"}), std::optional(true));
        QCOMPARE(SpeechEngine(), QStringLiteral("flite"));
        Speak("apple"); // returns at once; with no audio device the engine says so once
        // An engine that is not installed is passed over and the next in the list is tried; the
        // name reported is that of the one that came up.
        QCOMPARE(SpeechStarts(QStringList{"no such engine", "flite"}), std::optional(true));
        QCOMPARE(SpeechEngine(), QStringLiteral("flite"));
    } else {
        qInfo("the flite engine is not installed: only the run without an engine is checked");
    }

    // Announced before the call that causes it, since the message is matched as it arrives. The
    // test also fails if it never comes. Both engines stand in one message, in the order they were
    // tried.
    QTest::ignoreMessage(QtWarningMsg,
                         "pelmartest: no speech: no such engine is not installed; neither is this one is "
                         "not installed");
    QCOMPARE(SpeechStarts({"no such engine", "neither is this one"}), std::optional(false));
    QVERIFY(SpeechEngine().isEmpty());

    TestWindows windows;
    QStringList said;
    SetSpeechObserver([&said](const QString &text) { said << text; });
    QTemporaryDir dir;
    load(dir, 5, RunOptions{true, 1, false});
    QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
    QTest::mouseClick(Choice(true), Qt::LeftButton);
    // Two texts for one answer: the first question, and the one that came up after the right
    // answer. The engine's absence changes neither that nor the count of questions asked.
    QCOMPARE(said.size(), 2);
    QCOMPARE(Form1->Session().AskedCount(), 1);
    QVERIFY(windows.errors.isEmpty());
    SetSpeechObserver(nullptr);
    StopSpeech();
}

// A Speech Dispatcher socket that takes the connection and never answers: the start gives up
// at its time limit and the window's thread never waits on it.
void TestOptions::speechDaemonThatNeverAnswers()
{
    // Availability is asked first because the test is about an installed engine that gets no
    // answer; one that is not installed would fail at once with another message.
    if (!QTextToSpeech::availableEngines().contains("speechd"))
        QSKIP("the speechd engine of Qt TextToSpeech is not installed");
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("speechd.sock"));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The address starts as zeros and the copy leaves out the last byte, so the path always ends
    // with a zero.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    QVERIFY(::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    QVERIFY(::listen(listening, 8) == 0); // connections wait in the queue, never accepted
    // Set before the start, so that the engine's client connects to the silent socket and not to a
    // daemon that may be running on the machine.
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + path);

    QTest::ignoreMessage(QtWarningMsg, "pelmartest: no speech: no engine answered within 1 s");
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(SpeechStarts({"speechd"}, std::chrono::milliseconds(1000)), std::optional(false));
    // The limit is one second; the two more allow for a slow machine and still catch a start that
    // blocks this thread.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(SpeechEngine().isEmpty());
    Speak("apple"); // nothing to speak with, and no wait
    // The clock has run since before the start, so the same three seconds cover Speak as well.
    QVERIFY(clock.elapsed() < 3000);

    StopSpeech();
    // Taken back so that later speech in this process is not sent to a socket that no longer
    // exists.
    qunsetenv("SPEECHD_ADDRESS");
    ::close(listening); // the stuck start ends with its connection
}

void TestOptions::fileOnTheCommandLine()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("今日"));
    const QString path = WriteFile(dir, QStringLiteral("今日/today.dat"),
                                   QuestionFileBytes("Today", 12, 5, NumberedPairs(20)));
    const QString before = QDir::currentPath();
    // The relative name can be found only from this folder. The old one is restored before the
    // checks, so a failed check cannot leave later tests standing in a temporary folder that has
    // been deleted.
    QDir::setCurrent(dir.path());
    Form1->OpenAtStart(QStringLiteral("今日/today.dat"));
    const QString current = QDir::currentPath();
    QDir::setCurrent(before);

    QCOMPARE(Form1->Session().QuestionFile(), path);
    // Opening moves the current folder to the file's own, one level below the folder the name was
    // given from.
    QCOMPARE(current, QFileInfo(path).absolutePath());
    QCOMPARE(Form1->OpenDialog1->FileName, path);
    QCOMPARE(Form1->Label1->Caption(), QByteArray("Today"));
    QCOMPARE(Form1->Caption(), "Pelmar " + UnicodeToSjis(path));
    QVERIFY(Form1->BitBtn3->isEnabled());
    QVERIFY(Form1->BitBtn4->isEnabled());
    // The focus may arrive only through the event loop, so this is retried and not checked once.
    QTRY_VERIFY(Form1->BitBtn3->hasFocus());
    QVERIFY(windows.errors.isEmpty());
}

void TestOptions::fileOnTheCommandLineThatCannotLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "gone.dat" << QByteArray() << "ﾌｧｲﾙ %1 は開けません";
    // Two of the four heading lines are there, so the file opens but is refused for its form, with
    // a message unlike that of a file that cannot be opened.
    QTest::newRow("not a question file")
        << "short.dat" << QByteArray("title\r\n12\r\n")
        << "ﾌｧｲﾙ %1 は問題ﾌｧｲﾙの形式ではありません (見出しの4行がありません)";
}

void TestOptions::fileOnTheCommandLineThatCannotLoad()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    TestWindows windows;
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // The row "missing" passes a null array, which means that no file is written. An empty array
    // that is not null would make a file of no length, which is another case.
    if (!bytes.isNull())
        WriteFile(dir, name, bytes);
    const QString before = QDir::currentPath();
    // The failure has to come out as exactly one message in the list of errors, with the full path
    // in it.
    GuardEvent([&] { Form1->OpenAtStart(path); });
    QCOMPARE(windows.errors, QStringList{message.arg(path)});
    // A failed load must leave things as they were: same folder, no question file and START still
    // disabled.
    QCOMPARE(QDir::currentPath(), before);
    QVERIFY(Form1->Session().QuestionFile().isEmpty());
    QVERIFY(!Form1->BitBtn3->isEnabled());
}

void TestOptions::accessibleNames()
{
    TestWindows windows;
    QTemporaryDir dir;
    load(dir, 5, RunOptions{});
    TForm1 *f = Form1;
    const auto name = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    // Before a question there is nothing to choose, so the name is the bare number of the key.
    QCOMPARE(name(f->Btn2), QStringLiteral("2"));
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    const std::array<TButton *, 4> choices = f->Choices();
    // The index starts at 0 and the keys at 1, so the second choice is named "2: " followed by its
    // caption.
    for (size_t k = 0; k < 4; ++k)
        QCOMPARE(name(choices[k]),
                 QStringLiteral("%1: %2").arg(k + 1).arg(SjisToUnicode(choices[k]->Caption())));
    QVERIFY(name(f->Btn1).contains(QStringLiteral("意味")));
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(Choice(true));
    QCOMPARE(button->role(), QAccessible::Button);
    // Presses the button through the accessibility interface, as a screen reader does, with no
    // mouse or key. The verdict is waited for, since the press may finish through the event loop.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(f->Label5->Caption(), "正 解 !!"_sjis);

    QAccessibleInterface *countdown = QAccessible::queryAccessibleInterface(f->Label8);
    QCOMPARE(countdown->role(), QAccessible::ProgressBar);
    QCOMPARE(countdown->text(QAccessible::Name), QStringLiteral("残り時間"));
    // The right answer has already brought up the next question, so the value is back at its full
    // five seconds. One tick then lowers the value.
    QCOMPARE(countdown->valueInterface()->currentValue(), QVariant(5));
    QCOMPARE(countdown->valueInterface()->maximumValue(), QVariant(5));
    f->Timer1Timer(nullptr);
    QCOMPARE(countdown->valueInterface()->currentValue(), QVariant(4));
    // The name follows the verdict on show, while the description stays the same and says what the
    // label is for.
    QCOMPARE(name(f->Label5), QStringLiteral("正 解 !!"));
    QCOMPARE(QAccessible::queryAccessibleInterface(f->Label5)->text(QAccessible::Description),
             QStringLiteral("判定"));
    QCOMPARE(QAccessible::queryAccessibleInterface(f->Label2)->text(QAccessible::Description),
             QStringLiteral("正解数／回答数"));
    QCOMPARE(name(Form2->Memo1), QStringLiteral("答えの記録"));
    QCOMPARE(name(Form2->Edit1), QStringLiteral("名前"));
}

// The version window's Escape is checked with its other keys (tst_about).
void TestOptions::escapeClosesTheHelpWindow()
{
    TestWindows windows;
    Form1->Help1->Action()->trigger();
    QWidget *help = nullptr;
    // The help window is no member of Form1 to be read from here, so it is searched for by object
    // name; hidden windows of that name are passed over.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("HelpWindow") && window->isVisible())
            help = window;
    QVERIFY(help);
    // The window must be active before the key is sent, and closing is then waited for. Escape
    // must close this window alone and leave the main one open.
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_Escape);
    QTRY_VERIFY(!help->isVisible());
    QVERIFY(Form1->isVisible());
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
