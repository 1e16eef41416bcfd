// The pieces that need no window, called directly: the string list's line rules and errors,
// the file reader's size limit, the code page 932 conversions and the log's reading of them,
// the leading-number reader, where a draw puts its lines, the random generator, and the record
// journal's appends, which a killed writer cannot undo. Runs without a display and without an
// application object.

#include "testfiles.h"

#include "Cp932.h"
#include "DrawArithmetic.h"
#include "Exceptions.h"
#include "FastPaths.h"
#include "FileBytes.h"
#include "LogText.h"
#include "NumberReading.h"
#include "Random.h"
#include "RecordJournal.h"
#include "ReferenceCp932.h"
#include "StringList.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <limits>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Ints = QList<int>;

// Most slots pair with a `_data` slot: Qt Test runs the test once for each row, and `QFETCH` takes
// the row's cells by column name and type. Expected values come from literal rows, from the
// reference converter, or from a plain `QList` put through the same steps. The class has no
// fields, so each slot builds its own lists and temporary folder. What outlives a slot is the held
// fast path, which scope guards set back to the widest, and the generator's seed, which is set
// anew for each row.
class TestCore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineRules_data();
    void lineRules();
    void listErrors();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void sizeLimit_data();
    void sizeLimit();
    void journalAppends_data();
    void journalAppends();
    void journalRefuses_data();
    void journalRefuses();
    void journalKilledKeepsEarlierLines();
    void journalTwoWritersLongLines();
    void journalFullDiskEndsOnWholeLine();
    void movesKeepTheListInOrder();
    void textConversion();
    void codecReadsAsTheConverter();
    void codecWritesAsTheConverter();
    void logReading_data();
    void logReading();
    void numberReading_data();
    void numberReading();
    void drawPosition_data();
    void drawPosition();
    void randomCheckValues_data();
    void randomCheckValues();
};

void TestCore::lineRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    // CR followed by LF counts as one break. Taken as two, it would put an empty line between "a"
    // and "b".
    QTest::newRow("CR LF ends a line") << QByteArray("a\r\nb\r\nc") << L{"a", "b", "c"};
    QTest::newRow("lone LF ends a line") << QByteArray("a\nb\nc") << L{"a", "b", "c"};
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb\rc") << L{"a", "b", "c"};
    // Only CR before LF is a pair. Here LF ends "a" and the CR after it ends a second, empty line.
    QTest::newRow("LF CR makes an empty line") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::newRow("final break adds no line") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    // The first CR LF ends "a" and the second ends an empty line. Nothing follows it, so there is
    // no third line.
    QTest::newRow("double final break adds one empty line") << QByteArray("a\r\n\r\n") << L{"a", ""};
    QTest::newRow("empty lines count") << QByteArray("\r\n\r\nx") << L{"", "", "x"};
    // The length 9 is given because the constructor would otherwise stop at the NUL, and the bytes
    // after it would not reach the file at all.
    QTest::newRow("NUL ends the text") << QByteArray("a\r\nb\0c\r\nd", 9) << L{"a", "b"};
    QTest::newRow("blanks and tabs kept") << QByteArray(" a \t\r\n\tb ") << L{" a \t", "\tb "};
    QTest::newRow("empty text has no lines") << QByteArray() << L{};
    QTest::newRow("double-byte characters stay whole")
        << ("りんご\r\nｱｲｳ"_sjis) << L{"りんご"_sjis, "ｱｲｳ"_sjis};
    // The wide scanners take 16 or 32 bytes at a time: a CR LF split between two blocks is
    // still one break, and a NUL ends the text wherever it falls.
    const QByteArray a15(15, 'a'), a31(31, 'a'), b40(40, 'b');
    // CR is at offset 15 and LF at 16, so a 16-byte step sees the CR as its last byte and must
    // look on to the next block before it starts a line.
    QTest::newRow("CR LF across the 16-byte edge") << a15 + "\r\n" + b40 << L{a15, b40};
    QTest::newRow("CR LF across the 32-byte edge") << a31 + "\r\n" + b40 << L{a31, b40};
    QTest::newRow("lone CR at the 16-byte edge") << a15 + "\r" + b40 << L{a15, b40};
    // The NUL is at offset 40, inside the second 32-byte block. The 40 bytes after it must not
    // show up as a line.
    QTest::newRow("NUL in the second block") << b40 + QByteArray("\0", 1) + b40 << L{b40};
    // LF is at offset 31 and CR at 32. The scanner must carry nothing over the edge that would
    // join them, so the empty line stays.
    QTest::newRow("LF CR across the 32-byte edge") << a31 + "\n\r" + b40 << L{a31, "", b40};
}

