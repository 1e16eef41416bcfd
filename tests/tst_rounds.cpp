// Playing rounds through the real buttons: the round's start, each answer, skip, time-out and
// abort, the round's end with its grade, and the order the pairs come up across rounds.

#include "verbs.h"

#include "Pelmart.h"
#include "Random.h"
#include "Sound.h"
#include "Unit2.h"

#include <QSignalSpy>
#include <QAction>
#include <QDir>
#include <QTest>

// What brings the main window into the state a row names, from a fresh start.
using Reach = std::function<void(const QTemporaryDir &)>;
// Qt Test keeps column values in a QVariant, so the function type must be declared as a metatype
// before addColumn<Reach> and QFETCH(Reach, ...) can use it.
Q_DECLARE_METATYPE(Reach)

class TestRounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots as test functions. A slot whose name ends in _data is not a
    // test itself: it runs first and fills the table of rows for the slot of the same name without
    // the suffix, so the two names must stay in step.
    void roundOfTenThroughTheButtons();
    void grades_data();
    void grades();
    void roundOfOneMovesNoPair();
    void continueMark_data();
    void continueMark();
    void unpairedLastLineStaysLast();
    void roundLongerThanThePairs();
    void countdownTimesOut();
    void skipWithNext();
    void nextDuringTimeOutPause();
    void abortCountsTheQuestion();
    void countdownClickOutsideARound_data();
    void countdownClickOutsideARound();
    void judging_data();
    void judging();
    void logMode_data();
    void logMode();
    void soundOrder_data();
    void soundOrder();
    void startNeedsFourPairs_data();
    void startNeedsFourPairs();
    void timerPeriodRule();

private:
    // Puts the bytes in a file inside dir and opens it through the dialog. It returns a bool so
    // that the caller can wrap it in QVERIFY, because a QVERIFY inside a helper returns from the
    // helper alone and the test would run on.
    static bool load(const QTemporaryDir &dir, const QByteArray &bytes);
};

bool TestRounds::load(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = WriteFile(dir, QStringLiteral("questions.dat"), bytes);
    LoadThroughDialog(path);
    // A load counts as done when the window title shows the path and the button reads START. The
    // path is converted to native separators and Shift-JIS first, since the caption is compared
    // byte for byte.
    return Form1->Caption() == "Pelmar " + UnicodeToSjis(QDir::toNativeSeparators(path)) &&
           Form1->BitBtn3->Caption() == "START";
}

// Follows one full round of ten correct answers and checks labels, buttons, counters and list
// order together. Twenty pairs make 40 lines, and with the four header lines the word list has 44,
// which is where the positions below come from.
void TestRounds::roundOfTenThroughTheButtons()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Ten", 12, 10, NumberedPairs(20))));
    TForm1 *f = Form1;
    QCOMPARE(f->Session().QuestionsPerRound(), 10);

    Start();
    QCOMPARE(f->Session().Idle(), 0);
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("NEXT"));
    // BitBtn4 is locked for as long as the round runs, and the round's end has to unlock it again.
    QVERIFY(!f->BitBtn4->isEnabled());
    QCOMPARE(f->Label5->Caption(), "判定"_sjis);
    QCOMPARE(f->Label5->FontColor(), clBlue);
    QCOMPARE(f->Label2->Caption(), QByteArray("0/0"));
    QCOMPARE(f->Label8->Caption(), QByteArray("10"));
    QVERIFY(f->Timer1->Enabled());
    QCOMPARE(f->titl->Caption(), QByteArray("Ten"));

    Pairs asked;
    for (int question = 0; question < 10; ++question) {
        // QuestionLine() is an index into the word list: the question stands on that line and its
        // meaning on the next one.
        QCOMPARE(f->Label1->Caption(), f->Session().WordList().Strings(f->Session().QuestionLine()));
        // The pair is copied before the answer, because answering moves it within the list and
        // makes QuestionLine() point at the next question.
        asked.append({f->Session().WordList().Strings(f->Session().QuestionLine()),
                      f->Session().WordList().Strings(f->Session().QuestionLine() + 1)});
        Answer(true);
        // The footer names the pair just answered, although Label1 has already gone on to the next
        // question or the end text.
        QCOMPARE(f->Label7->Caption(), "PelmarTEST  " + asked.last().first + " / " + asked.last().second);
        // The tenth answer ends the round and takes another path, so its counters are checked
        // after the loop.
        if (question < 9) {
            QCOMPARE(f->Session().AskedCount(), question + 1);
            QCOMPARE(f->Label2->Caption(),
                     QByteArray::number(question + 1) + "/" + QByteArray::number(question + 1));
            // An answered pair leaves play by moving behind the active lines, which shortens the
            // active part by its two lines: 44 becomes 42 after the first answer and 26 after the
            // ninth.
            QCOMPARE(f->Session().ActiveLines(), 44 - 2 * (question + 1));
        }
    }

    QCOMPARE(f->Session().AskedCount(), 10);
    QCOMPARE(f->Session().CorrectCount(), 10);
    QCOMPARE(f->Label2->Caption(), QByteArray("10/10"));
    QCOMPARE(f->Label3->Caption(), QByteArray("100 %"));
    // Pairs are moved and not removed, so the total stays at 44 however many have been asked.
    QCOMPARE(f->Session().WordList().Count(), 44);
    // The first nine pairs asked stand at the end, oldest first; the tenth stays in play.
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(f->Session().WordList().Strings(26 + 2 * k), asked.at(k).first);
        QCOMPARE(f->Session().WordList().Strings(27 + 2 * k), asked.at(k).second);
    }
    // Nine moves of two lines take 44 down to 26. The tenth pair is not moved, or this would be
    // 24.
    QCOMPARE(f->Session().ActiveLines(), 26);

    QCOMPARE(f->Session().Idle(), 1);
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("START"));
    QVERIFY(f->BitBtn4->isEnabled());
    QVERIFY(!f->Timer1->Enabled());
    // The round's end both locks the choice buttons and empties their captions, so no text of the
    // last question is left on them.
    for (TButton *button : f->Choices()) {
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->Caption(), QByteArray());
    }
    QCOMPARE(f->Label1->FontColor(), clBlue);
    // Label9 counts finished rounds. An aborted round does not add to it, as
    // abortCountsTheQuestion checks.
    QCOMPARE(f->Label9->Caption(), QByteArray("1"));
    QVERIFY(Form2->isVisible());
    QVERIFY(windows.errors.isEmpty());
}

