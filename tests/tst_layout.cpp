// The windows as designed: every label as tall as its row of the layout tables, a question
// of two lines inside the question area, and the verdict inside its frame.

#include "verbs.h"

#include "Pelmart.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QTest>

class TestLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelHeights_data();
    void labelHeights();
    void twoLineQuestionFits();
    void verdictInsideBevel_data();
    void verdictInsideBevel();
};

void TestLayout::labelHeights_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tableHeight");

    // Window, object name and height of each label. The names must match the object names, because
    // the test looks the labels up by them.
    const struct
    {
        const char *window;
        const char *label;
        int height;
    } rows[] = {
        {"Form1", "Label2", 16},       {"Form1", "Label3", 19},       {"Form1", "Label4", 15},
        {"Form1", "Label5", 19},       {"Form1", "Label6", 15},       {"Form1", "Label7", 15},
        {"Form1", "Label8", 19},       {"Form1", "Label9", 15},       {"AboutBox", "ProductName", 16},
        {"AboutBox", "Version", 16},   {"AboutBox", "Copyright", 13}, {"AboutBox", "Comments", 26},
        {"AboutBox", "URLLabel1", 13}, {"Form2", "Label1", 13},       {"Form2", "Label2", 13},
        {"Form2", "Label3", 13},       {"Form2", "Label4", 13},
    };
    // The tag is more than a title: the test cuts the label's name out of it after the dot, so
    // "Form1.Label2" must keep this shape.
    for (const auto &row : rows)
        QTest::addRow("%s.%s", row.window, row.label) << QString::fromLatin1(row.window) << row.height;
}

// A label is measured by the height its text needs (a wrapping one at its width), which must
// also fit the label as it stands.
void TestLayout::labelHeights()
{
    QFETCH(QString, window);
    QFETCH(int, tableHeight);
    TestWindows windows;
    // The casts give the three windows one common type. A name other than the first two means
    // Form2.
    QWidget *form = window == QLatin1String("Form1")      ? static_cast<QWidget *>(Form1)
                    : window == QLatin1String("AboutBox") ? static_cast<QWidget *>(AboutBox)
                                                          : static_cast<QWidget *>(Form2);
    // Section 1 is the part after the dot: "AboutBox.URLLabel1" gives "URLLabel1".
    const QString name = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char('.'), 1);
    const auto *label = form->findChild<TLabel *>(name);
    QVERIFY(label);

    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    // Two pixels either way are allowed for differences between fonts: a table height of 16
    // accepts 14 to 18.
    QVERIFY2(qAbs(needed - tableHeight) <= 2,
             qPrintable(QStringLiteral("%1 px tall, the table gives %2").arg(needed).arg(tableHeight)));
    // Skips only when the text does not fit and the run is under Wine. The comparison with the
    // table has been made by then, and elsewhere the last check decides.
    if (needed > label->height() && UnderWine())
        QSKIP(qPrintable(QStringLiteral("under Wine the test platform draws another face: %1 px of %2")
                             .arg(needed)
                             .arg(label->height())));
    QVERIFY(needed <= label->height());
}

// A long meaning asked in the Japanese direction at the file's size 20 takes two lines, and
// both stay in the question area.
void TestLayout::twoLineQuestionFits()
{
    TestWindows windows;
    QTemporaryDir dir;
    // The number at the end keeps the six meanings distinct, while all begin with the same
    // characters, so the check on the question holds whichever pair is drawn.
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (int i = 0; i < 6; ++i)
        pairs.append(
            {"word" + QByteArray::number(i),
             "期待どおりにならずにがっかりさせるような気持ちになること"_sjis + QByteArray::number(i)});
    LoadThroughDialog(WriteFile(dir, QStringLiteral("long.dat"), QuestionFileBytes("Long", 20, 10, pairs)));
    // The direction is changed before START, so that the first question drawn is already a
    // Japanese one.
    QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
    QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
    TLabel *question = Form1->Label1;
    QVERIFY(question->Caption().startsWith("期待"_sjis));
    // Size 20 arrives as 27 pixels, which is what 20 points give at 96 dots per inch: 20 × 96 / 72
    // = 26.7, rounded.
    QCOMPARE(question->FontPixels(), 27);

    const int needed = question->heightForWidth(question->width());
    // A question on one line would fit easily and prove nothing, so the text must first be shown
    // to need more than one line's height.
    QVERIFY2(needed > QFontMetrics(question->font()).height(), "the question does not wrap");
    if (needed > question->height() && UnderWine())
        QSKIP(qPrintable(
            QStringLiteral("under Wine the test platform draws another face: two lines take %1 px of %2")
                .arg(needed)
                .arg(question->height())));
    QVERIFY2(needed <= question->height(),
             qPrintable(QStringLiteral("two lines take %1 px of %2").arg(needed).arg(question->height())));
    // geometry() is relative to the parent, and the contents rectangle is in Panel1's own
    // coordinates, so the two can be compared directly as long as Panel1 is the label's parent.
    QVERIFY(Form1->Panel1->contentsRect().contains(question->geometry()));
}

void TestLayout::verdictInsideBevel_data()
{
    QTest::addColumn<QString>("verdict");
    // The literals are UTF-8 and become Unicode here; the test then turns them into the Shift-JIS
    // that captions hold. The same bytes serve as the row's tag.
    for (const char *verdict : {"判定", "正 解 !!", "ざんねん", "時間切れ!!", "スキップ", "満点", "合格"})
        QTest::newRow(verdict) << QString::fromUtf8(verdict);
}

void TestLayout::verdictInsideBevel()
{
    QFETCH(QString, verdict);
    TestWindows windows;
    // Each verdict at once, without the round that would lead to it.
    Form1->Label5->SetCaption(UnicodeToSjis(verdict));
    // contentsRect() counts from the bevel's own corner, while the label's geometry counts from
    // its parent's. Moving it by pos() brings both into the same coordinates: a bevel at 10,20
    // whose contents start at 2,2 gives 12,22. This relies on label and bevel sharing a parent.
    const QRect inside = Form1->Bevel1->contentsRect().translated(Form1->Bevel1->pos());
    // The rectangle may touch the frame's inner edge and still count as inside. Under Wine a
    // verdict that sticks out skips the row instead of failing it.
    if (!inside.contains(Form1->Label5->geometry()) && UnderWine())
        QSKIP(qPrintable(
            QStringLiteral("under Wine the test platform draws another face: the verdict is %1 px wide")
                .arg(Form1->Label5->width())));
    QVERIFY2(inside.contains(Form1->Label5->geometry()), qPrintable(QStringLiteral("verdict at %1,%2 %3 x %4")
                                                                        .arg(Form1->Label5->x())
                                                                        .arg(Form1->Label5->y())
                                                                        .arg(Form1->Label5->width())
                                                                        .arg(Form1->Label5->height())));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