// One file is written per row and loaded once for each width, so a difference between widths shows
// as a failure on the same bytes.
void TestCore::lineRules()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, lines);
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("lines.dat"), text);
    // Every width of the scanner, whatever this processor would pick.
    const auto restore = qScopeGuard([] { HoldFastPath(FastPath::Widest); });
    // The held width stays in force after the call. `QCOMPARE` returns from the function when it
    // fails, so the guard, not a line after the loop, puts the widest path back for later tests.
    for (const FastPath width : {FastPath::Widest, FastPath::Sse2, FastPath::Plain}) {
        HoldFastPath(width);
        TStringList list;
        list.LoadFromFile(path);
        // The count is compared first. A list that is too short then fails here and is not indexed
        // past its end below.
        QCOMPARE(list.Count(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(list[i], lines.at(i));
    }
}

// The steps share one list, so each also relies on the one before having left its two lines in
// place.
void TestCore::listErrors()
{
    TStringList list;
    list.SetText("a\r\nb");
    try {
        // Two lines have the indexes 0 and 1, so 2 is the first that is out of range. The message
        // must carry that index in brackets.
        list.Strings(2);
        QFAIL("reading past the end raised nothing");
    } catch (const EStringListError &e) {
        QCOMPARE(e.Message(), QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (2)"));
    }
    QVERIFY_THROWS_EXCEPTION(EStringListError, list.Delete(-1));

    // A file that cannot be opened leaves the list as it was.
    QTemporaryDir dir;
    // `filePath` only joins the names. Nothing creates the file, so the open must fail, and the
    // message must give the full path.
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
    // The added line was taken from index 0 of the same list: a, b becomes a, b, a and then b, a.
    // The copy at the end must keep its bytes once the first line is gone.
    list.Delete(0);
    QCOMPARE(list[0], QByteArray("b"));
    QCOMPARE(list[1], QByteArray("a"));
}

void TestCore::randomCheckValues_data()
{
    QTest::addColumn<uint>("seed");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("seed 1") << 1u << QList<int>{346, 13854878, 1621890440};
    // Seed 0 gives 0 and then 346, the value that seed 1 gives first, so the two rows also check
    // each other.
    QTest::newRow("seed 0") << 0u << QList<int>{0, 346};
}

void TestCore::randomCheckValues()
{
    QFETCH(uint, seed);
    QFETCH(QList<int>, values);
    // Seeding starts the sequence again, so a row gives the same values whichever rows ran before
    // it. The values must then be drawn in the order listed.
    SeedRandom(seed);
    for (int expected : values)
        QCOMPARE(NextRandom(), expected);
}

void TestCore::textConversion()
{
    // The second byte of × is 0x7E, an ASCII value. A trail byte can look like plain text, so
    // bytes have to be read in pairs from the start.
    QCOMPARE("○×△"_sjis, QByteArray("\x81\x9b\x81\x7e\x81\xa2"));
    QCOMPARE(UnicodeToSjis(QStringLiteral("～")), QByteArray("\x81\x60"));
    QCOMPARE(UnicodeToSjis(QStringLiteral("a€b")), QByteArray("a?b"));
    // The emoji is two UTF-16 units but one character, so it becomes one '?' and not two.
    QCOMPARE(UnicodeToSjis(QStringLiteral("x😀y")), QByteArray("x?y"));
    // A lone surrogate is one '?', wherever it stands.
    QCOMPARE(UnicodeToSjis(QStringLiteral("a") + QChar(0xd83d) + QStringLiteral("b")), QByteArray("a?b"));
    // Here the text ends right after the high surrogate, so there is no next unit to look at when
    // deciding whether it is half of a pair.
    QCOMPARE(UnicodeToSjis(QStringLiteral("a") + QChar(0xd83d)), QByteArray("a?"));
    // The converter would write this private-use character as the bytes of "№".
    QCOMPARE(UnicodeToSjis(QStringLiteral("a") + QChar(0xf86f)), QByteArray("a?"));
    QCOMPARE(SjisToUnicode("\x81\x60"), QStringLiteral("～"));
    // A lead byte cut off at the end of one text is dropped, not joined to the next text.
    QCOMPARE(SjisToUnicode("a\x82"), QStringLiteral("a"));
    // 0x60 is a backtick alone but a trail byte after 0x82, and 82 60 is a full-width A. If the
    // lead byte dropped by the call above were remembered, this would read as that letter. The
    // literal is split because `\x60b` would be taken as one longer hex escape.
    QCOMPARE(SjisToUnicode("\x60"
                           "b"),
             QStringLiteral("`b"));
}

// Every one- and two-byte text, and all of them in one text with runs of ASCII between, read
// by the tables with each fast path held and by the converter.
void TestCore::codecReadsAsTheConverter()
{
    const Cp932 &codec = Cp932::Tables();
    // Gathers every pair in one text. Neighbours then meet: after 41 81 comes 41 82, so the bytes
    // 81 41 can be read together, which the separate two-byte texts do not try.
    QByteArray all;
    for (int first = 0; first < 256; ++first) {
        // A single byte also covers a lead byte with nothing after it.
        const char one = char(first);
        QCOMPARE(codec.Decode(QByteArrayView(&one, 1)), ReferenceSjisToUnicode(QByteArrayView(&one, 1)));
        QCOMPARE(codec.InvalidPositions(QByteArrayView(&one, 1)),
                 ReferenceInvalidPositions(QByteArrayView(&one, 1)));
        for (int second = 0; second < 256; ++second) {
            const char two[] = {char(first), char(second)};
            const QByteArrayView bytes(two, 2);
            // A plain `if` is used so that the message can name the two bytes in hex. Text and
            // invalid positions must both agree, since two readings can give the same text and
            // still differ in what they call invalid.
            if (codec.Decode(bytes) != ReferenceSjisToUnicode(bytes) ||
                codec.InvalidPositions(bytes) != ReferenceInvalidPositions(bytes))
                QFAIL(
                    qPrintable(QStringLiteral("%1 %2 reads otherwise").arg(first, 2, 16).arg(second, 2, 16)));
            all += bytes;
        }
        // The run has 34 printable bytes before its CR LF, more than a 32-byte step, with
        // double-byte text on both sides. A fast path has to enter the run and leave it at the
        // right byte.
        all += "  printable ASCII between the rows\r\n";
    }
    const auto restore = qScopeGuard([] { HoldFastPath(FastPath::Widest); });
    for (const FastPath width : {FastPath::Widest, FastPath::Sse2, FastPath::Plain}) {
        HoldFastPath(width);
        // The same text is decoded with each path held, so a mistake at a block edge shows up in
        // the path that made it.
        QCOMPARE(codec.Decode(all), ReferenceSjisToUnicode(all));
    }
    QCOMPARE(codec.InvalidPositions(all), ReferenceInvalidPositions(all));
}

// Every character of the basic plane alone, and every surrogate pair, written by the tables
// and by the converter; the log writes what its table of old wrote, held or not.
void TestCore::codecWritesAsTheConverter()
{
    const Cp932 &codec = Cp932::Tables();
    // The table is indexed by the UTF-16 unit itself and built once, before the loop looks up all
    // 65,536 units.
    const std::vector<uint16_t> logTable = ReferenceLogTable();
    // The counter is wider than a character on purpose: a `char16_t` would wrap from 0xFFFF to 0
    // and the loop would not end.
    for (uint32_t unit = 0; unit < 0x10000; ++unit) {
        const QString text{QChar(char16_t(unit))};
        // Both lists are new for each unit, so positions from an earlier character cannot hide or
        // cause a difference.
        QList<qsizetype> unheld, referenceUnheld;
        if (codec.Encode(text, &unheld) != ReferenceUnicodeToSjis(text, &referenceUnheld) ||
            unheld != referenceUnheld || codec.Written(char16_t(unit)) != logTable[unit])
            QFAIL(qPrintable(QStringLiteral("U+%1 is written otherwise").arg(unit, 4, 16, QLatin1Char('0'))));
    }
    for (char16_t high = 0xD800; high < 0xDC00; ++high) {
        // One text holds all 1,024 pairs of a high surrogate, so 1,024 comparisons cover 1,048,576
        // pairs. Joined in one text, they also check that each pair is taken as two units and the
        // next one starts in the right place.
        QString pairs;
        for (char16_t low = 0xDC00; low < 0xE000; ++low)
            pairs += QChar(high) + QString(QChar(low));
        QList<qsizetype> unheld, referenceUnheld;
        QCOMPARE(codec.Encode(pairs, &unheld), ReferenceUnicodeToSjis(pairs, &referenceUnheld));
        QCOMPARE(unheld, referenceUnheld);
    }
}

// `linesPerBlock` sets the form of the breaks in `text`: with 0 they stay as read; otherwise a
// newline ends a block and a line separator stands between lines inside one. `kept` holds the
// bytes with CR LF for each break, and is empty where `bytesKept` is false.
void TestCore::logReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("linesPerBlock");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bytesKept");
    QTest::addColumn<QByteArray>("kept");
    const QChar line = QChar::LineSeparator;
    QTest::newRow("CR LF, lone CR and lone LF are one break each")
        << QByteArray("a\r\nb\rc\nd") << 1 << QStringLiteral("a\nb\nc\nd") << true
        << QByteArray("a\r\nb\r\nc\r\nd");
    // With three lines to a block, the breaks after "a" and "b" become separators and the one
    // after "c" a newline. The break after "d" is only the first of its block, but it ends the
    // text, so it is a newline too.
    QTest::newRow("a block break after every third line and at the end")
        << QByteArray("a\nb\nc\nd\n") << 3 << QStringLiteral("a%1b%1c\nd\n").arg(line) << true
        << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    // Once 0x82 is dropped, the CR LF is the end of the text and becomes a newline, not a
    // separator. The dropped byte cannot be written back, so the bytes do not count as kept.
    QTest::newRow("a lead byte dropped after the last break leaves it at the end")
        << QByteArray("a\r\n\x82") << 3 << QStringLiteral("a\n") << false << QByteArray();
    QTest::newRow("breaks as read are kept as CR LF")
        << QByteArray("a\r\nb\r") << 0 << QStringLiteral("a\r\nb\r") << true << QByteArray("a\r\nb\r\n");
    QTest::newRow("Japanese is kept") << "○×"_sjis << 1 << QStringLiteral("○×") << true << "○×"_sjis;
    // More than one byte pair reads as this character, and it is written as FA 40. The text is
    // right, but writing it would change the bytes EE EF.
    QTest::newRow("a character written back from its other place is not kept")
        << QByteArray("\xee\xef") << 1 << QStringLiteral("ⅰ") << false << QByteArray();
}

void TestCore::logReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, linesPerBlock);
    QFETCH(QString, text);
    QFETCH(bool, bytesKept);
    QFETCH(QByteArray, kept);
    const auto restore = qScopeGuard([] { HoldFastPath(FastPath::Widest); });
    for (const FastPath width : {FastPath::Widest, FastPath::Plain}) {
        HoldFastPath(width);
        const LogReading reading = ReadLog(bytes, linesPerBlock);
        QCOMPARE(reading.text, text);
        QCOMPARE(reading.bytesKept, bytesKept);
        QCOMPARE(reading.bytes, kept);
        // The round trip is tried only where there are bytes to compare with and the breaks are in
        // block form. With 0 the text still holds CR LF and lone CR as they were read.
        if (bytesKept && linesPerBlock > 0)
            QCOMPARE(LogBytes(reading.text), kept);
    }
}

