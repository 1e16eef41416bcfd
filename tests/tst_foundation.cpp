// The widget layer and start-up: the error box, font sizes, and the main window as the
// program first shows it and closes it.

#include "verbs.h"

#include "Pelmart.h"
#include "StringList.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

// Checks the program's widget layer and its main window from the outside, comparing captions,
// sizes, states and error texts with fixed expected values. Tests that need the whole program
// first construct a local TestWindows, and only then use the globals Form1, AboutBox, Form2 and
// Application. The font, caption and label-size tests build single controls on the stack instead.
// Error tests throw inside GuardEvent and look at what comes out, either a real message box or the
// list kept in TestWindows. The closing test alone runs the real event loop.
class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without the
    // suffix then runs once per row, reading its values with QFETCH.
    void errorBoxText_data();
    void errorBoxText();
    void errorBoxIsTheRealMessageBox();
    void stateAfterStartUp();
    void windowsCreatedInOrder();
    void handlerErrorLeavesProgramUsable();
    void closingFreesWordListOnce_data();
    void closingFreesWordListOnce();
    void fontSizes_data();
    void fontSizes();
    void captionsDrawABoundedPart_data();
    void captionsDrawABoundedPart();
    void selfSizingLabelTakesQtsHint_data();
    void selfSizingLabelTakesQtsHint();
};

void TestMainWindow::errorBoxText_data()
{
    // The rows pin down one rule: a period is added only when the last character sorts above '.'.
    // So ')' (0x29), '-' (0x2D) and '.' (0x2E) stay as they are, while '1' (0x31), letters and
    // Japanese characters gain one.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("list index: ends in ')', nothing added")
        << QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (3)")
        << QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (3)");
    QTest::newRow("file open: double-byte end gets '.'")
        << QStringLiteral("ﾌｧｲﾙ /x は開けません") << QStringLiteral("ﾌｧｲﾙ /x は開けません.");
    QTest::newRow("letter gets '.'") << QStringLiteral("abc") << QStringLiteral("abc.");
    QTest::newRow("digit gets '.'") << QStringLiteral("abc 1") << QStringLiteral("abc 1.");
    QTest::newRow("period stays single") << QStringLiteral("abc.") << QStringLiteral("abc.");
    QTest::newRow("'-' sorts below '.'") << QStringLiteral("abc-") << QStringLiteral("abc-");
}

void TestMainWindow::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(TApplication::MessageText(message), shown);
}