// The rows stand on both sides of the pass mark: 100 % is full marks with a fanfare, 90 % passes,
// 80 % gets no grade. Without a grade Label5 is not rewritten at the round's end and still shows
// the verdict on the last answer.
void TestRounds::grades_data()
{
    QTest::addColumn<int>("perRound");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QByteArray>("endText");
    QTest::addColumn<QByteArray>("verdict");
    QTest::addColumn<bool>("fanfare");
    // The wrong answers come first, so the last verdict is a correct one.
    QTest::newRow("10 of 10: full marks") << 10 << 0 << " 満点！！ 正解率：100 %"_sjis
                                          << "満点"_sjis << true;
    QTest::newRow("9 of 10: passed") << 10 << 1 << "  合格！！ 正解率：90 %"_sjis
                                     << "合格"_sjis << false;
    QTest::newRow("8 of 10: no grade, last verdict stays") << 10 << 2 << "  終了。正解率：80 %"_sjis
                                                           << "正 解 !!"_sjis << false;
    // Two right out of three is 200 / 3 in whole numbers, which gives 66 and not a rounded 67.
    QTest::newRow("2 of 3: truncated to 66") << 3 << 1 << "  終了。正解率：66 %"_sjis
                                             << "正 解 !!"_sjis << false;
}

// Plays a round with a set number of wrong answers, then checks the percentage, the end text, the
// verdict and whether the fanfare sounded before the result window opened.
void TestRounds::grades()
{
    QFETCH(int, perRound);
    QFETCH(int, wrong);
    QFETCH(QByteArray, endText);
    QFETCH(QByteArray, verdict);
    QFETCH(bool, fanfare);

    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Grades", 12, 10, NumberedPairs(20))));
    TForm1 *f = Form1;
    // No menu item asks for a round of 3, the length that shows the truncation.
    f->Session().SetQuestionsPerRound(perRound);
    // Starts as true so that the check below can pass only if the observer really ran during the
    // fanfare and found the result window still hidden.
    bool resultShownDuringFanfare = true;
    // This observer takes the place of the one that fills windows.sounds, so it has to append the
    // name itself for the checks on that list to work.
    SetSoundObserver([&](const QString &name) {
        windows.sounds << name;
        if (name == QStringLiteral("Tada.wav"))
            resultShownDuringFanfare = Form2->isVisible();
    });

    // Answer(question >= wrong) gives the wrong answers first: with wrong = 2, questions 0 and 1
    // are missed and questions 2 to 9 are right.
    Start();
    for (int question = 0; question < perRound; ++question)
        Answer(question >= wrong);

    QCOMPARE(f->Session().Percent(), (perRound - wrong) * 100 / perRound);
    QCOMPARE(f->Label1->Caption(), endText);
    QCOMPARE(f->Label5->Caption(), verdict);
    QCOMPARE(windows.sounds.contains(QStringLiteral("Tada.wav")), fanfare);
    if (fanfare) {
        // The fanfare has to be the last sound, after the one for the final answer.
        QCOMPARE(windows.sounds.last(), QStringLiteral("Tada.wav"));
        QVERIFY2(!resultShownDuringFanfare, "the result window opened before the fanfare ended");
    }
    QVERIFY(Form2->isVisible());
}