void TestCore::numberReading_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("value");
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    QTest::newRow("digits") << QByteArray("15") << 15;
    QTest::newRow("blanks and a tab before") << QByteArray(" \t 30") << 30;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("minus sign") << QByteArray("-7") << -7;
    QTest::newRow("text after the digits is ignored") << "30秒"_sjis << 30;
    // The digits must follow the sign directly. The blank ends the number before it has any
    // digits, which gives 0.
    QTest::newRow("blank between sign and digits") << QByteArray("- 5") << 0;
    QTest::newRow("letters") << QByteArray("abc") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    // The first byte is 0x82, not an ASCII digit, so reading stops at once with 0.
    QTest::newRow("full-width digits are not digits") << "３０"_sjis << 0;
    QTest::newRow("largest 32-bit value") << QByteArray("2147483647") << most;
    QTest::newRow("one past it stops there") << QByteArray("2147483648") << most;
    // Kept to 32 bits by wrapping, this number would come out as -1097262572, so the limit has to
    // be applied while the digits are read.
    QTest::newRow("12 digits stop at the largest") << QByteArray("123456789012") << most;
    // The magnitude 2147483648 does not fit a positive `int`, so this value checks that the lower
    // limit is reached exactly and not one short of it.
    QTest::newRow("smallest 32-bit value") << QByteArray("-2147483648") << least;
    QTest::newRow("12 negative digits stop at the smallest") << QByteArray("-123456789012") << least;
    // Forty digits overflow a 64-bit sum as well, so a wider type alone would not pass this row.
    QTest::newRow("40 digits never wrap") << QByteArray(40, '9') << most;
}