void TestMainWindow::errorBoxIsTheRealMessageBox()
{
    TestWindows windows;
    // Without a handler here, an error caught by GuardEvent goes to the message box that this test
    // wants to see.
    Application->OnException = nullptr;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // The answer must be arranged before the error is thrown, because the box holds up GuardEvent
    // until it is closed. The lambda only copies values out, and they are compared afterwards: a
    // failed check in here would leave just the lambda, before the key press that closes the box.
    AnswerNextDialog([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The message ends in a Japanese character, so the text expected below has the added period.
    GuardEvent([] { throw EFOpenError(QStringLiteral("/tmp/none.dat")); });
    QCOMPARE(caption, QStringLiteral("PelmarTEST 2.3"));
    QCOMPARE(text, QStringLiteral("ﾌｧｲﾙ /tmp/none.dat は開けません."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
}

void TestMainWindow::stateAfterStartUp()
{
    TestWindows windows;
    TForm1 *f = Form1;
    QCOMPARE(f->Caption(), "Torvikソフトウェア"_sjis);
    QCOMPARE(f->Label1->Caption(), "   Pelmar ＴEST  Ver 2.3 "_sjis);
    QCOMPARE(f->Label2->Caption(), QByteArray("000/000"));
    QCOMPARE(f->Label3->Caption(), QByteArray("***%"));
    QCOMPARE(f->Label4->Caption(), "出題"_sjis);
    QCOMPARE(f->Label5->Caption(), "判定"_sjis);
    QCOMPARE(f->Label6->Caption(), "問題"_sjis);
    QCOMPARE(f->Label7->Caption(), QByteArray("Torvik Software     Pelmar TEST ver 2.3 "));
    QCOMPARE(f->Label8->Caption(), QByteArray("**"));
    QCOMPARE(f->Label9->Caption(), QByteArray("0"));
    QCOMPARE(f->titl->Caption(), QByteArray());
    for (TButton *choice : f->Choices())
        QVERIFY(!choice->isEnabled());
    QCOMPARE(f->Btn3->Caption(), QByteArray("3"));
    QVERIFY(!f->BitBtn3->isEnabled());
    QVERIFY(!f->BitBtn4->isEnabled());
    QVERIFY(f->BitBtn1->isEnabled());
    QVERIFY(f->BitBtn2->isEnabled());
    // The session's setting and the check marks of N4 and N3 are held in different places, so all
    // three are compared.
    QCOMPARE(f->Session().WrongOnly(), 1);
    QVERIFY(f->N4->Checked());
    QVERIFY(!f->N3->Checked());
    QVERIFY(f->tuzuki->Checked());
    QCOMPARE(f->Session().WordList().Count(), 0);
    QVERIFY(!f->Timer1->Enabled());
    QCOMPARE(f->Timer1->Interval(), 1000);

    // Fonts, colours and hints of the design.
    QCOMPARE(f->Label1->FontPixels(), 24);
    QCOMPARE(f->Label1->FontColor(), clRed);
    QVERIFY(f->Label1->FontBold());
    QCOMPARE(f->Label7->FontColor(), clGreen);
    QVERIFY(!f->Label7->FontBold());
    QCOMPARE(f->Label9->FontColor(), clTeal);
    QCOMPARE(f->Btn1->FontPixels(), 15);
    QCOMPARE(f->Label8->toolTip(), QStringLiteral("クリックすると中止します。"));
    QCOMPARE(f->Label8->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f->Label1->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));

    // A right-aligned self-sizing label keeps its right edge.
    const int right = f->Label2->geometry().right();
    // A score longer than any round reaches.
    f->Label2->SetCaption("12345/67890");
    // The new caption has 11 characters against the 7 of "000/000". The label grows, so its left
    // edge has to move for the right one to stay put.
    QCOMPARE(f->Label2->geometry().right(), right);

    // The menu tree, in display order.
    QStringList top;
    for (QAction *action : f->MainMenu1->actions())
        top << action->text();
    QCOMPARE(top, (QStringList{"ファイル (&F)", "出題数(&M)", "フォント( &T )", "ヘルプ (&H)", ""}));
    QStringList help;
    // Separators are written as "-" here because their actions carry no text of their own.
    for (QAction *action : f->About1->SubMenu()->actions())
        help << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(help, (QStringList{"&Help", "バージョン情報 (&V)", "-", "記録ファイルを開く",
                                "記録ファイルを表示", "全問記録", "誤答記録", "続き"}));
    // A separator keeps its caption but shows no text beside its line.
    QCOMPARE(f->N5->Caption(), QByteArray("-"));
    QCOMPARE(f->N5->Action()->text(), QString());

    // The Tab order runs through the four choices and START.
    QCOMPARE(f->Btn1->nextInFocusChain(), f->Btn2);
    // nextInFocusChain gives a single step, so these two lines check the step out of the first
    // choice and the step from the last one to BitBtn3.
    QCOMPARE(f->Btn4->nextInFocusChain(), f->BitBtn3);
}

void TestMainWindow::windowsCreatedInOrder()
{
    TestWindows windows;
    // Checked first because the lines below dereference these pointers.
    QVERIFY(Form1 && AboutBox && Form2);
    QCOMPARE(Application->MainForm(), Form1);
    QVERIFY(Form1->isVisible());
    QVERIFY(!AboutBox->isVisible());
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Application->Title(), QByteArray("PelmarTEST 2.3"));
}

void TestMainWindow::handlerErrorLeavesProgramUsable()
{
    TestWindows windows;
    // A handler that reads past the end of the word list.
    GuardEvent([] { Form1->Session().WordList().Strings(0); });
    QCOMPARE(windows.errors, QStringList{QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (0)")});
    QVERIFY(Form1->isVisible());
    // The menu still answers: the continue mark is the program's to change, not Qt's.
    Form1->tuzuki->Action()->trigger();
    QVERIFY(Form1->BitBtn1->isEnabled());
}

void TestMainWindow::closingFreesWordListOnce_data()
{
    QTest::addColumn<Action>("close");
    // The closures look up Form1 when they run, not when the row is built: the table is filled
    // before the test has created its windows.
    QTest::newRow("&Close button") << Action([] { QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton); });
    QTest::newRow("File > Close") << Action([] { Form1->Close1->Action()->trigger(); });
    QTest::newRow("the window's close box") << Action([] { Form1->close(); });
}

void TestMainWindow::closingFreesWordListOnce()
{
    QFETCH(Action, close);
    // Counts are taken relative to this value, so a list alive elsewhere does not disturb the
    // test.
    const int before = TStringList::LiveInstances();
    {
        // The inner block makes the windows go away before the final count.
        TestWindows windows;
        QCOMPARE(TStringList::LiveInstances(), before + 1);
        bool quit = false;
        auto connection = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
        // Queued rather than called, so that closing happens once exec is running and has a loop
        // to end.
        QTimer::singleShot(0, Form1, close);
        // If closing does not end the loop, this ends it with code 1, and the comparison below
        // fails instead of hanging.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        // The slot refers to the local quit, so it must not outlive this block.
        QObject::disconnect(connection);
        QVERIFY(quit);
        QVERIFY(!Form1->isVisible());
        // Closing hides the window but does not yet free the word list; that comes when
        // TestWindows is destroyed.
        QCOMPARE(TStringList::LiveInstances(), before + 1);
    }
    // A list never freed would leave the count one too high.
    QCOMPARE(TStringList::LiveInstances(), before);
}

void TestMainWindow::fontSizes_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels");
    // Sizes convert at 96 pixels to 72 points: 9 * 96 / 72 = 12, and 34 gives 45.33, rounded to
    // 45.
    QTest::newRow("9 pt is 12 px") << 9 << 12;
    QTest::newRow("34 pt is 45 px") << 34 << 45;
    QTest::newRow("0 asks for the default height") << 0 << 12;
    QTest::newRow("a negative size is the same size") << -12 << 16;
    // Scaled by 4/3 this no longer fits a 32-bit int, so the limit has to hold without relying on
    // an int product.
    QTest::newRow("a huge size from a question file is capped") << 2000000000 << 1000;
    // This value has no positive counterpart in an int, so plain negation would overflow.
    QTest::newRow("the most negative size is capped too") << int(0x80000000) << 1000;
}

void TestMainWindow::fontSizes()
{
    QFETCH(int, points);
    QFETCH(int, pixels);
    TLabel label;
    label.SetFontSize(points);
    QCOMPARE(label.FontPixels(), pixels);
}

void TestMainWindow::captionsDrawABoundedPart_data()
{
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QString>("drawn");
    const QByteArray x4095(4095, 'x');
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("ordinary line shown whole") << "りんご / apple"_sjis << QStringLiteral("りんご / apple");
    QTest::newRow("4096 bytes shown whole") << x4095 + "y" << QString::fromLatin1(x4095 + "y");
    QTest::newRow("longer line cut after 4096 bytes")
        << x4095 + "yz" << QString::fromLatin1(x4095 + "y") + ellipsis;
    // "あ" takes bytes 4096 and 4097 in Shift-JIS. The cut moves past its second byte, so 4097
    // bytes are drawn, and only "い" gives way to the ellipsis.
    QTest::newRow("double-byte character across the cut stays whole")
        << x4095 + "あい"_sjis << QString::fromLatin1(x4095) + QStringLiteral("あ") + ellipsis;
}

// Every kind of control keeps the whole caption and draws the same bounded part of it.
void TestMainWindow::captionsDrawABoundedPart()
{
    QFETCH(QByteArray, caption);
    QFETCH(QString, drawn);
    TLabel label;
    label.SetCaption(caption);
    TButton button;
    button.SetCaption(caption);
    // The item starts as a separator, which shows no text, so SetCaption must also turn it back
    // into an ordinary item.
    TMenuItem item("-", nullptr);
    item.SetCaption(caption);
    TForm window;
    window.SetCaption(caption);

    // Caption returns the bytes as they were set, even where the drawn text is cut.
    QCOMPARE(label.Caption(), caption);
    QCOMPARE(button.Caption(), caption);
    QCOMPARE(item.Caption(), caption);
    QCOMPARE(window.Caption(), caption);
    QCOMPARE(label.text(), drawn);
    QCOMPARE(button.text(), drawn);
    QCOMPARE(item.Action()->text(), drawn);
    QCOMPARE(window.windowTitle(), drawn);
}

void TestMainWindow::selfSizingLabelTakesQtsHint_data()
{
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("points");
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("Latin") << "apple"_sjis << left << int(QFrame::NoFrame) << 9;
    QTest::newRow("Japanese, large") << "りんご"_sjis << left << int(QFrame::NoFrame) << 34;
    QTest::newRow("mixed, right-aligned")
        << "○ 12 / 林檎"_sjis << int(Qt::AlignRight | Qt::AlignTop) << int(QFrame::NoFrame) << 12;
    QTest::newRow("centred in a frame")
        << "cat / 猫"_sjis << int(Qt::AlignCenter) << int(QFrame::Box | QFrame::Sunken) << 9;
    QTest::newRow("framed, bottom left")
        << "x"_sjis << int(Qt::AlignLeft | Qt::AlignBottom) << int(QFrame::Panel | QFrame::Raised) << 9;
    QTest::newRow("tab") << "a\tb"_sjis << left << int(QFrame::NoFrame) << 9;
    QTest::newRow("two lines") << "one\r\ntwo lines"_sjis << left << int(QFrame::NoFrame) << 9;
    QTest::newRow("ampersand") << "A&B"_sjis << left << int(QFrame::NoFrame) << 9;
    QTest::newRow("empty") << QByteArray() << left << int(QFrame::NoFrame) << 9;
}

// A self-sizing label takes the size Qt's label would ask for, whatever it shows.
void TestMainWindow::selfSizingLabelTakesQtsHint()
{
    QFETCH(QByteArray, caption);
    QFETCH(int, alignment);
    QFETCH(int, frame);
    QFETCH(int, points);
    TLabel label;
    label.setAlignment(Qt::Alignment(alignment));
    label.setFrameStyle(frame);
    label.SetFontSize(points);
    // Of the sizes in the table only 34 passes 20, so the large Japanese row is also the bold one.
    label.SetFontBold(points > 20);
    label.SetCaption(caption);
    // No resize is called here: the setters alone must have brought the label to this size.
    QCOMPARE(label.size(), label.sizeHint());
}

// Supplies main with a QApplication, which the widgets need. The include after it brings in the
// moc output, needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMainWindow)
#include "tst_foundation.moc"
