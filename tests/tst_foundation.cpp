// The library layer and start-up: the string list's line rules and errors, the random
// generator, the error box, and the main window as the program first shows it.

#include "testsupport.h"

#include "Pelmart.h"
#include "Random.h"
#include "StringList.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineRules_data();
    void lineRules();
    void listErrors();
    void randomCheckValues_data();
    void randomCheckValues();
    void errorBoxText_data();
    void errorBoxText();
    void errorBoxIsTheRealMessageBox();
    void stateAfterStartUp();
    void windowsCreatedInOrder();
    void handlerErrorLeavesProgramUsable();
    void closingFreesWordListOnce_data();
    void closingFreesWordListOnce();
    void textConversion();
    void fontSizes_data();
    void fontSizes();
};

void TestMainWindow::lineRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    QTest::newRow("CR LF ends a line") << QByteArray("a\r\nb\r\nc") << L{"a", "b", "c"};
    QTest::newRow("lone LF ends a line") << QByteArray("a\nb\nc") << L{"a", "b", "c"};
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb\rc") << L{"a", "b", "c"};
    QTest::newRow("LF CR makes an empty line") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::newRow("final break adds no line") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::newRow("double final break adds one empty line") << QByteArray("a\r\n\r\n") << L{"a", ""};
    QTest::newRow("empty lines count") << QByteArray("\r\n\r\nx") << L{"", "", "x"};
    QTest::newRow("NUL ends the text") << QByteArray("a\r\nb\0c\r\nd", 9) << L{"a", "b"};
    QTest::newRow("blanks and tabs kept") << QByteArray(" a \t\r\n\tb ") << L{" a \t", "\tb "};
    QTest::newRow("empty text has no lines") << QByteArray() << L{};
    QTest::newRow("double-byte characters stay whole")
        << ("りんご\r\nｱｲｳ"_sjis) << L{"りんご"_sjis, "ｱｲｳ"_sjis};
}

void TestMainWindow::lineRules()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, lines);
    QTemporaryDir dir;
    TStringList list;
    list.LoadFromFile(WriteFile(dir, QStringLiteral("lines.dat"), text));
    QCOMPARE(list.Count(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(list[i], lines.at(i));
}

void TestMainWindow::listErrors()
{
    TStringList list;
    list.SetText("a\r\nb");
    try {
        list.Strings(2);
        QFAIL("reading past the end raised nothing");
    } catch (const EStringListError &e) {
        QCOMPARE(e.Message(), QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (2)"));
    }
    QVERIFY_THROWS_EXCEPTION(EStringListError, list.Delete(-1));

    // A file that cannot be opened leaves the list as it was.
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.dat"));
    try {
        list.LoadFromFile(missing);
        QFAIL("opening a missing file raised nothing");
    } catch (const EFOpenError &e) {
        QCOMPARE(e.Message(), QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(missing));
    }
    QCOMPARE(list.Count(), 2);

    // Moving a line to the end keeps the count and the bytes.
    list.Add(list[0]);
    list.Delete(0);
    QCOMPARE(list[0], QByteArray("b"));
    QCOMPARE(list[1], QByteArray("a"));
}

void TestMainWindow::randomCheckValues_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("seed 1") << 1u << QList<int>{346, 13854878, 1621890440};
    QTest::newRow("seed 0") << 0u << QList<int>{0, 346};
}

void TestMainWindow::randomCheckValues()
{
    QFETCH(uint, seed);
    QFETCH(QList<int>, values);
    SeedRandom(seed);
    for (int expected : values)
        QCOMPARE(NextRandom(), expected);
}

void TestMainWindow::errorBoxText_data()
{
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
    Application->OnException = nullptr;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    AnswerNextDialog([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Return);
    });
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
    for (TButton *choice : {f->Btn1, f->Btn2, f->Btn3, f->Btn4})
        QVERIFY(!choice->isEnabled());
    QCOMPARE(f->Btn3->Caption(), QByteArray("3"));
    QVERIFY(!f->BitBtn3->isEnabled());
    QVERIFY(!f->BitBtn4->isEnabled());
    QVERIFY(f->BitBtn1->isEnabled());
    QVERIFY(f->BitBtn2->isEnabled());
    QCOMPARE(f->WrongOnly, 1);
    QVERIFY(f->N4->Checked());
    QVERIFY(!f->N3->Checked());
    QVERIFY(f->tuzuki->Checked());
    QVERIFY(f->WordList);
    QCOMPARE(f->WordList->Count(), 0);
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
    f->Label2->SetCaption("12345/67890");
    QCOMPARE(f->Label2->geometry().right(), right);

    // The menu tree, in display order.
    QStringList top;
    for (QAction *action : f->MainMenu1->actions())
        top << action->text();
    QCOMPARE(top, (QStringList{"ファイル (&F)", "出題数(&M)", "フォント( &T )", "ヘルプ (&H)", ""}));
    QStringList help;
    for (QAction *action : f->About1->SubMenu()->actions())
        help << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(help, (QStringList{"&Help", "バージョン情報 (&V)", "-", "記録ファイルを開く", "記録ファイルを表示",
                                "全問記録", "誤答記録", "続き"}));

    // The Tab order runs through the four choices and START.
    QCOMPARE(f->Btn1->nextInFocusChain(), f->Btn2);
    QCOMPARE(f->Btn4->nextInFocusChain(), f->BitBtn3);
}

