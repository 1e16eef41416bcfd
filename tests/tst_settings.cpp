// The settings menu: the question count and its line limits, the direction toggle, the two
// font commands through the one font dialog, the log mode and continue marks, and help.

#include "verbs.h"

#include "DataFiles.h"
#include "Pelmart.h"
#include "Unit2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTextBrowser>

// Drives the settings through the menu items, buttons and dialogs a learner would use, then
// compares what the session holds with what the main form shows. Each test builds a TestWindows
// before it touches Form1, and several end by checking that its error list stayed empty. Question
// files are generated in a temporary folder and go in through the open dialog, so loading is
// exercised as well. A dialog's answer has to be queued before the command that opens that dialog
// is triggered, and the results are read once the trigger returns.
class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row.
    // Renaming one without the other breaks the pairing, and the QFETCH calls then find no
    // columns.
    void questionCount_data();
    void questionCount();
    void countLoweredDuringARound();
    void directionToggle_data();
    void directionToggle();
    void logModeMarks_data();
    void logModeMarks();
    void loadingResetsLogMode();
    void continueMark();
    void fontCommands_data();
    void fontCommands();
    void fontDialogReopensWithLastFont();
    void boldBoxFollowsARealBoldStyle_data();
    void boldBoxFollowsARealBoldStyle();
    void helpOpensContents();
    void helpFileMissing();

private:
    // Kept out of the slots section, because Qt Test would otherwise look at it as a test. It
    // reports a wrong line count through its result, so callers wrap it in QVERIFY.
    static bool load(const QTemporaryDir &dir, int lines);
};

// A question file of exactly `lines` lines (4 header lines, then word lines), loaded through
// the open dialog.
bool TestSettings::load(const QTemporaryDir &dir, int lines)
{
    // Integer division drops an odd line here: 45 lines give 41 / 2 = 20 pairs, and the step below
    // supplies the 45th line. The result only fits for 4 lines or more.
    QByteArray bytes = QuestionFileBytes("Count", 12, 10, NumberedPairs((lines - 4) / 2));
    if ((lines - 4) % 2 != 0)
        bytes += "unpaired\r\n";
    LoadThroughDialog(WriteFile(dir, QStringLiteral("questions.dat"), bytes));
    // Confirms that the word list keeps the header and any unpaired last line, since the limits
    // tested below are counted in lines of the whole file.
    return Form1->Session().WordList().Count() == lines;
}

// lines 0: nothing loaded. count -1: the item does nothing, the count and Label4 stay.
void TestSettings::questionCount_data()
{
    // The item column holds the menu item's object name, which the test looks up with findChild; a
    // misspelt name would give a null pointer there.
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("count");
    // Twenty questions need 4 + 2 * 20 = 44 lines, yet the item acts only from 45, one line more
    // than the pairs themselves take. The 50 item has the same edge at 104 and 105.
    QTest::newRow("20 with 44 lines does nothing") << "N201" << 44 << -1;
    QTest::newRow("20 with 45 lines") << "N201" << 45 << 20;
    QTest::newRow("50 with 104 lines does nothing") << "N301" << 104 << -1;
    QTest::newRow("50 with 105 lines") << "N301" << 105 << 50;
    QTest::newRow("10 with 150 lines") << "N101" << 150 << 10;
    QTest::newRow("20 with 150 lines") << "N201" << 150 << 20;
    QTest::newRow("50 with 150 lines") << "N301" << 150 << 50;
    // From 100 upwards a short file does not block the item: the count drops to the pairs there
    // are, (150 - 4) / 2 = 73.
    QTest::newRow("100 with 150 lines takes every pair") << "N401" << 150 << 73;
    QTest::newRow("150 with 150 lines takes every pair") << "N501" << 150 << 73;
    QTest::newRow("200 with 150 lines takes every pair") << "N2001" << 150 << 73;
    QTest::newRow("All with 150 lines") << "All1" << 150 << 73;
    // The last word has no partner, so 151 lines still give 147 / 2 = 73 questions.
    QTest::newRow("All with an unpaired last line") << "All1" << 151 << 73;
    QTest::newRow("100 with 205 lines") << "N401" << 205 << 100;
    // Exactly enough pairs, (304 - 4) / 2 = 150, so here the full count is reached without the
    // spare line that the 20 and 50 items ask for.
    QTest::newRow("150 with 304 lines through every pair") << "N501" << 304 << 150;
    QTest::newRow("150 with 305 lines") << "N501" << 305 << 150;
    QTest::newRow("200 with 404 lines through every pair") << "N2001" << 404 << 200;
    QTest::newRow("200 with 405 lines") << "N2001" << 405 << 200;
    QTest::newRow("All with the header only") << "All1" << 4 << -1;
    // One line past the header is enough for the item to act, but 1 / 2 rounds down to no pair, so
    // the count becomes 0. With the header alone, the row above, the old count stays.
    QTest::newRow("All with 5 lines takes no pair") << "All1" << 5 << 0;
    // The 10 item has no lower limit: it sets its count even with no file loaded, where the other
    // items leave it alone.
    QTest::newRow("10 with nothing loaded") << "N101" << 0 << 10;
    QTest::newRow("20 with nothing loaded does nothing") << "N201" << 0 << -1;
    QTest::newRow("50 with nothing loaded does nothing") << "N301" << 0 << -1;
    QTest::newRow("100 with nothing loaded does nothing") << "N401" << 0 << -1;
    QTest::newRow("All with nothing loaded does nothing") << "All1" << 0 << -1;
}

