// The keyboard: Enter presses the focused button, and the keys 1 to 4 answer with the matching
// choice exactly as a click on it does, while a question is on screen. A choice held down by
// the mouse or the space bar shows pressed on screen, and answers when let go.

#include "verbs.h"

#include "Pelmart.h"
#include "Random.h"
#include "Unit2.h"

#include <QApplication>
#include <QTest>

namespace {

// What a learner can see and hear after an action.
struct Observed
{
    // Observe fills this in a fixed order, five labels, then the four choices, then BitBtn3, and
    // the comparison goes by position.
    QList<AnsiString> captions;
    QList<bool> enabled;
    // Takes part in the comparison, while operator<< leaves it out of the printed text.
    QColor verdictColor;
    AnsiString log;
    QStringList sounds;
    // Compares all five fields, so a field added here joins every check in this file once Observe
    // fills it.
    bool operator==(const Observed &) const = default;
};

// Captions and log are Shift-JIS bytes, so they are turned into Unicode here for the text of a
// failed comparison to be readable.
QDebug operator<<(QDebug debug, const Observed &outcome)
{
    QStringList captions;
    for (const AnsiString &caption : outcome.captions)
        captions << SjisToUnicode(caption);
    return debug << captions << outcome.enabled << SjisToUnicode(outcome.log) << outcome.sounds;
}

// QCOMPARE finds this overload through the type of its arguments and releases the result with
// delete[], which is why the text is copied by qstrdup.
char *toString(const Observed &outcome)
{
    QString text;
    QDebug(&text) << outcome;
    return qstrdup(qPrintable(text));
}

// Counts from 1, as the keys do: Choice(1) is Btn1 at index 0. Zero is out of range here, so a row
// that means BitBtn3 by 0 must choose it before calling this.
TButton *Choice(int number)
{
    return QList<TButton *>{Form1->Btn1, Form1->Btn2, Form1->Btn3, Form1->Btn4}.at(number - 1);
}

// Only the sounds come from the argument; captions, states, colour and log are read from the
// global Form1 and Form2 at the moment of the call.
Observed Observe(const TestWindows &windows)
{
    TForm1 *f = Form1;
    Observed outcome;
    for (const TLabel *label : {f->Label1, f->Label2, f->Label3, f->Label5, f->Label7})
        outcome.captions << label->Caption();
    // The cast gives the list one element type. BitBtn3 belongs here because its caption changes
    // between START and NEXT as a round begins and ends.
    for (const TButton *button : {f->Btn1, f->Btn2, f->Btn3, f->Btn4, static_cast<TButton *>(f->BitBtn3)}) {
        outcome.captions << button->Caption();
        outcome.enabled << button->isEnabled();
    }
    outcome.verdictColor = f->Label5->FontColor();
    outcome.log = Form2->Memo1->Text();
    outcome.sounds = windows.sounds;
    return outcome;
}

// The key reaches the widget that has the focus, as the desktop delivers it.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // focusWidget() is null while no child has the focus; the key then goes to the form itself.
    QWidget *target = Form1->focusWidget() ? Form1->focusWidget() : Form1;
    QTest::keyClick(target, key, modifiers);
}

// Loaded, in the direction asked for, with the same draws every time.
void Prepare(const QTemporaryDir &dir, bool japaneseQuestion)
{
    // Twelve pairs, text size 12 and ten seconds a question. The ten seconds matter to the test
    // that lets a question time out by ten ticks.
    LoadThroughDialog(
        WriteFile(dir, QStringLiteral("keys.dat"), QuestionFileBytes("Keys", 12, 10, NumberedPairs(12))));
    if (japaneseQuestion)
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
    // Seeding comes last, so draws made while loading or changing the direction cannot shift those
    // of the round.
    SeedRandom(2024);
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void numberKeysAnswer_data();
    void numberKeysAnswer();
    void numberKeysIdleWithoutAQuestion_data();
    void numberKeysIdleWithoutAQuestion();
    void choiceHintsNameTheirKeys();
    void heldChoiceShowsPressed_data();
    void heldChoiceShowsPressed();
};