// The last question of a round leaves its pair where it is. In a round of one the first question
// is also the last, so the word list must come out line for line as it went in.
void TestRounds::roundOfOneMovesNoPair()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("One", 12, 10, NumberedPairs(8))));
    TForm1 *f = Form1;
    // No menu item asks for a round of one question.
    f->Session().SetQuestionsPerRound(1);
    // A copy of the whole list, since the count alone would not show a pair that had changed its
    // place.
    QList<QByteArray> before;
    for (int i = 0; i < f->Session().WordList().Count(); ++i)
        before << f->Session().WordList().Strings(i);

    Start();
    Answer(false);

    QCOMPARE(f->Session().Idle(), 1);
    QCOMPARE(f->Session().AskedCount(), 1);
    QCOMPARE(f->Label2->Caption(), QByteArray("0/1"));
    QCOMPARE(f->Label1->Caption(), "  終了。正解率：0 %"_sjis);
    // Eight pairs and the four header lines make 20, so nothing has left play.
    QCOMPARE(f->Session().ActiveLines(), 20);
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(f->Session().WordList().Strings(i), before.at(i));
    // A round of one question still counts as a finished round.
    QCOMPARE(f->Label9->Caption(), QByteArray("1"));
}

// Thirty pairs give 64 lines, and a round of ten takes nine pairs, or 18 lines, out of play. With
// the mark on, rounds start at 64, 46 and 28. The third leaves 10 lines, which is just three
// pairs, so the fourth round starts with 64 again.
void TestRounds::continueMark_data()
{
    QTest::addColumn<bool>("continued");
    QTest::addColumn<QList<int>>("activeAtStart");
    QTest::newRow("continue on: the pass goes on, then starts over") << true << QList<int>{64, 46, 28, 64};
    QTest::newRow("continue off: every pair back each round") << false << QList<int>{64, 64, 64, 64};
}

// Plays four rounds in a row and checks how many lines are in play at the start and end of each.
// With the mark on, it also checks that a pair already moved out of play does not come back before
// the pass is over.
void TestRounds::continueMark()
{
    QFETCH(bool, continued);
    QFETCH(QList<int>, activeAtStart);

    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Thirty", 12, 10, NumberedPairs(30))));
    TForm1 *f = Form1;
    // The mark is on from the start, so the row that wants it off has to toggle it once.
    if (!continued)
        f->tuzuki->Action()->trigger();
    QCOMPARE(f->tuzuki->Checked(), continued);

    QList<QByteArray> askedBefore; // English lines of the pairs asked in this pass so far
    for (int round = 0; round < activeAtStart.size(); ++round) {
        Start();
        QCOMPARE(f->Session().ActiveLines(), activeAtStart.at(round));
        for (int question = 0; question < 10; ++question) {
            // With 64 active lines a pass is just beginning and nothing has been asked in it, so
            // the comparison starts at the second question.
            if (continued && f->Session().ActiveLines() < 64)
                QVERIFY2(!askedBefore.contains(f->Label1->Caption()), "a pair came up twice in one pass");
            // The tenth pair of a round stays in play and may rightly come up again in the same
            // pass, so it is not recorded.
            if (question < 9)
                askedBefore << f->Label1->Caption();
            Answer(true);
        }
        QCOMPARE(f->Session().ActiveLines(), activeAtStart.at(round) - 18);
        // Round index 2 is the last of the pass. The record is emptied there, because from the
        // next START on every pair may come up again.
        if (!continued || round == 2)
            askedBefore.clear();
    }
    QCOMPARE(f->Session().WordList().Count(), 64);
    QCOMPARE(f->Label9->Caption(), QByteArray("4"));
}