void TestSettings::questionCount()
{
    QFETCH(QString, item);
    QFETCH(int, lines);
    QFETCH(int, count);
    TestWindows windows;
    QTemporaryDir dir;
    if (lines > 0)
        QVERIFY(load(dir, lines));
    // Taken after loading, because the load may itself set the count; a row with -1 must see no
    // change from this point on.
    const int countBefore = Form1->Session().QuestionsPerRound();
    const AnsiString shownBefore = Form1->Label4->Caption();

    Form1->findChild<TMenuItem *>(item)->Action()->trigger();

    if (count < 0) {
        QCOMPARE(Form1->Session().QuestionsPerRound(), countBefore);
        QCOMPARE(Form1->Label4->Caption(), shownBefore);
    } else {
        QCOMPARE(Form1->Session().QuestionsPerRound(), count);
        QCOMPARE(Form1->Label4->Caption(), QByteArray::number(count));
    }
    QVERIFY(windows.errors.isEmpty());
}

// A round of 50 with 20 questions done: "10" shows at once and ends the round as soon as the
// question on screen is answered.
void TestSettings::countLoweredDuringARound()
{
    TestWindows windows;
    QTemporaryDir dir;
    // 60 pairs leave enough words for the full round of 50, so the round cannot end early for lack
    // of questions.
    QVERIFY(load(dir, 4 + 2 * 60));
    QCOMPARE(Form1->Session().QuestionsPerRound(), 50);
    QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
    for (int done = 0; done < 20; ++done)
        QTest::mouseClick(Form1->Btn1, Qt::LeftButton);
    QCOMPARE(Form1->Session().AskedCount(), 20);

    Form1->N101->Action()->trigger();
    QCOMPARE(Form1->Label4->Caption(), QByteArray("10"));
    // Twenty answers already exceed the new limit of 10, but the round is still running, with its
    // buttons enabled. The limit takes effect at the next answer, not at the menu click.
    QCOMPARE(Form1->Session().Idle(), 0);
    QVERIFY(Form1->Btn1->isEnabled());

    QTest::mouseClick(Form1->Btn1, Qt::LeftButton);
    QCOMPARE(Form1->Session().Idle(), 1);
    QCOMPARE(Form1->Session().RoundsDone(), 1);
    QCOMPARE(Form1->BitBtn3->Caption(), QByteArray("START"));
    QVERIFY(windows.errors.isEmpty());
}

void TestSettings::directionToggle_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("directionAfter");
    QTest::newRow("English question becomes Japanese") << 0 << 1 << 1;
    QTest::newRow("Japanese question becomes English") << 1 << 1 << 0;
    QTest::newRow("twice from English") << 0 << 2 << 0;
    QTest::newRow("twice from Japanese") << 1 << 2 << 1;
}