void TestKeyboard::enterPressesFocusedButton_data()
{
    // Key and modifiers travel as plain integers and are cast back to their Qt types where the key
    // is pressed.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("button"); // 0: START/NEXT, 1 to 4: a choice

    // The main key is Key_Return and the one on the keypad is Key_Enter with the keypad modifier.
    // They are different codes, so both need rows.
    const int keypad = int(Qt::KeypadModifier);
    QTest::newRow("Return on START starts a round") << int(Qt::Key_Return) << 0 << false << 0;
    QTest::newRow("keypad Enter on START starts a round") << int(Qt::Key_Enter) << keypad << false << 0;
    QTest::newRow("Return on a choice answers") << int(Qt::Key_Return) << 0 << true << 2;
    QTest::newRow("keypad Enter on a choice answers") << int(Qt::Key_Enter) << keypad << true << 4;
    QTest::newRow("Return on NEXT skips") << int(Qt::Key_Return) << 0 << true << 0;
}

// Each row is played twice from the same start, once with a click and once with the key;
// everything the learner sees and hears afterwards must be the same.
void TestKeyboard::enterPressesFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, started);
    QFETCH(int, button);

    Observed clicked, pressed;
    for (const bool byKey : {false, true}) {
        // Windows and folder are made anew in each pass, so the key pass inherits nothing from the
        // click pass.
        TestWindows windows;
        QTemporaryDir dir;
        Prepare(dir, false);
        if (started)
            QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        TButton *target = button == 0 ? static_cast<TButton *>(Form1->BitBtn3) : Choice(button);
        QVERIFY(target->isEnabled());
        // The click pass sets the focus too, although a click does not need it, so that both
        // passes differ only in the action itself.
        target->setFocus();
        const Observed before = Observe(windows);
        if (byKey)
            PressKey(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            QTest::mouseClick(target, Qt::LeftButton);
        (byKey ? pressed : clicked) = Observe(windows);
        // Without this check, a click and a key that both did nothing would compare equal and the
        // test would pass.
        QVERIFY((byKey ? pressed : clicked) != before);
    }
    QCOMPARE(pressed, clicked);
}

void TestKeyboard::numberKeysAnswer_data()
{
    QTest::addColumn<bool>("japaneseQuestion");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("modifiers");

    const int keypad = int(Qt::KeypadModifier);
    QTest::newRow("1, English question") << false << 1 << 0;
    QTest::newRow("keypad 2, English question") << false << 2 << keypad;
    QTest::newRow("3, English question") << false << 3 << 0;
    QTest::newRow("4, Japanese question") << true << 4 << 0;
    QTest::newRow("keypad 1, Japanese question") << true << 1 << keypad;
    QTest::newRow("keypad 3, Japanese question") << true << 3 << keypad;
}

// Two questions answered, so the key also drives the question drawn after the first.
void TestKeyboard::numberKeysAnswer()
{
    QFETCH(bool, japaneseQuestion);
    QFETCH(int, number);
    QFETCH(int, modifiers);

    Observed clicked, pressed;
    for (const bool byKey : {false, true}) {
        TestWindows windows;
        QTemporaryDir dir;
        Prepare(dir, japaneseQuestion);
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        // The chosen number is the same for both questions, whether right or wrong. The fixed seed
        // gives both passes the same questions and order of choices, so the verdicts can be
        // compared.
        for (int question = 0; question < 2; ++question) {
            // The digit keys have consecutive codes: Key_0 + 3 is Key_3. The keypad sends the same
            // code and differs only in the modifier.
            if (byKey)
                PressKey(Qt::Key(Qt::Key_0 + number), Qt::KeyboardModifiers(modifiers));
            else
                QTest::mouseClick(Choice(number), Qt::LeftButton);
        }
        (byKey ? pressed : clicked) = Observe(windows);
        // Proves that the answers were judged; two passes in which nothing happened would
        // otherwise match.
        QVERIFY(!windows.sounds.isEmpty());
    }
    QCOMPARE(pressed, clicked);
}