// An odd last line has no meaning to go with it, so it must never be asked, and asked pairs must
// be placed in front of it. Otherwise a question would be joined to the wrong meaning from then
// on. The loop over the lines drops the first four bytes of both and compares the rest, which is
// alike within a pair.
void TestRounds::unpairedLastLineStaysLast()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Odd", 12, 10, NumberedPairs(12)) + "lonely"));
    TForm1 *f = Form1;
    // With the mark off the second round also starts with every pair in play. Left on, it would
    // start with 28 - 18 = 10 active lines, and the check in the loop would fail.
    f->tuzuki->Action()->trigger();
    QVERIFY(!f->tuzuki->Checked());
    QCOMPARE(f->Session().WordList().Count(), 29);
    // Four header lines and 24 pair lines are active. The odd line at index 28 is in the list but
    // lies just past the active part.
    QCOMPARE(f->Session().ActiveLines(), 28);

    for (int round = 0; round < 2; ++round) {
        Start();
        QCOMPARE(f->Session().ActiveLines(), 28);
        for (int question = 0; question < 10; ++question) {
            QVERIFY(f->Label1->Caption() != "lonely");
            Answer(true);
        }
        QCOMPARE(f->Session().WordList().Count(), 29);
        QCOMPARE(f->Session().WordList().Strings(28), QByteArray("lonely"));
        // The pairs before it are still whole pairs: an English line, then its meaning.
        for (int line = 4; line < 28; line += 2)
            QCOMPARE(f->Session().WordList().Strings(line + 1).mid(4),
                     f->Session().WordList().Strings(line).mid(4));
    }
    QVERIFY(windows.errors.isEmpty());
}

// Ten questions from six pairs cannot all be different, so pairs have to come back into play in
// the middle of the round. The round must still run its full length without an error and without
// showing a header line as a question.
void TestRounds::roundLongerThanThePairs()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Six", 12, 10, NumberedPairs(6))));
    TForm1 *f = Form1;
    QCOMPARE(f->Session().QuestionsPerRound(), 10);

    Start();
    for (int question = 0; question < 10; ++question) {
        QVERIFY(f->Label1->Caption().startsWith("word"));
        Answer(true);
    }
    QCOMPARE(f->Session().AskedCount(), 10);
    QCOMPARE(f->Label2->Caption(), QByteArray("10/10"));
    QCOMPARE(f->Session().Percent(), 100);
    QVERIFY(windows.errors.isEmpty());
}

// Calls the timer's handler directly, one call for each second of the countdown. Nine calls go
// from 10 down to 1, the tenth shows 0 and gives the time-out, and the eleventh brings the next
// question.
void TestRounds::countdownTimesOut()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Clock", 12, 10, NumberedPairs(20))));
    TForm1 *f = Form1;
    Start();
    // Question and meaning are noted now, because the eleventh tick replaces the caption and moves
    // the pair.
    const AnsiString question = f->Label1->Caption();
    const AnsiString correct = PairAsked().second;
    QCOMPARE(f->Label8->Caption(), QByteArray("10"));

    for (int left = 9; left >= 1; --left) {
        f->Timer1Timer(nullptr);
        QCOMPARE(f->Label8->Caption(), QByteArray::number(left));
        QVERIFY(f->Btn1->isEnabled());
    }
    QVERIFY(windows.sounds.isEmpty());

    f->Timer1Timer(nullptr);
    QCOMPARE(f->Label8->Caption(), QByteArray("0"));
    QCOMPARE(f->Label5->Caption(), "時間切れ!!"_sjis);
    QCOMPARE(f->Label5->FontColor(), clYellow);
    QCOMPARE(f->Session().LogLine(), "△ "_sjis + question + " / " + correct);
    QCOMPARE(Form2->Memo1->Text(), f->Session().LogLine() + "\r\n");
    QCOMPARE(f->Label7->Caption(), "PelmarTEST  " + question + " / " + correct);
    QCOMPARE(windows.sounds, QStringList{QStringLiteral("gotou.wav")});
    for (TButton *button : f->Choices())
        QVERIFY(!button->isEnabled());
    // The timer keeps running through the pause after a time-out, since its next tick is what
    // leads on to the next question.
    QVERIFY(f->Timer1->Enabled());
    // The question is not counted yet while the pause lasts. That happens together with the move
    // to the next one.
    QCOMPARE(f->Session().AskedCount(), 0);
    QCOMPARE(f->Label1->Caption(), question);

    f->Timer1Timer(nullptr);
    QCOMPARE(f->Label8->Caption(), QByteArray("10"));
    QCOMPARE(f->Session().AskedCount(), 1);
    QCOMPARE(f->Session().Ticks(), 0);
    // The pair now fills the last two of the 44 lines, indexes 42 and 43, just as an answered pair
    // does.
    QCOMPARE(f->Session().WordList().Strings(42), question);
    QCOMPARE(f->Session().WordList().Strings(43), correct);
    for (TButton *button : f->Choices())
        QVERIFY(button->isEnabled());
    QVERIFY(f->Timer1->Enabled());
    // The verdict stays on show with the new question. It is not put back to the text it had at
    // START.
    QCOMPARE(f->Label5->Caption(), "時間切れ!!"_sjis);
}