void TestSettings::directionToggle()
{
    QFETCH(int, direction);
    QFETCH(int, presses);
    QFETCH(int, directionAfter);
    TestWindows windows;
    QTemporaryDir dir;
    LoadThroughDialog(WriteFile(dir, QStringLiteral("questions.dat"),
                                QuestionFileBytes("Count", 14, 10, NumberedPairs(13))));
    TForm1 *f = Form1;
    // Ties the sizes expected below to the 14 in the file. Japanese text is shown at this base
    // size and English text at 20, so the two sizes swap places with each change of direction.
    QCOMPARE(f->Session().BaseFontSize(), 14);
    // A freshly loaded file starts in direction 0, so one press is enough to reach the Japanese
    // start; the check that follows confirms it.
    if (direction == 1)
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);
    QCOMPARE(f->Session().Direction(), direction);
    // Recorded after the starting direction is set, so that only the presses under test can alter
    // it.
    const QColor questionColour = f->Label1->FontColor();

    for (int i = 0; i < presses; ++i)
        QTest::mouseClick(f->BitBtn4, Qt::LeftButton);

    const bool englishQuestion = directionAfter == 0;
    QCOMPARE(f->Session().Direction(), directionAfter);
    QCOMPARE(f->Label1->FontSize(), englishQuestion ? 20 : 14);
    QCOMPARE(f->Label1->Caption(), QByteArray(englishQuestion ? " English" : " Japanese"));
    // The first choice button names the language of the answers, the opposite of the question
    // label, while the other three keep their numbers.
    QCOMPARE(f->Btn1->Caption(), QByteArray(englishQuestion ? "Japanese" : "English"));
    QCOMPARE(f->Btn2->Caption(), QByteArray("2"));
    QCOMPARE(f->Btn3->Caption(), QByteArray("3"));
    QCOMPARE(f->Btn4->Caption(), QByteArray("4"));
    for (TButton *choice : f->Choices())
        QCOMPARE(choice->FontSize(), englishQuestion ? 14 : 20);
    QCOMPARE(f->Label1->FontColor(), questionColour);
    // The list still has 4 + 2 * 13 = 30 lines: changing direction neither drops nor adds words.
    QCOMPARE(f->Session().WordList().Count(), 30);
}

void TestSettings::logModeMarks_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("wrongOnly");
    QTest::newRow("誤答記録 while in effect") << QStringList{"N4"} << 1;
    QTest::newRow("全問記録") << QStringList{"N3"} << 0;
    // Triggering a checkable action a second time can clear its mark. This row makes sure that
    // choosing the mode already in effect leaves both mark and mode as they were.
    QTest::newRow("全問記録 while in effect") << QStringList{"N3", "N3"} << 0;
    QTest::newRow("全問記録 then 誤答記録") << QStringList{"N3", "N4"} << 1;
    QTest::newRow("誤答記録 while in effect, twice") << QStringList{"N4", "N4"} << 1;
}

// The marks always show the mode, whatever Qt would do to a checkable item on a click.
void TestSettings::logModeMarks()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, wrongOnly);
    TestWindows windows;
    for (const QString &name : clicks) {
        Form1->findChild<TMenuItem *>(name)->Action()->trigger();
        // Checked after every click, not just the last, so a mark that is wrong only for a moment
        // in between also fails.
        QCOMPARE(Form1->N3->Checked(), Form1->Session().WrongOnly() == 0);
        QCOMPARE(Form1->N4->Checked(), Form1->Session().WrongOnly() == 1);
    }
    QCOMPARE(Form1->Session().WrongOnly(), wrongOnly);
}

void TestSettings::loadingResetsLogMode()
{
    TestWindows windows;
    QTemporaryDir dir;
    // Moves away from the mode that loading is expected to set; otherwise the value 1 afterwards
    // would prove nothing.
    Form1->N3->Action()->trigger();
    QCOMPARE(Form1->Session().WrongOnly(), 0);
    QVERIFY(load(dir, 30));
    QCOMPARE(Form1->Session().WrongOnly(), 1);
    QVERIFY(Form1->N4->Checked());
    QVERIFY(!Form1->N3->Checked());
}

void TestSettings::continueMark()
{
    TestWindows windows;
    QVERIFY(Form1->tuzuki->Checked());
    Form1->tuzuki->Action()->trigger();
    QVERIFY(!Form1->tuzuki->Checked());
    Form1->tuzuki->Action()->trigger();
    QVERIFY(Form1->tuzuki->Checked());
}

