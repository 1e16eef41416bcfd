// The question draw: which lines a draw puts on screen, the score figures it refreshes, the
// random number it takes, the lists too short to draw from, and the reload when the pairs in
// play have run out.

#include "verbs.h"

#include "Pelmart.h"
#include "Random.h"

#include <QDir>
#include <QTest>

using Ints = QList<int>;

class TestQuestionDraw : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawOnScreen_data();
    void drawOnScreen();
    void scoreFigures_data();
    void scoreFigures();
    void lastPairOfPassTakesOneNumber();
    void unpairedLastLineNeverOffered_data();
    void unpairedLastLineNeverOffered();
    void fewerThanFourPairs_data();
    void fewerThanFourPairs();
    void exhaustedPassReloadsEveryPair();
    void exhaustedPassReloadFails();

private:
    static QString PrepareList(const QTemporaryDir &dir, const QByteArray &bytes);
    static QList<QByteArray> TextsOf(const Ints &lines);
};

namespace {
// Seeds the generator so that its number after the next `taken` ones, mod pairs, is draw;
// returns the number after it.
int SeedSoNextDrawIs(int pairs, int draw, int taken = 0)
{
    for (uint32_t seed = 0;; ++seed) {
        SeedRandom(seed);
        for (int skipped = 0; skipped < taken; ++skipped)
            NextRandom();
        if (NextRandom() % pairs == draw) {
            const int following = NextRandom();
            SeedRandom(seed);
            return following;
        }
    }
}

QList<QByteArray> ChoiceCaptions()
{
    return {Form1->Btn1->Caption(), Form1->Btn2->Caption(), Form1->Btn3->Caption(), Form1->Btn4->Caption()};
}

} // namespace

// Loads a question file through the open dialog, every whole pair in play. No bytes: nothing
// is loaded and the list stays empty, as at start-up.
QString TestQuestionDraw::PrepareList(const QTemporaryDir &dir, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    const QString path = WriteFile(dir, QStringLiteral("draw.dat"), bytes);
    LoadThroughDialog(path);
    return path;
}

QList<QByteArray> TestQuestionDraw::TextsOf(const Ints &lines)
{
    QList<QByteArray> texts;
    for (int line : lines)
        texts << Form1->Session().WordList().Strings(line);
    return texts;
}

void TestQuestionDraw::drawOnScreen_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("questionLine");
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<Ints>("choiceLines");
    QTest::addColumn<int>("answerLine");
    // Ten pairs: pair i is "word<i>" on line 4 + 2i and "意味<i>" on line 5 + 2i.
    QTest::newRow("English shown, draw 6")
        << 0 << 6 << 16 << QByteArray("word6") << Ints{21, 23, 17, 19} << 17;
    QTest::newRow("English shown, draw 7: first pair")
        << 0 << 7 << 4 << QByteArray("word0") << Ints{11, 5, 7, 9} << 5;
    QTest::newRow("Japanese shown, draw 5") << 1 << 5 << 14 << "意味5"_sjis << Ints{16, 18, 20, 14} << 14;
}

void TestQuestionDraw::drawOnScreen()
{
    QFETCH(int, direction);
    QFETCH(int, draw);
    QFETCH(int, questionLine);
    QFETCH(QByteArray, question);
    QFETCH(Ints, choiceLines);
    QFETCH(int, answerLine);
    TestWindows windows;
    QTemporaryDir dir;
    PrepareList(dir, QuestionFileBytes("T", 12, 10, NumberedPairs(10)));
    if (direction == 1)
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
    QCOMPARE(Form1->Session().Direction(), direction);
    // Blue as a round's end leaves it, without playing one.
    Form1->Label1->SetFontColor(clBlue);
    // START draws twice; the second draw is the one shown.
    const int following = SeedSoNextDrawIs(10, draw, 1);

    Start();

    QCOMPARE(windows.errors, QStringList());
    QCOMPARE(Form1->Session().ActivePairs(), 10);
    QCOMPARE(Form1->Session().PickIndex(), draw);
    QCOMPARE(Form1->Session().QuestionLine(), questionLine);
    QCOMPARE(Form1->Label1->Caption(), question);
    QCOMPARE(Form1->Label1->FontColor(), clBlack);
    QCOMPARE(ChoiceCaptions(), TextsOf(choiceLines));
    QCOMPARE(Form1->Session().AnswerLine(), answerLine);
    QCOMPARE(NextRandom(), following); // exactly two numbers taken
}

