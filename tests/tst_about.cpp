// The version window and its link label: shown from the menu as one box in front, hidden by
// OK or Enter, and the label's colours, cursor and open requests.

#include "verbs.h"

#include "Pelmart.h"
#include "ProgramInfo.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>

namespace {

// The pointer is moved as the desktop moves it; Qt then sends the enter and leave itself.
void MovePointer(const QPoint &global)
{
    QCursor::setPos(global);
    // Runs the queued enter and leave events now, so a caller can compare the label's colour
    // straight after the move.
    QCoreApplication::processEvents();
}

// A point of the about box away from the link label.
QPoint OffTheLabel()
{
    // Mapped afresh on each call, so the point follows the box after a move such as the one to
    // (300, 200) below.
    return AboutBox->mapToGlobal(QPoint(4, 4));
}

QPoint OnTheLabel()
{
    return AboutBox->URLLabel1->mapToGlobal(AboutBox->URLLabel1->rect().center());
}

// Buttons go through the about box's window, as the desktop's do, so the label holds the
// mouse while a button is down; they are reported at the label's centre.
QPoint LabelCentreInWindow()
{
    // windowHandle() is null until the native window exists, so ShowAboutBox() has to come before
    // this.
    return AboutBox->windowHandle()->mapFromGlobal(OnTheLabel());
}

// The test desktop does not stack windows, so the main window is put below the box, where it
// cannot be under the pointer too.
void ShowAboutBox()
{
    // Parks the pointer in the screen corner, clear of the box's designed place at (188, 150), so
    // the box does not open beneath it.
    MovePointer(QPoint(0, 0));
    Form1->About2->Action()->trigger();
    // The menu command returns before the desktop has activated the window. The geometry and
    // pointer moves below need it on screen.
    QVERIFY(QTest::qWaitForWindowActive(AboutBox));
    Form1->move(AboutBox->frameGeometry().bottomLeft() + QPoint(0, 20));
    // Each test starts with the pointer inside the box but off the label, so the first move onto
    // the label is a real enter.
    MovePointer(OffTheLabel());
}

} // namespace

// What the pointer does on the link label, named for the failure message: "in" and "out" move
// onto and off the label, "press" presses the left button on it, "release" lets go.
struct PointerStep
{
    const char *name;
    Action act;
};
using PointerSteps = QList<PointerStep>;
// Lets a test table hold a whole list of steps as one column and QFETCH read it back.
Q_DECLARE_METATYPE(PointerSteps)

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs the slots in this order. One ending in _data is not a test: it fills the rows
    // for the slot it is named after.
    void asDesigned();
    void menuShowsOneBoxInFront();
    void closingKeys_data();
    void closingKeys();
    void linkColours_data();
    void linkColours();
    void openRequests_data();
    void openRequests();
    void handCursorReplacesTableEntry();
    void applicationMetadataAgreesWithTheBox();
};

void TestAbout::asDesigned()
{
    TestWindows windows;
    // Hidden until the menu command, so what follows checks a box that the command itself brought
    // up.
    QVERIFY(!AboutBox->isVisible());
    ShowAboutBox();

    QCOMPARE(AboutBox->Caption(), "ﾊﾞｰｼﾞｮﾝ情報"_sjis);
    QCOMPARE(AboutBox->pos(), QPoint(188, 150));
    QCOMPARE(AboutBox->size(), QSize(283, 193));
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QCOMPARE(AboutBox->ProgramIcon->pixmap().size(), QSize(32, 32));
    QCOMPARE(AboutBox->ProductName->Caption(), "PelmarＴＥＳＴ"_sjis);
    QCOMPARE(AboutBox->ProductName->FontColor(), clNavy);
    // The trailing space belongs to the caption; the metadata test builds its text with the same
    // space.
    QCOMPARE(AboutBox->Version->Caption(), AnsiString("Version 2.3 "));
    QCOMPARE(AboutBox->Version->FontColor(), clPurple);
    QVERIFY(AboutBox->Comments->wordWrap());
    QCOMPARE(AboutBox->URLLabel1->Caption(), AnsiString(PELMAR_MAKER_URL));
    QCOMPARE(AboutBox->URLLabel1->FontColor(), clGreen);
    QCOMPARE(AboutBox->URLLabel1->FontPixels(), 13);
    // Both switches are on in the box as designed. The colour and open tests set them again for
    // each row.
    QVERIFY(AboutBox->URLLabel1->Executable());
    QVERIFY(AboutBox->URLLabel1->HotTrack());
    QVERIFY(AboutBox->OKButton->isDefault());
}