void TestMainWindow::windowsCreatedInOrder()
{
    TestWindows windows;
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
    GuardEvent([] { Form1->WordList->Strings(0); });
    QCOMPARE(windows.errors, QStringList{QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (0)")});
    QVERIFY(Form1->isVisible());
    // The menu still answers: the continue mark is the program's to change, not Qt's.
    Form1->tuzuki->Action()->trigger();
    QVERIFY(Form1->BitBtn1->isEnabled());
}

void TestMainWindow::closingFreesWordListOnce_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("&Close button") << 0;
    QTest::newRow("File > Close") << 1;
    QTest::newRow("the window's close box") << 2;
}

void TestMainWindow::closingFreesWordListOnce()
{
    QFETCH(int, way);
    const int before = TStringList::LiveInstances();
    {
        TestWindows windows;
        QCOMPARE(TStringList::LiveInstances(), before + 1);
        bool quit = false;
        auto connection = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { quit = true; });
        QTimer::singleShot(0, Form1, [way] {
            if (way == 0)
                QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
            else if (way == 1)
                Form1->Close1->Action()->trigger();
            else
                Form1->close();
        });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QObject::disconnect(connection);
        QVERIFY(quit);
        QVERIFY(!Form1->isVisible());
        QCOMPARE(TStringList::LiveInstances(), before + 1);
    }
    QCOMPARE(TStringList::LiveInstances(), before);
}

void TestMainWindow::textConversion()
{
    QCOMPARE("○×△"_sjis, QByteArray("\x81\x9b\x81\x7e\x81\xa2"));
    QCOMPARE(UnicodeToSjis(QStringLiteral("～")), QByteArray("\x81\x60"));
    QCOMPARE(UnicodeToSjis(QStringLiteral("a€b")), QByteArray("a?b"));
    QCOMPARE(UnicodeToSjis(QStringLiteral("x😀y")), QByteArray("x?y"));
    // A lone surrogate is one '?', wherever it stands.
    QCOMPARE(UnicodeToSjis(QStringLiteral("a") + QChar(0xd83d) + QStringLiteral("b")), QByteArray("a?b"));
    QCOMPARE(UnicodeToSjis(QStringLiteral("a") + QChar(0xd83d)), QByteArray("a?"));
    // The converter would write this private-use character as the bytes of "№".
    QCOMPARE(UnicodeToSjis(QStringLiteral("a") + QChar(0xf86f)), QByteArray("a?"));
    QCOMPARE(SjisToUnicode("\x81\x60"), QStringLiteral("～"));
}

void TestMainWindow::fontSizes_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels");
    QTest::newRow("9 pt is 12 px") << 9 << 12;
    QTest::newRow("34 pt is 45 px") << 34 << 45;
    QTest::newRow("0 asks for the default height") << 0 << 12;
    QTest::newRow("a negative size is the same size") << -12 << 16;
    QTest::newRow("a huge size from a question file is capped") << 2000000000 << 1000;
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

QTEST_MAIN(TestMainWindow)
#include "tst_foundation.moc"