void TestKeyboard::numberKeysIdleWithoutAQuestion_data()
{
    QTest::addColumn<bool>("roundEnded");
    QTest::addColumn<bool>("timedOut");
    QTest::newRow("after a load") << false << false;
    QTest::newRow("after a round") << true << false;
    QTest::newRow("while a timed-out question pauses") << false << true;
}

void TestKeyboard::numberKeysIdleWithoutAQuestion()
{
    QFETCH(bool, roundEnded);
    QFETCH(bool, timedOut);
    TestWindows windows;
    QTemporaryDir dir;
    Prepare(dir, false);
    if (roundEnded) {
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        // Ten answers make a round, right or wrong, so always pressing Btn1 is enough. The caption
        // going back to START confirms that the round is over.
        for (int question = 0; question < 10; ++question)
            QTest::mouseClick(Form1->Btn1, Qt::LeftButton);
        QCOMPARE(Form1->BitBtn3->Caption(), QByteArray("START"));
    }
    if (timedOut) {
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        // Ten ticks use up the ten seconds of the file and stop in the pause that shows the
        // timeout. One tick more would bring up the next question, and the keys would rightly
        // answer again.
        for (int second = 0; second < 10; ++second)
            Form1->Timer1Timer(Form1->Timer1);
        QCOMPARE(Form1->Label5->Caption(), "時間切れ!!"_sjis);
    }
    // What the three situations have in common: the choices are disabled, so the number keys must
    // leave everything as it is.
    QVERIFY(!Form1->Btn1->isEnabled());

    const Observed before = Observe(windows);
    // Eight presses in all, each digit from the main row and from the keypad, with one comparison
    // after the last.
    for (int number = 1; number <= 4; ++number) {
        PressKey(Qt::Key(Qt::Key_0 + number));
        PressKey(Qt::Key(Qt::Key_0 + number), Qt::KeypadModifier);
    }
    QCOMPARE(Observe(windows), before);
}

void TestKeyboard::choiceHintsNameTheirKeys()
{
    TestWindows windows;
    for (int number = 1; number <= 4; ++number)
        QVERIFY2(Choice(number)->toolTip().contains(QString::number(number)),
                 qPrintable(Choice(number)->toolTip()));
}

void TestKeyboard::heldChoiceShowsPressed_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("mouse button") << false;
    QTest::newRow("space bar") << true;
}

void TestKeyboard::heldChoiceShowsPressed()
{
    QFETCH(bool, byKey);
    TestWindows windows;
    QTemporaryDir dir;
    Prepare(dir, false);
    QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
    TButton *choice = Choice(2);
    choice->setFocus();
    // Taken after the focus is set, so that a change in look caused by the focus is not mistaken
    // for the pressed state.
    const QImage idle = OnScreen(choice);
    const Observed before = Observe(windows);

    if (byKey)
        QTest::keyPress(choice, Qt::Key_Space);
    else
        QTest::mousePress(choice, Qt::LeftButton);
    // Going down must change the look of the button and nothing else: captions, log and sounds are
    // still those from before the press.
    QVERIFY(choice->isDown());
    QVERIFY(OnScreen(choice) != idle);
    QCOMPARE(Observe(windows), before);

    if (byKey)
        QTest::keyRelease(choice, Qt::Key_Space);
    else
        QTest::mouseRelease(choice, Qt::LeftButton);
    QVERIFY(!choice->isDown());
    // Letting go is what answers. The single sound below shows that press and release together
    // count as one answer, not two.
    QVERIFY(Observe(windows) != before);
    QCOMPARE(windows.sounds.size(), 1);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here at
// the end.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