namespace {

// Picks a size, a style and a colour in the open font dialog and presses Enter, as a person
// would; or presses Escape.
void AnswerFontDialog(bool accept)
{
    // The handler runs later, when the dialog is open, so accept is captured by value. A QVERIFY
    // that fails inside it returns from the handler only, not from the test that queued it.
    AnswerNextDialog([accept](QWidget *dialog) {
        QVERIFY(qobject_cast<QFontDialog *>(dialog));
        if (!accept) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        // The size box is recognised by its integer validator, which sets it apart from the
        // dialog's other line edits.
        QLineEdit *sizeBox = nullptr;
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            if (qobject_cast<const QIntValidator *>(edit->validator()))
                sizeBox = edit;
        QVERIFY(sizeBox);
        // Without the selection the typed digits would be added to the size already there instead
        // of replacing it.
        sizeBox->selectAll();
        QTest::keyClicks(sizeBox, QStringLiteral("22"));

        // Bold as Windows offers it for every face, whether or not the face has a bold style.
        auto *bold = dialog->findChild<QCheckBox *>(QStringLiteral("boldCheck"));
        QVERIFY(bold);
        // On the box itself: a check box takes clicks on its box and its text only.
        QTest::mouseClick(bold, Qt::LeftButton, {}, QPoint(6, bold->height() / 2));
        QVERIFY(bold->isChecked());

        auto *colours = dialog->findChild<QComboBox *>(QStringLiteral("colorCombo"));
        QVERIFY(colours);
        colours->setCurrentIndex(colours->findText(QStringLiteral("紫")));
        QTest::keyClick(sizeBox, Qt::Key_Return);
    });
}

// The dialog sizes only a face the font list holds: the test platform's list on Windows
// (offscreen, which reads only Qt's own font folder) holds none.
bool DialogListsTheFace()
{
    // QFontInfo gives the family actually used, which may be a substitute for the one the font
    // asks for.
    const QString face = QFontInfo(Form1->FontDialog1->Font.font).family();
    return !face.isEmpty() && QFontDatabase::families().contains(face);
}

// Matches the picks made in AnswerFontDialog: 22 points, bold and 紫. A change to one needs the
// same change in the other.
bool IsChosenFont(const TFont &font)
{
    return font.font.pointSize() == 22 && font.font.bold() && font.color == clPurple;
}

} // namespace

void TestSettings::fontCommands_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("questionChanges");
    QTest::addColumn<bool>("choicesChange");
    QTest::newRow("question font chosen") << "N1" << true << true << false;
    QTest::newRow("choice font chosen") << "N2" << true << false << true;
    QTest::newRow("question font cancelled") << "N1" << false << false << false;
    QTest::newRow("choice font cancelled") << "N2" << false << false << false;
}

void TestSettings::fontCommands()
{
    QFETCH(QString, item);
    QFETCH(bool, accept);
    QFETCH(bool, questionChanges);
    QFETCH(bool, choicesChange);
    TestWindows windows;
    TForm1 *f = Form1;
    const TFont questionBefore = f->Label1->Font();
    // The first button stands for all four: each choice is later compared with this one font.
    const TFont choiceBefore = f->Btn1->Font();
    // Cancelled rows size nothing, so they run even where the face is not listed.
    if (accept && !DialogListsTheFace())
        QSKIP("the font list here does not hold the face the dialog would size");

    AnswerFontDialog(accept);
    f->findChild<TMenuItem *>(item)->Action()->trigger();

    QVERIFY(questionChanges ? IsChosenFont(f->Label1->Font()) : f->Label1->Font() == questionBefore);
    for (TButton *choice : f->Choices())
        QVERIFY(choicesChange ? IsChosenFont(choice->Font()) : choice->Font() == choiceBefore);
    QVERIFY(windows.errors.isEmpty());
}