void TestAbout::menuShowsOneBoxInFront()
{
    TestWindows windows;
    ShowAboutBox();
    // Somewhere other than the designed (188, 150), so a box built anew or put back in its place
    // would fail the position check below.
    AboutBox->move(300, 200);
    Form1->Show();
    // The main window must have taken over first, or the wait after the second command could pass
    // on a box that had never lost activation.
    QVERIFY(QTest::qWaitForWindowActive(Form1));

    Form1->About2->Action()->trigger();
    QVERIFY(QTest::qWaitForWindowActive(AboutBox));
    QVERIFY(AboutBox->isVisible());
    QCOMPARE(AboutBox->pos(), QPoint(300, 200));
    // topLevelWidgets() lists hidden windows too, so a second box counts even if it is not on
    // screen.
    int boxes = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        boxes += qobject_cast<TAboutBox *>(window) != nullptr;
    QCOMPARE(boxes, 1);
    QVERIFY(Form1->isVisible());
    QVERIFY(windows.errors.isEmpty());
}

void TestAbout::closingKeys_data()
{
    // The actions capture nothing and read AboutBox when they run, not when the table is built,
    // which is before the test sets up its windows.
    QTest::addColumn<Action>("press");
    QTest::addColumn<bool>("hides");
    QTest::newRow("OK clicked") << Action([] { QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton); })
                                << true;
    QTest::newRow("Enter on the box") << Action([] { QTest::keyClick(AboutBox, Qt::Key_Return); }) << true;
    QTest::newRow("Enter on OK") << Action([] { QTest::keyClick(AboutBox->OKButton, Qt::Key_Return); })
                                 << true;
    QTest::newRow("keypad Enter") << Action([] { QTest::keyClick(AboutBox, Qt::Key_Enter); }) << true;
    QTest::newRow("Escape") << Action([] { QTest::keyClick(AboutBox, Qt::Key_Escape); }) << true;
}

void TestAbout::closingKeys()
{
    QFETCH(Action, press);
    QFETCH(bool, hides);
    TestWindows windows;
    ShowAboutBox();

    press();

    // Checked without waiting, so the box has to be hidden by the time the click or key has been
    // handled.
    QCOMPARE(AboutBox->isVisible(), !hides);
    if (hides)
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(Form1->isVisible());
}

void TestAbout::linkColours_data()
{
    QTest::addColumn<bool>("hotTrack");
    QTest::addColumn<PointerSteps>("steps");
    // One colour for each step, the one expected right after it, so both lists in a row must have
    // the same length.
    QTest::addColumn<QList<QColor>>("colours");
    using S = PointerSteps;
    using C = QList<QColor>;
    const PointerStep in{"in", [] { MovePointer(OnTheLabel()); }};
    const PointerStep out{"out", [] { MovePointer(OffTheLabel()); }};
    const PointerStep press{
        "press",
        [] { QTest::mousePress(AboutBox->windowHandle(), Qt::LeftButton, {}, LabelCentreInWindow()); }};
    // Reported where the press was: only where the pointer is now may decide.
    const PointerStep release{
        "release",
        [] { QTest::mouseRelease(AboutBox->windowHandle(), Qt::LeftButton, {}, LabelCentreInWindow()); }};
    QTest::newRow("hover") << true << S{in, out} << C{clAqua, clGreen};
    // After the release the pointer is still on the label, so it goes back to aqua and turns green
    // only on leaving.
    QTest::newRow("press and release on the label")
        << true << S{in, press, release, out} << C{clAqua, clRed, clAqua, clGreen};
    // The label holds the mouse while the button is down, so moving off leaves it red. The release
    // then finds the pointer elsewhere and gives green, not aqua.
    QTest::newRow("dragged off before the release")
        << true << S{in, press, out, release} << C{clAqua, clRed, clRed, clGreen};
    QTest::newRow("HotTrack off keeps the colour")
        << false << S{in, press, release, out} << C{clGreen, clGreen, clGreen, clGreen};
}