void TestCore::numberReading()
{
    QFETCH(QByteArray, line);
    QFETCH(int, value);
    QCOMPARE(ReadLeadingNumber(line), value);
}

void TestCore::drawPosition_data()
{
    QTest::addColumn<int>("activeLines");
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("questionLine");
    QTest::addColumn<int>("shownLine");
    QTest::addColumn<Ints>("choiceLines");
    QTest::addColumn<int>("answerLine");
    QTest::newRow("24 lines, draw 6, English shown: the drawn pair stands")
        << 24 << 6 << 0 << 16 << 16 << Ints{21, 23, 17, 19} << 17;
    QTest::newRow("24 lines, draw 7: too near the end, the first pair")
        << 24 << 7 << 0 << 4 << 4 << Ints{11, 5, 7, 9} << 5;
    QTest::newRow("24 lines, draw 5, Japanese shown: correct on Btn4")
        << 24 << 5 << 1 << 14 << 15 << Ints{16, 18, 20, 14} << 14;
    QTest::newRow("draw 0: correct on Btn1") << 24 << 0 << 0 << 4 << 4 << Ints{5, 7, 9, 11} << 5;
    QTest::newRow("draw 9 on 24 lines: first pair, correct on Btn4")
        << 24 << 9 << 1 << 4 << 5 << Ints{6, 8, 10, 4} << 4;
    QTest::newRow("12 lines, draw 0: the only place") << 12 << 0 << 0 << 4 << 4 << Ints{5, 7, 9, 11} << 5;
    QTest::newRow("12 lines, draw 3: first pair, correct on Btn2")
        << 12 << 3 << 0 << 4 << 4 << Ints{11, 5, 7, 9} << 5;
    QTest::newRow("odd 23 lines, draw 6: the last place still accepted")
        << 23 << 6 << 0 << 16 << 16 << Ints{21, 23, 17, 19} << 17;
    QTest::newRow("5 lines, draw 0") << 5 << 0 << 0 << 4 << 4 << Ints{5, 7, 9, 11} << 5;
}