// NEXT during a running question counts it as asked but not correct, writes a line marked >>, and
// moves the pair out of play without a sound.
void TestRounds::skipWithNext()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Skip", 12, 10, NumberedPairs(20))));
    TForm1 *f = Form1;
    Start();
    Answer(false);
    const AnsiString wrongLine = f->Session().LogLine();
    const AnsiString question = f->Label1->Caption();
    const AnsiString correct = PairAsked().second;
    // Two ticks bring the countdown down to 8, so the checks for 0 ticks and a caption of 10 below
    // prove that the skip reset it.
    f->Timer1Timer(nullptr);
    f->Timer1Timer(nullptr);
    // The wrong answer has made its own sound, which must not be taken for one made by the skip.
    windows.sounds.clear();

    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);

    QCOMPARE(f->Session().LogLine(), ">> " + question + " / " + correct);
    QCOMPARE(Form2->Memo1->Text(), wrongLine + "\r\n" + f->Session().LogLine() + "\r\n");
    QCOMPARE(f->Label5->Caption(), "スキップ"_sjis);
    QCOMPARE(f->Label5->FontColor(), clPurple);
    QCOMPARE(f->Label7->Caption(), "PelmarTEST  " + question + " / " + correct);
    QVERIFY(windows.sounds.isEmpty());
    QCOMPARE(f->Session().AskedCount(), 2);
    QCOMPARE(f->Label2->Caption(), QByteArray("0/2"));
    QCOMPARE(f->Session().WordList().Strings(42), question);
    QCOMPARE(f->Session().WordList().Strings(43), correct);
    QCOMPARE(f->Session().Ticks(), 0);
    QCOMPARE(f->Label8->Caption(), QByteArray("10"));
    QVERIFY(f->Timer1->Enabled());
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("NEXT"));
}

// After a time-out the question is already logged and judged. NEXT in the pause must therefore
// only move on: a second log line or a change of verdict to a skip would report the same question
// twice.
void TestRounds::nextDuringTimeOutPause()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Pause", 12, 10, NumberedPairs(20))));
    TForm1 *f = Form1;
    Start();
    const AnsiString question = f->Label1->Caption();
    const AnsiString correct = PairAsked().second;
    for (int tick = 0; tick < 10; ++tick)
        f->Timer1Timer(nullptr);
    const AnsiString timedOut = "△ "_sjis + question + " / " + correct;
    QCOMPARE(f->Session().LogLine(), timedOut);

    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);

    QCOMPARE(Form2->Memo1->Text(), timedOut + "\r\n");
    QCOMPARE(f->Label5->Caption(), "時間切れ!!"_sjis);
    // The question is counted once, by the click. The tick further down must not count it again.
    QCOMPARE(f->Session().AskedCount(), 1);
    QCOMPARE(f->Session().WordList().Strings(42), question);
    QCOMPARE(f->Session().Ticks(), 0);
    QCOMPARE(f->Label8->Caption(), QByteArray("10"));
    for (TButton *button : f->Choices())
        QVERIFY(button->isEnabled());
    // The next tick counts the new question down, not the old one on.
    f->Timer1Timer(nullptr);
    QCOMPARE(f->Label8->Caption(), QByteArray("9"));
    QCOMPARE(f->Session().AskedCount(), 1);
}

// An abort counts the question on show as asked and not correct: one right, one wrong and one open
// give 1/3 and 33 %. It leaves the log, the verdict and the word list as they were.
void TestRounds::abortCountsTheQuestion()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Abort", 12, 10, NumberedPairs(20))));
    TForm1 *f = Form1;
    Start();
    Answer(true);
    Answer(false);
    // Log, footer and active lines are noted before the abort, so that each can be compared
    // unchanged afterwards.
    const AnsiString log = Form2->Memo1->Text();
    const AnsiString footer = f->Label7->Caption();
    const int active = f->Session().ActiveLines();
    windows.sounds.clear();

    Abort();

    QCOMPARE(f->Session().AskedCount(), 3);
    QCOMPARE(f->Label2->Caption(), QByteArray("1/3"));
    QCOMPARE(f->Label3->Caption(), QByteArray("33 %"));
    QCOMPARE(f->Label1->Caption(), "  中 止"_sjis);
    QCOMPARE(f->Label1->FontColor(), clBlue);
    for (TButton *button : f->Choices()) {
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->Caption(), QByteArray());
    }
    QCOMPARE(f->Session().Idle(), 1);
    QVERIFY(!f->Timer1->Enabled());
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("START"));
    QVERIFY(f->BitBtn4->isEnabled());
    // Nothing else: no line, verdict, footer, sound, round or result window.
    QCOMPARE(Form2->Memo1->Text(), log);
    QCOMPARE(f->Label5->Caption(), "ざんねん"_sjis);
    QCOMPARE(f->Label7->Caption(), footer);
    QCOMPARE(f->Label8->Caption(), QByteArray("10"));
    QVERIFY(windows.sounds.isEmpty());
    QCOMPARE(f->Label9->Caption(), QByteArray("0"));
    // The open question's pair keeps its place in play, although it has been added to the number
    // asked.
    QCOMPARE(f->Session().ActiveLines(), active);
    QVERIFY(!Form2->isVisible());

    // The next START begins a fresh round.
    Start();
    QCOMPARE(f->Session().AskedCount(), 0);
    QCOMPARE(f->Label2->Caption(), QByteArray("0/0"));
}