void TestQuestionDraw::scoreFigures_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QByteArray>("score");
    QTest::addColumn<QByteArray>("percentText");
    QTest::addColumn<int>("percent");
    QTest::newRow("3 of 5") << 3 << 5 << QByteArray("3/5") << QByteArray("60 %") << 60;
    QTest::newRow("2 of 3 truncates") << 2 << 3 << QByteArray("2/3") << QByteArray("66 %") << 66;
    QTest::newRow("7 of 7") << 7 << 7 << QByteArray("7/7") << QByteArray("100 %") << 100;
    QTest::newRow("none asked: the last round's percentage stays")
        << 0 << 0 << QByteArray("0/0") << QByteArray("0 %") << 50;
}

// The figures each draw refreshes, after answers in a round of 20; an earlier round, one
// right and then abandoned, left 50 %.
void TestQuestionDraw::scoreFigures()
{
    QFETCH(int, correct);
    QFETCH(int, asked);
    QFETCH(QByteArray, score);
    QFETCH(QByteArray, percentText);
    QFETCH(int, percent);
    TestWindows windows;
    QTemporaryDir dir;
    PrepareList(dir, QuestionFileBytes("T", 12, 10, NumberedPairs(21))); // 20 needs 45 lines
    Form1->N201->Action()->trigger();
    Start();
    Answer(true);
    Abort();
    QCOMPARE(Form1->Label3->Caption(), QByteArray("50 %"));

    Start();
    for (int question = 0; question < asked; ++question)
        Answer(question < correct);

    QCOMPARE(Form1->Session().CorrectText(), QByteArray::number(correct));
    QCOMPARE(Form1->Session().AskedText(), QByteArray::number(asked));
    QCOMPARE(Form1->Label2->Caption(), score);
    QCOMPARE(Form1->Label3->Caption(), percentText);
    QCOMPARE(Form1->Session().Percent(), percent);
    QCOMPARE(Form1->Label4->Caption(), QByteArray("20"));
}

// The pass down to its last pair: one pair in play, and the draw still takes one number.
void TestQuestionDraw::lastPairOfPassTakesOneNumber()
{
    TestWindows windows;
    QTemporaryDir dir;
    PrepareList(dir, QuestionFileBytes("T", 12, 10, NumberedPairs(5)));
    Start();
    for (int question = 0; question < 3; ++question)
        Answer(true);
    SeedRandom(1);
    Answer(true);

    QCOMPARE(Form1->Session().ActiveLines(), 6);
    QCOMPARE(Form1->Session().ActivePairs(), 1);
    QCOMPARE(Form1->Session().PickIndex(), 0);
    QCOMPARE(Form1->Session().QuestionLine(), 4);
    QCOMPARE(Form1->Label1->Caption(), Form1->Session().WordList().Strings(4));
    QCOMPARE(NextRandom(), 13854878);
}

void TestQuestionDraw::unpairedLastLineNeverOffered_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("draw");
    // Were the unpaired line in play, draw 1 would offer it (Japanese shown) or read past the
    // end of the list (English shown).
    QTest::newRow("draw 1, Japanese shown") << 1 << 1;
    QTest::newRow("draw 1, English shown") << 0 << 1;
    QTest::newRow("draw 0, Japanese shown") << 1 << 0;
    QTest::newRow("draw 3, English shown") << 0 << 3;
}

void TestQuestionDraw::unpairedLastLineNeverOffered()
{
    QFETCH(int, direction);
    QFETCH(int, draw);
    TestWindows windows;
    QTemporaryDir dir;
    // Four pairs, then the empty line that a double line end at the end of the file leaves.
    const QString path =
        WriteFile(dir, QStringLiteral("odd.dat"), QuestionFileBytes("T", 12, 10, NumberedPairs(4)) + "\r\n");
    LoadThroughDialog(path);
    QCOMPARE(Form1->Session().WordList().Count(), 13);
    if (direction == 1)
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
    QCOMPARE(Form1->Session().Direction(), direction);
    SeedSoNextDrawIs(4, draw, 1); // the second of START's two draws is the one shown

    Start();

    QCOMPARE(windows.errors, QStringList());
    QCOMPARE(Form1->Session().QuestionLine(), 4);
    QVERIFY(!ChoiceCaptions().contains(QByteArray()));
}