void TestCore::drawPosition()
{
    QFETCH(int, activeLines);
    QFETCH(int, pick);
    QFETCH(int, direction);
    QFETCH(int, questionLine);
    QFETCH(int, shownLine);
    QFETCH(Ints, choiceLines);
    QFETCH(int, answerLine);
    const DrawLines lines = DrawPosition(activeLines, pick, direction);
    QCOMPARE(lines.questionLine, questionLine);
    QCOMPARE(lines.shownLine, shownLine);
    // The choice lines are copied into the column's type, so that order and length are compared
    // together and a failure can be reported for the whole list.
    QCOMPARE(Ints(lines.choiceLines.begin(), lines.choiceLines.end()), choiceLines);
    QCOMPARE(lines.answerLine, answerLine);
}

void TestCore::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("pipe without a writer") << QStringLiteral("fifo");
    QTest::newRow("endless device") << QStringLiteral("/dev/zero");
    QTest::newRow("folder") << QStringLiteral(".");
}

// A pipe, a device or a folder is refused at once, and the list keeps what it held.
void TestCore::onlyRegularFilesAreRead()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    // The pipe is made for every row, though only one row opens it. With no writer, an ordinary
    // open for reading would wait and hang the test.
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
    // The device has an absolute path and is used as it stands. The other names are taken inside
    // the temporary folder, where "." is the folder itself.
    const QString full = path.startsWith(QLatin1Char('/')) ? path : dir.filePath(path);
    TStringList list;
    list.SetText("a\r\nb");
    QVERIFY_THROWS_EXCEPTION(EFOpenError, list.LoadFromFile(full));
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list[1], QByteArray("b"));
}