// The rows hold functions and not finished states, because this slot runs before the test itself.
// Each function is called later, inside the test, and drives the windows from there.
void TestRounds::countdownClickOutsideARound_data()
{
    QTest::addColumn<Reach>("reach");
    auto loadTwenty = [](const QTemporaryDir &dir) {
        QVERIFY(load(dir, QuestionFileBytes("Idle", 12, 10, NumberedPairs(20))));
    };
    QTest::newRow("before any question file") << Reach([](const QTemporaryDir &) {});
    QTest::newRow("after a load") << Reach(loadTwenty);
    QTest::newRow("after a round") << Reach([loadTwenty](const QTemporaryDir &dir) {
        loadTwenty(dir);
        Form1->N101->Action()->trigger();
        Start();
        for (int question = 0; question < 10; ++question)
            Answer(true);
        // Makes sure the ten answers really ended the round. If one were still running, the click
        // would abort it and the row would test something else.
        QCOMPARE(Form1->Session().Idle(), 1);
    });
    QTest::newRow("after an abort") << Reach([loadTwenty](const QTemporaryDir &dir) {
        loadTwenty(dir);
        Start();
        Answer(true);
        Abort();
    });
}

// With no round running, the click must not add a question, overwrite the caption with the abort
// text or work out the score again.
void TestRounds::countdownClickOutsideARound()
{
    QFETCH(Reach, reach);
    TestWindows windows;
    QTemporaryDir dir;
    TForm1 *f = Form1;
    reach(dir);
    // A failed QVERIFY inside a row's function returns from that function alone, so the failure
    // has to be asked for here to stop the test.
    if (QTest::currentTestFailed())
        return;
    const int asked = f->Session().AskedCount();
    const AnsiString question = f->Label1->Caption();
    const AnsiString score = f->Label2->Caption();
    const AnsiString percent = f->Label3->Caption();

    Abort();

    QCOMPARE(f->Session().AskedCount(), asked);
    QCOMPARE(f->Label1->Caption(), question);
    QCOMPARE(f->Label2->Caption(), score);
    QCOMPARE(f->Label3->Caption(), percent);
    QVERIFY(windows.errors.isEmpty());
}

// An answer is judged by the text on the button, not by which pair it came from: if two pairs
// share a meaning, either button is right. The comparison is exact, so "apple" does not match
// "Apple", nor "apple " with a trailing blank "apple".
void TestRounds::judging_data()
{
    QTest::addColumn<Pairs>("pairs");
    QTest::addColumn<QByteArray>("clicked");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<bool>("correct");
    const QByteArray ringo = "りんご"_sjis;
    const Pairs distinct{
        {"apple", ringo}, {"banana", "バナナ"_sjis}, {"cherry", "さくらんぼ"_sjis}, {"grape", "ぶどう"_sjis}};
    const Pairs twoRingo{
        {"apple", ringo}, {"pomme", ringo}, {"cherry", "さくらんぼ"_sjis}, {"grape", "ぶどう"_sjis}};
    QTest::newRow("the correct text") << distinct << ringo << 0 << true;
    QTest::newRow("another text") << distinct << "バナナ"_sjis << 0 << false;
    QTest::newRow("same text on two choices: the first") << twoRingo << ringo << 0 << true;
    QTest::newRow("same text on two choices: the second") << twoRingo << ringo << 1 << true;
    QTest::newRow("letter case differs")
        << Pairs{{"ringo", "Apple"}, {"x", "apple"}, {"y", "pear"}, {"z", "plum"}} << QByteArray("apple") << 0
        << false;
    QTest::newRow("trailing blank differs")
        << Pairs{{"ringo", "apple"}, {"x", "apple "}, {"y", "pear"}, {"z", "plum"}} << QByteArray("apple ")
        << 0 << false;
}