void TestQuestionDraw::fewerThanFourPairs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("activeLines");
    QTest::addColumn<int>("direction");
    QTest::newRow("three pairs") << QuestionFileBytes("T", 12, 10, NumberedPairs(3)) << 10 << 0;
    QTest::newRow("three pairs and an unpaired line, Japanese shown")
        << QuestionFileBytes("T", 12, 10, NumberedPairs(3)) + "odd" << 10 << 1;
    QTest::newRow("header only") << QuestionFileBytes("T", 12, 10, {}) << 4 << 0;
}

void TestQuestionDraw::fewerThanFourPairs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, activeLines);
    QFETCH(int, direction);
    TestWindows windows;
    QTemporaryDir dir;
    PrepareList(dir, bytes);
    TForm1 *f = Form1;
    if (direction == 1)
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    QCOMPARE(f->Session().Direction(), direction);
    // Captions no draw writes, to see that the refused draw writes none.
    f->Label1->SetCaption("before");
    f->Label2->SetCaption("1/1");
    for (TButton *choice : f->Choices())
        choice->SetCaption("old");
    SeedRandom(1);

    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);

    QCOMPARE(windows.errors, QStringList{QStringLiteral("問題が4組未満のため出題できません")});
    QCOMPARE(f->Label1->Caption(), QByteArray("before"));
    QCOMPARE(f->Label2->Caption(), QByteArray("1/1"));
    QCOMPARE(ChoiceCaptions(), (QList<QByteArray>{"old", "old", "old", "old"}));
    QCOMPARE(f->BitBtn3->Caption(), QByteArray("START"));
    QCOMPARE(f->Session().Idle(), 1);
    QCOMPARE(f->Session().QuestionLine(), 4);
    QCOMPARE(f->Session().AnswerLine(), 0);
    QCOMPARE(f->Session().Percent(), 0);
    QCOMPARE(f->Session().ActiveLines(), activeLines);
    QCOMPARE(NextRandom(), 346); // no number taken
}

// Six pairs in a round of ten, each answered right: the sixth answer runs the pass out, and
// the draw after it reads the file again.
void TestQuestionDraw::exhaustedPassReloadsEveryPair()
{
    TestWindows windows;
    QTemporaryDir dir;
    TForm1 *f = Form1;
    PrepareList(dir, QuestionFileBytes("T", 12, 10, NumberedPairs(6)) + "unpaired");
    Start();
    for (int question = 0; question < 5; ++question)
        Answer(true);
    const int following = SeedSoNextDrawIs(6, 1);

    Answer(true);

    QCOMPARE(windows.errors, QStringList());
    QCOMPARE(f->Session().WordList().Count(), 17);
    QCOMPARE(f->Session().WordList().Strings(4), QByteArray("word0"));
    QCOMPARE(f->Session().ActiveLines(), 16);
    QCOMPARE(f->Session().QuestionLine(), 6);
    QCOMPARE(f->Label1->Caption(), QByteArray("word1"));
    QCOMPARE(ChoiceCaptions(), TextsOf({9, 11, 13, 7}));
    QCOMPARE(f->Session().AnswerLine(), 7);
    QCOMPARE(f->Label2->Caption(), QByteArray("6/6"));
    QCOMPARE(f->Session().Percent(), 100);
    QCOMPARE(NextRandom(), following);
}

// As above with five pairs, the file gone before the last answer.
void TestQuestionDraw::exhaustedPassReloadFails()
{
    TestWindows windows;
    QTemporaryDir dir;
    TForm1 *f = Form1;
    const QString path = PrepareList(dir, QuestionFileBytes("T", 12, 10, NumberedPairs(5)));
    Start();
    const QByteArray firstAsked = f->Label1->Caption();
    for (int question = 0; question < 4; ++question)
        Answer(true);
    QVERIFY(QFile::remove(path));
    SeedSoNextDrawIs(5, 0);

    Answer(true);

    // Told once; the list in memory plays on, in the order asked, every pair back in play.
    QCOMPARE(windows.errors,
             QStringList{QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(QDir::toNativeSeparators(path))});
    QCOMPARE(f->Session().WordList().Count(), 14);
    QCOMPARE(f->Session().ActiveLines(), 14);
    QCOMPARE(f->Session().QuestionLine(), 4);
    QCOMPARE(f->Label1->Caption(), firstAsked);
    QCOMPARE(ChoiceCaptions(), TextsOf({5, 7, 9, 11}));
    QCOMPARE(f->Label2->Caption(), QByteArray("5/5"));
}

QTEST_MAIN(TestQuestionDraw)
#include "tst_questiondraw.moc"