void TestCore::sizeLimit_data()
{
    QTest::addColumn<QString>("path"); // "" for a file of 100 bytes
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<bool>("read");
    // With the row below, this fixes the limit as inclusive: 100 bytes pass at 100 and are refused
    // at 99.
    QTest::newRow("at the limit") << QString() << qsizetype(100) << true;
    QTest::newRow("a byte over") << QString() << qsizetype(99) << false;
    // Such a file tells no size: it is weighed as it is read.
    QTest::newRow("no size told, within")
        << QStringLiteral("/proc/self/status") << qsizetype(1 << 20) << true;
    QTest::newRow("no size told, over") << QStringLiteral("/proc/self/status") << qsizetype(16) << false;
}

void TestCore::sizeLimit()
{
    QFETCH(QString, path);
    QFETCH(qsizetype, limit);
    QFETCH(bool, read);
    QTemporaryDir dir;
    if (path.isEmpty())
        path = WriteFile(dir, QStringLiteral("hundred"), QByteArray(100, 'x'));
    // Only a non-empty result is asked for, because the contents of the process status file differ
    // from run to run.
    if (read)
        QVERIFY(!ReadFileBytes(path, nullptr, limit).isEmpty());
    else
        QVERIFY_THROWS_EXCEPTION(EFOpenError, ReadFileBytes(path, nullptr, limit));
}

// Moves, inserts and deletes across many blocks of the list's order, against a plain list.
void TestCore::movesKeepTheListInOrder()
{
    QByteArray text;
    QList<QByteArray> expected;
    // Every third line ends with a lone LF and the others with CR LF, so the list starts from
    // lines whose breaks differ in length. Each line carries its number, so a misplaced one can be
    // told from its neighbours.
    for (int i = 0; i < 9000; ++i) {
        expected << "line" + QByteArray::number(i);
        text += expected.last() + (i % 3 == 0 ? "\n" : "\r\n");
    }
    TStringList list;
    list.SetText(text);
    // The starting value is fixed, so a failure comes back with the same steps on the next run.
    uint32_t state = 12345;
    auto next = [&state](int below) {
        // Unsigned arithmetic wraps without undefined behaviour. The low 8 bits are shifted out
        // because they repeat after short periods in this kind of generator.
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % uint32_t(below));
    };
    for (int step = 0; step < 6000; ++step) {
        // Both positions are drawn at every step, even where one goes unused, and both are below
        // the current size. An insert therefore always goes before an existing line.
        const int from = next(int(expected.size()));
        const int to = next(int(expected.size()));
        // Of each six steps one inserts, one deletes and four move, so the size goes from 9,000 to
        // 9,001 and back, and the list stays long for all 6,000 steps.
        switch (step % 6) {
        case 0:
            list.Insert(to, "new" + QByteArray::number(step));
            expected.insert(to, "new" + QByteArray::number(step));
            break;
        case 1:
            list.Delete(from);
            expected.removeAt(from);
            break;
        default:
            // Both calls must mean the same by `to`: the index the line has after the move, once
            // it has been taken out of its old place.
            list.Move(from, to);
            expected.move(from, to);
        }
    }
    QCOMPARE(list.Count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(list[i], expected.at(i));
}