// Clicks the button that carries the row's text and checks the count, verdict, colour, log line
// and footer. The log must name the correct meaning, even when another was clicked.
void TestRounds::judging()
{
    QFETCH(Pairs, pairs);
    QFETCH(QByteArray, clicked);
    QFETCH(int, occurrence);
    QFETCH(bool, correct);

    TestWindows windows;
    QTemporaryDir dir;
    // Four pairs, all in play: the first pair is asked and all four are offered.
    QVERIFY(load(dir, QuestionFileBytes("Judge", 12, 10, pairs)));
    TForm1 *f = Form1;
    // Switches the log to every question. In the starting mode a correct answer writes no line,
    // and the check of the memo would fail for those rows.
    f->N3->Action()->trigger();
    QCOMPARE(f->Session().WrongOnly(), 0);
    Start();
    QCOMPARE(f->Session().QuestionLine(), 4);
    const AnsiString question = f->Label1->Caption();
    const AnsiString answerText = f->Session().WordList().Strings(f->Session().AnswerLine());
    TButton *target = nullptr;
    int seen = 0;
    // The count goes up only on buttons whose caption matches, so occurrence 1 picks the second
    // button with the same text, wherever the choices have been placed.
    for (TButton *button : f->Choices())
        if (button->Caption() == clicked && seen++ == occurrence)
            target = button;
    QVERIFY(target);

    QTest::mouseClick(target, Qt::LeftButton);

    QCOMPARE(f->Session().CorrectCount(), correct ? 1 : 0);
    QCOMPARE(f->Label5->Caption(), correct ? "正 解 !!"_sjis : "ざんねん"_sjis);
    QCOMPARE(f->Label5->FontColor(), correct ? clRed : clGreen);
    QCOMPARE(Form2->Memo1->Text(),
             (correct ? "○ "_sjis : "× "_sjis) + question + " / " + answerText + "\r\n");
    QCOMPARE(f->Label7->Caption(), "PelmarTEST  " + question + " / " + answerText);
    QCOMPARE(f->Session().AskedCount(), 1);
}

void TestRounds::logMode_data()
{
    QTest::addColumn<int>("wrongOnly");
    QTest::newRow("wrong answers only") << 1;
    QTest::newRow("every question") << 0;
}

// Gives one correct answer, one wrong answer, one time-out and one skip in a single round. The
// mode affects the correct answer alone, and the other three are logged either way, in the order
// they happened.
void TestRounds::logMode()
{
    QFETCH(int, wrongOnly);
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Log", 12, 10, NumberedPairs(20))));
    TForm1 *f = Form1;
    if (wrongOnly == 0)
        f->N3->Action()->trigger();
    QCOMPARE(f->Session().WrongOnly(), wrongOnly);
    Start();

    AnsiString expected;
    // Reads the pair at the moment of the call, so it has to be called before the step that leads
    // to the next question.
    auto shown = [] { return PairAsked().first + " / " + PairAsked().second; };

    AnsiString pair = shown();
    Answer(true);
    if (wrongOnly == 0)
        expected += "○ "_sjis + pair + "\r\n";

    pair = shown();
    Answer(false);
    expected += "× "_sjis + pair + "\r\n";

    pair = shown();
    // Eleven ticks, 0 to 10: ten run the clock out and the eleventh ends the pause, so the skip
    // that follows applies to a new question.
    for (int tick = 0; tick <= 10; ++tick)
        f->Timer1Timer(nullptr);
    expected += "△ "_sjis + pair + "\r\n";

    pair = shown();
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    expected += ">> " + pair + "\r\n";

    QCOMPARE(Form2->Memo1->Text(), expected);
    QCOMPARE(f->Session().CorrectCount(), 1);
}

// The order differs by outcome. A correct answer sets the verdict before its sound, while a wrong
// answer or a time-out plays the sound first, so Label5 still shows the text from START at that
// moment.
void TestRounds::soundOrder_data()
{
    QTest::addColumn<Action>("outcome");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QByteArray>("verdictDuringSound");
    QTest::newRow("correct: verdict, then sound")
        << Action([] { Answer(true); }) << QStringLiteral("seikai.wav") << "正 解 !!"_sjis;
    QTest::newRow("wrong: sound, then verdict")
        << Action([] { Answer(false); }) << QStringLiteral("gotou.wav") << "判定"_sjis;
    QTest::newRow("time-out: sound, then verdict") << Action([] {
        for (int tick = 0; tick < 10; ++tick)
            Form1->Timer1Timer(nullptr);
    }) << QStringLiteral("gotou.wav") << "判定"_sjis;
}