// The first time with its own font; afterwards with the font last chosen in either command.
void TestSettings::fontDialogReopensWithLastFont()
{
    TestWindows windows;
    const TFont initial = Form1->FontDialog1->Font;
    QCOMPARE(initial.font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
    // The starting font is sized in pixels; for a font sized in points pixelSize() would be -1.
    // Once chosen in the dialog, the font is checked in points instead.
    QCOMPARE(initial.font.pixelSize(), 12);
    QVERIFY(!initial.font.bold());
    QCOMPARE(initial.color, QGuiApplication::palette().color(QPalette::WindowText));
    // Placed after the checks of the starting font, so those still run where the rest is skipped.
    if (!DialogListsTheFace())
        QSKIP("the font list here does not hold the face the dialog would size");

    AnswerFontDialog(true);
    Form1->N1->Action()->trigger();

    // Filled by reference while the dialog is open, and compared only after the N2 command has
    // returned.
    QFont offered;
    QColor colourOffered;
    AnswerNextDialog([&](QWidget *dialog) {
        offered = qobject_cast<QFontDialog *>(dialog)->currentFont();
        colourOffered =
            dialog->findChild<QComboBox *>(QStringLiteral("colorCombo"))->currentData().value<QColor>();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The font was chosen through N1 and is looked for through N2, which shows that both commands
    // share one remembered font.
    Form1->N2->Action()->trigger();
    QCOMPARE(offered.pointSize(), 22);
    QVERIFY(offered.bold());
    QCOMPARE(colourOffered, clPurple);
}

void TestSettings::boldBoxFollowsARealBoldStyle_data()
{
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<bool>("bold");
    QTest::newRow("the bold style ticks the box") << QStringList{QStringLiteral("Bold")} << true;
    QTest::newRow("the regular style after it clears the box")
        << QStringList{QStringLiteral("Bold"), QStringLiteral("Regular")} << false;
}

// In a face that has a bold style of its own, the style list and the bold box agree.
void TestSettings::boldBoxFollowsARealBoldStyle()
{
    QFETCH(QStringList, picked);
    QFETCH(bool, bold);
    const QString face = QStringLiteral("Noto Sans CJK JP");
    if (!QFontDatabase::styles(face).contains(QStringLiteral("Bold")))
        QSKIP("Noto Sans CJK JP with its bold style is not installed");
    TestWindows windows;
    // Starts as the opposite of the expected value, so the test cannot pass if the handler never
    // reaches the box.
    bool boxTicked = !bold;
    AnswerNextDialog([&](QWidget *dialog) {
        // The dialog's lists are told apart by position alone: families first, then styles.
        const QList<QListView *> lists = dialog->findChildren<QListView *>();
        QVERIFY(lists.size() >= 2);
        const auto pick = [](QListView *list, const QString &text) {
            const QModelIndexList found =
                list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
            QVERIFY2(!found.isEmpty(), qPrintable(text));
            list->setCurrentIndex(found.constFirst());
        };
        // The face goes first, because choosing a family refills the style list.
        pick(lists.at(0), face);
        // Styles are picked in order, so the second row ticks the box with Bold before Regular has
        // to clear it.
        for (const QString &style : picked)
            pick(lists.at(1), style);
        boxTicked = dialog->findChild<QCheckBox *>(QStringLiteral("boldCheck"))->isChecked();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    Form1->N1->Action()->trigger();
    QCOMPARE(boxTicked, bold);
    QCOMPARE(Form1->Label1->FontBold(), bold);
    // Compares the family really in use, so a silent substitute for the face would be noticed.
    QCOMPARE(QFontInfo(Form1->Label1->font()).family(), face);
}

namespace {

// Searches the application's top-level windows by object name. The result is null when there is no
// such window or it is not a text browser, so callers check it before use.
QTextBrowser *HelpWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("HelpWindow"))
            return qobject_cast<QTextBrowser *>(window);
    return nullptr;
}

} // namespace

void TestSettings::helpOpensContents()
{
    TestWindows windows;
    Form1->Help1->Action()->trigger();
    QCOMPARE(Application->HelpFile, QStringLiteral("Pelmarh.hlp"));
    QTextBrowser *help = HelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->toPlainText().contains(QStringLiteral("PelmarTEST 2.3 ヘルプ")));
    QVERIFY(windows.errors.isEmpty());
}

// A help file found nowhere: the help window says so; the program reports nothing.
void TestSettings::helpFileMissing()
{
    TestWindows windows;
    QTemporaryDir dir;
    // Both the working folder and the data folders are emptied of help files, so neither can
    // supply one.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    SetDataFolders(QStringList());

    Application->HelpFile = QStringLiteral("Nowhere.hlp");
    Application->HelpCommand(HELP_CONTENTS, 0);

    // Both settings are put back before the first check, since a failing QVERIFY leaves the
    // function at once and would carry them into whatever runs next. It also moves the process out
    // of the temporary folder before that is deleted.
    SetDataFolders(std::nullopt);
    QDir::setCurrent(before);
    QTextBrowser *help = HelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->toPlainText().contains(QStringLiteral("Nowhere.hlp")));
    QVERIFY(help->toPlainText().contains(QStringLiteral("見つかりません")));
    QVERIFY(windows.errors.isEmpty());
}

// Supplies a main() that creates the application object and then runs the slots in the order they
// are declared.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