namespace {
// A file that cannot be opened gives a text that matches no expected record, so the comparison
// fails and shows the cause. It has no line break either, so a caller counting lines sees none
// before the file exists.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}
} // namespace

void TestCore::journalAppends_data()
{
    // "-" keeps a missing file apart from an empty one, as the journal must create the first and
    // add to the second.
    QTest::addColumn<QByteArray>("before"); // "-": no file
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("a new record gets each line and CR LF")
        << QByteArray("-") << QByteArray("x / 1\r\ny / 2\r\n");
    QTest::newRow("an empty file the same") << QByteArray() << QByteArray("x / 1\r\ny / 2\r\n");
    QTest::newRow("a record is added to, never replaced")
        << QByteArray("a / b\r\n") << QByteArray("a / b\r\nx / 1\r\ny / 2\r\n");
    // The record ends inside a double-byte character. The stray byte is left as it is and closed
    // with CR LF, so "x / 1" does not become part of the damaged line.
    QTest::newRow("a line cut short gets a break first")
        << QByteArray("a / b\r\n\x81") << QByteArray("a / b\r\n\x81\r\nx / 1\r\ny / 2\r\n");
    QTest::newRow("a record saved with lone LF breaks keeps them")
        << QByteArray("a / b\n") << QByteArray("a / b\nx / 1\r\ny / 2\r\n");
    QTest::newRow("a lone CR at the end is a break already")
        << QByteArray("a / b\r") << QByteArray("a / b\rx / 1\r\ny / 2\r\n");
}

void TestCore::journalAppends()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.rec"));
    if (before != "-")
        WriteFile(dir, QStringLiteral("journal.rec"), before);
    // Two appends are made because the second one meets the end left by the first, and must find a
    // finished line there and add no blank one.
    AppendRecordLine(path, "x / 1");
    AppendRecordLine(path, "y / 2");
    QCOMPARE(FileBytes(path), after);
}

void TestCore::journalRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a missing folder") << QStringLiteral("missing");
    QTest::newRow("a folder in the record's place") << QStringLiteral("folder");
    QTest::newRow("a pipe in the record's place, which must not hold the program") << QStringLiteral("fifo");
    QTest::newRow("a record that cannot be written") << QStringLiteral("read-only");
}

void TestCore::journalRefuses()
{
    QFETCH(QString, kind);

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("journal.rec"));
    if (kind == QLatin1String("missing"))
        path = dir.filePath(QStringLiteral("no/journal.rec"));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("journal.rec")));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else {
        // Root is not held back by file permissions, so the append would succeed and the row would
        // fail for no fault of the journal.
        if (::geteuid() == 0)
            QSKIP("root writes a read-only file all the same");
        WriteFile(dir, QStringLiteral("journal.rec"), "a / b\r\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    }
    QVERIFY_THROWS_EXCEPTION(EFCreateError, AppendRecordLine(path, "x / 1"));
    // A refusal must also leave the earlier record byte for byte as it was.
    if (kind == QLatin1String("read-only"))
        QCOMPARE(FileBytes(path), QByteArray("a / b\r\n"));
}

// A writer killed at any moment leaves every line it finished whole; the next one starts on a
// line of its own.
void TestCore::journalKilledKeepsEarlierLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.rec"));
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child appends without end and stays in this loop, so it does not run the rest of the
    // test. It stops when the parent kills it.
    if (child == 0) {
        for (int n = 0;; ++n)
            AppendRecordLine(path, "line / " + QByteArray::number(n));
    }
    {
        // The inner scope fixes the order: the child is killed and waited for before the append
        // below, so nothing else is writing by then. The guard also runs if the wait for 20 lines
        // fails and returns early.
        const auto killed = qScopeGuard([child] {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        });
        QTRY_VERIFY(FileBytes(path).count('\n') >= 20);
    }
    AppendRecordLine(path, "after / kill");

    const QList<QByteArray> lines = FileBytes(path).split('\n');
    // At least 20 lines from the child, the line added after the kill, and the empty piece behind
    // the last break make 22.
    QVERIFY(lines.size() >= 22);
    QCOMPARE(lines.last(), QByteArray());
    QCOMPARE(lines.at(lines.size() - 2), QByteArray("after / kill\r"));
    for (int n = 0; n < lines.size() - 3; ++n)
        QCOMPARE(lines.at(n), "line / " + QByteArray::number(n) + '\r');
}