void TestAbout::linkColours()
{
    QFETCH(bool, hotTrack);
    QFETCH(PointerSteps, steps);
    QFETCH(QList<QColor>, colours);
    TestWindows windows;
    ShowAboutBox();
    TURLLabel *link = AboutBox->URLLabel1;
    // With Executable off the presses ask for nothing to be opened, which leaves only the colours
    // under test.
    link->SetExecutable(false);
    link->SetHotTrack(hotTrack);
    for (int i = 0; i < steps.size(); ++i) {
        const PointerStep &step = steps.at(i);
        step.act();
        // The message names the step and counts from 1, since one row can fail at any of its
        // steps.
        QVERIFY2(link->FontColor() == colours.at(i), qPrintable(QStringLiteral("after %1 (step %2): %3")
                                                                    .arg(QLatin1String(step.name))
                                                                    .arg(i + 1)
                                                                    .arg(link->FontColor().name())));
    }
}

void TestAbout::openRequests_data()
{
    // Kept as an int in the table and turned back into a Qt::MouseButton in the test.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("hotTrack");
    QTest::addColumn<int>("opens");
    QTest::newRow("left press") << int(Qt::LeftButton) << false << true << true << 1;
    QTest::newRow("right press") << int(Qt::RightButton) << false << true << true << 1;
    QTest::newRow("middle press") << int(Qt::MiddleButton) << false << true << true << 1;
    // Both presses of a double-click count as requests, hence two.
    QTest::newRow("double-click opens twice") << int(Qt::LeftButton) << true << true << true << 2;
    QTest::newRow("HotTrack off still opens") << int(Qt::LeftButton) << false << true << false << 1;
    QTest::newRow("Executable off opens nothing") << int(Qt::LeftButton) << false << false << true << 0;
}

void TestAbout::openRequests()
{
    QFETCH(int, button);
    QFETCH(bool, doubleClick);
    QFETCH(bool, executable);
    QFETCH(bool, hotTrack);
    QFETCH(int, opens);
    TestWindows windows;
    ShowAboutBox();
    TURLLabel *link = AboutBox->URLLabel1;
    link->SetExecutable(executable);
    link->SetHotTrack(hotTrack);

    MovePointer(OnTheLabel());
    const auto pressed = Qt::MouseButton(button);
    if (doubleClick)
        QTest::mouseDClick(AboutBox->windowHandle(), pressed, {}, LabelCentreInWindow());
    else
        QTest::mouseClick(AboutBox->windowHandle(), pressed, {}, LabelCentreInWindow());

    // A list of that many copies of the address, so one comparison checks both number and target:
    // 2 expects the address twice, 0 an empty list.
    QCOMPARE(windows.shellOpens, QStringList(opens, QStringLiteral(PELMAR_MAKER_URL)));
    QVERIFY(windows.errors.isEmpty());
}

void TestAbout::handCursorReplacesTableEntry()
{
    TestWindows windows;
    // Fills the table entry with a different cursor before the label is built. Finding a bitmap
    // there afterwards shows that constructing a label replaced it.
    Screen->SetCursor(crLinkHand, QCursor(Qt::WaitCursor));
    TURLLabel link;
    const QCursor installed = Screen->Cursor(crLinkHand);
    QCOMPARE(installed.shape(), Qt::BitmapCursor);
    QCOMPARE(installed.hotSpot(), QPoint(7, 1));
    QCOMPARE(installed.pixmap().size(), QSize(32, 32));
    // Cursor() gives the number in the Screen table, while Qt's cursor() gives the shape the
    // widget really shows; both have to agree.
    QCOMPARE(link.Cursor(), crLinkHand);
    QCOMPARE(link.cursor().hotSpot(), QPoint(7, 1));
    QCOMPARE(AboutBox->URLLabel1->cursor().shape(), Qt::BitmapCursor);
}

// What the desktop shows for the running program is what the box shows.
void TestAbout::applicationMetadataAgreesWithTheBox()
{
    TestWindows windows;
    ProgramInfo::DescribeApplication();
    QCOMPARE(QApplication::applicationName(), QStringLiteral("PelmarＴＥＳＴ"));
    QCOMPARE(QApplication::applicationVersion(), QStringLiteral("2.3"));
    QCOMPARE(QApplication::organizationName(), QStringLiteral("Torvik"));
    // Qt holds the name as Unicode and the box holds Shift-JIS bytes, so the name is converted
    // before comparing.
    QCOMPARE(UnicodeToSjis(QApplication::applicationName()), AboutBox->ProductName->Caption());
    // With version 2.3 this builds "Version 2.3 ", trailing space included.
    QCOMPARE(AboutBox->Version->Caption(),
             UnicodeToSjis(QStringLiteral("Version %1 ").arg(QApplication::applicationVersion())));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("PelmarＴＥＳＴ"));
}

// Supplies main(), which creates the application object and runs the slots. The .moc include after
// it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