// The observer reads Label5 while the sound is being played. Looking at the label after the call
// would find the final verdict in every case and could not show the order.
void TestRounds::soundOrder()
{
    QFETCH(Action, outcome);
    QFETCH(QString, sound);
    QFETCH(QByteArray, verdictDuringSound);

    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Sound", 12, 10, NumberedPairs(20))));
    TForm1 *f = Form1;
    QList<QByteArray> verdicts;
    SetSoundObserver([&](const QString &name) {
        windows.sounds << name;
        verdicts << f->Label5->Caption();
    });
    Start();
    outcome();
    // Compares the whole list, so a second sound would fail the test as well as a wrong one.
    QCOMPARE(windows.sounds, QStringList{sound});
    QCOMPARE(verdicts, QList<QByteArray>{verdictDuringSound});
}

// Four choices need four pairs. Three pairs and an odd line have seven lines after the header,
// which still does not make a fourth pair.
void TestRounds::startNeedsFourPairs_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("header only") << QuestionFileBytes("Few", 12, 10, {});
    QTest::newRow("three pairs") << QuestionFileBytes("Few", 12, 10, NumberedPairs(3));
    QTest::newRow("three pairs and an unpaired line")
        << QuestionFileBytes("Few", 12, 10, NumberedPairs(3)) + "odd";
}

// START must refuse before it changes anything: the error is shown, and the buttons, timer, labels
// and word list stay as the load left them.
void TestRounds::startNeedsFourPairs()
{
    QFETCH(QByteArray, file);
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, file));
    TForm1 *f = Form1;
    // The colour is noted beforehand because a START that goes through turns this label blue.
    const QColor verdictColour = f->Label5->FontColor();
    const int lines = f->Session().WordList().Count();

    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);

    QCOMPARE(windows.errors, QStringList{QStringLiteral("問題が4組未満のため出題できません")});
    QCOMPARE(f->Session().Idle(), 1);
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("START"));
    QVERIFY(f->BitBtn4->isEnabled());
    for (TButton *button : f->Choices())
        QVERIFY(!button->isEnabled());
    QCOMPARE(f->Label5->FontColor(), verdictColour);
    QCOMPARE(f->Label5->Caption(), "判定"_sjis);
    QCOMPARE(f->Label1->Caption(), QByteArray("Few"));
    QVERIFY(!f->Timer1->Enabled());
    QCOMPARE(f->Session().WordList().Count(), lines);
}

// A skip leaves the countdown's period running; an answer stops it, so the next question
// gets a full second. Read from the timer's own remaining time, so that a slow machine
// cannot blur the two.
void TestRounds::timerPeriodRule()
{
    TestWindows windows;
    QTemporaryDir dir;
    QVERIFY(load(dir, QuestionFileBytes("Period", 12, 10, NumberedPairs(20))));
    TForm1 *f = Form1;
    QSignalSpy ticks(f->Timer1, &TTimer::Timer);

    Start();
    // Waits until at least half of the one-second period has gone, so that a restarted period can
    // be told from one that runs on. The lower bound keeps out a negative value.
    QTRY_VERIFY(f->Timer1->RemainingTime() >= 0 && f->Timer1->RemainingTime() <= 500);
    const int beforeSkip = f->Timer1->RemainingTime();
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    // A period that runs on can only have less time left than before, while a restart would bring
    // it back to about 1000.
    QVERIFY2(f->Timer1->RemainingTime() <= beforeSkip, "a skip restarted the countdown's period");
    // Forgets the ticks seen so far, so the wait ends with the first tick after the skip, the one
    // that takes the new question from 10 to 9.
    ticks.clear();
    QVERIFY(ticks.wait(2000));
    QCOMPARE(f->Label8->Caption(), QByteArray("9"));

    QTRY_VERIFY(f->Timer1->RemainingTime() >= 0 && f->Timer1->RemainingTime() <= 500);
    const int beforeAnswer = f->Timer1->RemainingTime();
    Answer(true);
    // At most 500 was left before the answer, so the limit is at most 800, and a fresh period of
    // about 1000 clears it. With 480 left, for example, more than 780 is needed.
    QVERIFY2(f->Timer1->RemainingTime() > beforeAnswer + 300,
             "an answer did not give the next question a fresh period");
}

// Supplies main() with the application object that the widgets need and runs the slots. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestRounds)
#include "tst_rounds.moc"