// Two windows on one record, each line longer than a pipe's atomic write: every line whole, in
// some order, and no blank line between two.
void TestCore::journalTwoWritersLongLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.rec"));
    constexpr int linesEach = 200;
    // Writers and checks build lines with the same function. The letter tells whose line it is and
    // the number tells its place in that writer's order.
    const auto lineOf = [](char writer, int n) {
        return QByteArray(5000, writer) + " / " + QByteArray::number(n);
    };
    QList<pid_t> writers;
    for (const char writer : {'a', 'b'}) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child leaves through `_exit`, which skips destructors. A normal return would destroy
        // its copy of `dir` and remove the folder while the other writer still uses it.
        if (child == 0) {
            for (int n = 0; n < linesEach; ++n)
                AppendRecordLine(path, lineOf(writer, n));
            ::_exit(0);
        }
        writers.append(child);
    }
    // Both writers must have ended before the file is read. The status check also catches a child
    // that stopped on an error, which would otherwise show only as missing lines.
    for (const pid_t child : writers) {
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    QList<QByteArray> lines = FileBytes(path).split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), 2 * linesEach);
    // A missing key starts at 0, so each writer's count begins with its first line. The two may
    // mix in any way, but each one's own lines must come in order.
    QHash<char, int> next;
    for (const QByteArray &line : lines) {
        QVERIFY(line.endsWith('\r'));
        // The check above ensures that the line has at least one byte. A blank line would give CR
        // as the writer here and fail the comparison below.
        const char writer = line.at(0);
        QCOMPARE(line, lineOf(writer, next[writer]++) + '\r');
    }
}

// A real full disk: a small tmpfs with less room left than the line needs. The part of the line
// the disk took is cut off again, so the next line after room is made stands on its own.
void TestCore::journalFullDiskEndsOnWholeLine()
{
    QTemporaryDir dir;
    const QByteArray disk = QFile::encodeName(dir.filePath(QStringLiteral("disk")));
    QVERIFY(QDir().mkdir(QFile::decodeName(disk)));
    if (std::system(("mount -t tmpfs -o size=64k tmpfs '" + disk + "' 2>/dev/null").constData()) != 0)
        QSKIP("a tmpfs cannot be mounted here (the test must run as root): the full disk is not checked");
    // Declared after `dir`, so it runs first: the disk is unmounted before the temporary folder is
    // removed.
    const auto unmount = qScopeGuard([&disk] { std::system(("umount '" + disk + "'").constData()); });
    const QString path = QFile::decodeName(disk) + QStringLiteral("/journal.rec");
    const QString filler = QFile::decodeName(disk) + QStringLiteral("/filler");
    // This line is written while there is room, so the record exists and has a part-filled page
    // before the filler takes the rest.
    AppendRecordLine(path, "a / b");
    {
        // Without buffering, each write reports what the disk really took. The loop ends when a
        // write takes nothing or fails, and the scope then closes the file.
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (fill.write(block) > 0) {
        }
    }
    // The record's own page still has room for part of the line, not for all of it.
    const QByteArray line = QByteArray(20000, 'y') + " / z";
    QVERIFY_THROWS_EXCEPTION(EFCreateError, AppendRecordLine(path, line));
    // The record must be back at its 7 bytes, with no trace of the part that fitted.
    QCOMPARE(FileBytes(path), QByteArray("a / b\r\n"));
    QVERIFY(QFile::remove(filler));
    AppendRecordLine(path, "c / d");
    QCOMPARE(FileBytes(path), QByteArray("a / b\r\nc / d\r\n"));
}

QTEST_APPLESS_MAIN(TestCore)
#include "tst_core.moc"
