// pelmar-words, the teacher's companion: files it makes load in the real program with the
// pairs in order, word lists in their quirky forms, characters Shift-JIS cannot hold refused
// with their places, what check reports, retry and progress on a record the program saved,
// and the built command run as a process.

#include "verbs.h"
#include "wordsrun.h"

#include "Check.h"
#include "Commands.h"
#include "Pelmart.h"
#include "Progress.h"
#include "QuestionFile.h"
#include "RecordFile.h"
#include "ReviewSchedule.h"
#include "Unit2.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QTest>

#include <numeric>

using TextPairs = QList<QPair<QString, QString>>;

namespace {
// Without the WriteBom flag an encoder for a named byte order writes no mark, and the two UTF-16
// rows that use this helper would lose what they are about.
QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// Turns readable expectations into the bytes the program holds, so that they compare directly with
// what LoadedByTheProgram returns.
Pairs Sjis(const TextPairs &pairs)
{
    // Order and duplicates are kept, since the comparisons are made pair by pair in list order.
    Pairs bytes;
    for (const auto &[english, japanese] : pairs)
        bytes.append({UnicodeToSjis(english), UnicodeToSjis(japanese)});
    return bytes;
}

// Four pairs are the fewest that make accepts, so rows that swap one of them take the rest with
// mid(1) and still have enough.
const TextPairs FourPairs{{QStringLiteral("apple"), QStringLiteral("りんご")},
                          {QStringLiteral("cat"), QStringLiteral("猫")},
                          {QStringLiteral("dog"), QStringLiteral("犬")},
                          {QStringLiteral("bird"), QStringLiteral("鳥")}};
const QString FourRows = QStringLiteral("apple,りんご\ncat,猫\ndog,犬\nbird,鳥\n");

// Three languages, so that the columns option has something to choose.
const char Kvtml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
  <information><title>動物</title></information>
  <identifiers>
    <identifier id="0"><name>German</name><locale>de</locale></identifier>
    <identifier id="1"><name>English</name><locale>en</locale></identifier>
    <identifier id="2"><name>Japanese</name><locale>ja</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0"><translation id="0"><text>Katze</text></translation><translation id="2"><text>猫</text></translation><translation id="1"><text>cat</text></translation></entry>
    <entry id="1"><translation id="1"><text>dog</text></translation><translation id="2"><text>犬</text></translation><translation id="0"><text>Hund</text></translation></entry>
    <entry id="2"><translation id="1"><text>fish &amp; chips</text></translation><translation id="2"><text>魚</text></translation><translation id="0"><text>Fisch</text></translation></entry>
    <entry id="3"><translation id="1"><text>horse</text></translation><translation id="2"><text>馬</text></translation><translation id="0"><text>Pferd</text></translation></entry>
    <entry id="4"><translation id="1"><text>bird</text></translation><translation id="2"><text>鳥</text></translation><translation id="0"><text>Vögel</text></translation></entry>
  </entries>
</kvtml>
)";
} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, once, to fill its table. The test then runs once per row and fetches the columns by name,
// so names and types in QFETCH must match those in addColumn.
class TestWords : public QObject
{
    Q_OBJECT

private slots:
    void madeFileLoadsInTheProgram_data();
    void madeFileLoadsInTheProgram();
    void makeRefuses_data();
    void makeRefuses();
    void unreadableWordLists_data();
    void unreadableWordLists();
    void replaceWritesQuestionMarks();
    void outputNeverAnInputAndReplacedOnlyWithForce();
    void kvtmlTranslationsChosen_data();
    void kvtmlTranslationsChosen();
    void checkFindings_data();
    void checkFindings();
    void manyFindingsCollapsed_data();
    void manyFindingsCollapsed();
    void logLinesRecognised_data();
    void logLinesRecognised();
    void summaryLinesRecognised_data();
    void summaryLinesRecognised();
    void retryAndProgressOnARecordTheProgramSaved();
    void chartStaysReadable_data();
    void chartStaysReadable();
    void builtCommandAsAProcess();

public:
    // Public and static because main calls it without a test object. As it is no slot, Qt Test
    // does not run it as a test.
    static int PlayRoundInChild(const QStringList &arguments);

private:
};

// main acts on this option only when exactly four arguments follow it: question file, record, the
// text to stamp and the number of questions to miss.
const char PlayRoundOption[] = "--play-round";

// One round played by a learner through the real windows: the record opened when it exists,
// the question file loaded, the first `wrong` questions missed, the rest right, the name
// typed, the log stamped and saved. Makes real records for the README's chart.
int TestWords::PlayRoundInChild(const QStringList &arguments)
{
    const QString questions = arguments.at(0);
    const QString record = arguments.at(1);
    // Text that is not a number gives 0, which means a round with no question missed.
    const int wrong = arguments.at(3).toInt();
    TestWindows windows;
    if (QFile::exists(record))
        ReopenRecord(record);
    LoadThroughDialog(questions);
    // Questions count from 0, so with 3 to miss, questions 0, 1 and 2 get 'x' and question 3 is
    // the first to get 'o'.
    PlayRound([wrong](int question, const auto &) { return QLatin1Char(question < wrong ? 'x' : 'o'); });
    Stamp(arguments.at(2));
    SaveRecord(record);
    QTextStream(stderr) << windows.errors.join(QLatin1Char('\n'));
    // The round counts as played only if no error was collected and the button reads START again.
    const bool played = windows.errors.isEmpty() && Form1->BitBtn3->Caption() == "START";
    // A failed Qt Test check inside a helper ends only that helper, so the failure has to be asked
    // for here. The result becomes the exit status of the process: 0 for a played round, 1
    // otherwise.
    return played && !QTest::currentTestFailed() ? 0 : 1;
}

// Each row gives the list's file name, its raw bytes, options added to the make command and the
// pairs the program must end up with. Bytes rather than text are stored because line ends, byte
// order marks and encodings are what differ.
void TestWords::madeFileLoadsInTheProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<TextPairs>("expected");

    // replace changes the string it is called on, so it works on a copy and FourRows stays as it
    // is for the other rows.
    const QString crlf = QString(FourRows).replace(QLatin1String("\n"), QLatin1String("\r\n"));
    QTest::newRow("CR LF line ends") << "words.csv" << crlf.toUtf8() << QStringList() << FourPairs;
    QTest::newRow("LF line ends, none after the last row")
        << "words.csv" << FourRows.chopped(1).toUtf8() << QStringList() << FourPairs;
    QTest::newRow("lone CR line ends")
        << "words.csv" << QString(FourRows).replace(u'\n', u'\r').toUtf8() << QStringList() << FourPairs;
    QTest::newRow("UTF-8 with a byte order mark")
        << "words.csv" << QByteArray("\xEF\xBB\xBF") + crlf.toUtf8() << QStringList() << FourPairs;
    QTest::newRow("UTF-16 little-endian with a byte order mark")
        << "words.csv" << Utf16(crlf, QStringConverter::Utf16LE) << QStringList() << FourPairs;
    QTest::newRow("UTF-16 big-endian with a byte order mark")
        << "words.csv" << Utf16(FourRows, QStringConverter::Utf16BE) << QStringList() << FourPairs;
    // Inside quotes a comma is text and two quotes stand for one, so "say ""hi""" is read as say
    // "hi". The blanks around spaced are part of the field and stay.
    QTest::newRow("quoted separator, doubled quote, quoted blanks kept")
        << "words.csv"
        << QStringLiteral("\"big, red\",大きい\n\"say \"\"hi\"\"\",挨拶\n\" spaced \",空白\ncat,\"猫\"\n")
               .toUtf8()
        << QStringList()
        << TextPairs{{QStringLiteral("big, red"), QStringLiteral("大きい")},
                     {QStringLiteral("say \"hi\""), QStringLiteral("挨拶")},
                     {QStringLiteral(" spaced "), QStringLiteral("空白")},
                     {QStringLiteral("cat"), QStringLiteral("猫")}};
    // CR LF inside quotes gives one blank, not two, and a lone LF gives one as well. Without
    // --replace such a field is refused, as makeRefuses shows.
    QTest::newRow("quoted line breaks become a blank with --replace")
        << "words.csv" << QStringLiteral("\"two\r\nlines\",\"二\n行\"\ncat,猫\ndog,犬\nbird,鳥\n").toUtf8()
        << QStringList{QStringLiteral("--replace")}
        << TextPairs{{QStringLiteral("two lines"), QStringLiteral("二 行")}} + FourPairs.mid(1);
    // In the .tsv list the tab separates, so the comma in "red, ripe" needs no quotes while a tab
    // inside a field does.
    QTest::newRow("tab-separated with a quoted tab and a plain comma")
        << "words.tsv" << QStringLiteral("\"tab\there\"\tタブ\nred, ripe\t赤い\ncat\t猫\ndog\t犬\n").toUtf8()
        << QStringList()
        << TextPairs{{QStringLiteral("tab\there"), QStringLiteral("タブ")},
                     {QStringLiteral("red, ripe"), QStringLiteral("赤い")},
                     {QStringLiteral("cat"), QStringLiteral("猫")},
                     {QStringLiteral("dog"), QStringLiteral("犬")}};
    // Columns count from 1 and are given English first: 2,1 takes word as the English side and the
    // first column as the Japanese one. The third column is ignored, whether filled or empty.
    QTest::newRow("header row skipped, columns picked and swapped")
        << "words.csv"
        << QStringLiteral("意味,word,note\nりんご,apple,1\n猫,cat,\n犬,dog,3\n鳥,bird,4\n").toUtf8()
        << QStringList{QStringLiteral("--header"), QStringLiteral("--columns"), QStringLiteral("2,1")}
        << FourPairs;
    // Rows without any text, including one that is just a separator, are skipped without a
    // complaint. A row with only one side filled is a problem instead, and blanks around an
    // unquoted field are kept.
    QTest::newRow("empty rows left out, blanks kept as written")
        << "words.csv" << QStringLiteral("\n apple ,りんご\n,\n\ncat,猫\ndog,犬\nbird,鳥\n").toUtf8()
        << QStringList()
        << TextPairs{{QStringLiteral(" apple "), QStringLiteral("りんご")}} + FourPairs.mid(1);
}

// Goes the whole way round: make writes a file, the real program loads it, and its pairs, title,
// time limit and font size are compared with what went in.
void TestWords::madeFileLoadsInTheProgram()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(TextPairs, expected);

    QTemporaryDir dir;
    const QString input = WriteFile(dir, name, bytes);
    const QString output = dir.filePath(QStringLiteral("made.dat"));
    // The row's own options come last, after title, font and seconds. Those three differ from the
    // defaults of 14 and 10 and from the input's name, so a value that was not passed on would
    // show.
    const Run run =
        Words(QStringList{QStringLiteral("make"), input, QStringLiteral("-o"), output,
                          QStringLiteral("--title"), QStringLiteral("単語"), QStringLiteral("--font"),
                          QStringLiteral("16"), QStringLiteral("--seconds"), QStringLiteral("20")} +
              options);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // The title is the first line and the font size the second, each ended by CR LF.
    QVERIFY(ReadBytes(output).startsWith("単語\r\n16\r\n"_sjis));
    // Writing CR LF through a text mode that expands LF gives CR CR LF. The first half catches
    // that, the second catches bare line ends in a row.
    QVERIFY(!ReadBytes(output).contains("\r\r") && !ReadBytes(output).contains("\n\n"));

    TestWindows windows;
    QCOMPARE(LoadedByTheProgram(output), Sjis(expected));
    QCOMPARE(Form1->titl->Caption(), "単語"_sjis);
    QCOMPARE(Form1->Session().TimeLimit(), 20);
    QCOMPARE(Form1->Session().BaseFontSize(), 16);
    QVERIFY(windows.errors.isEmpty());
    // make only reads its input, so the list must be the same byte for byte afterwards.
    QCOMPARE(ReadBytes(input), bytes);
}

// Expected messages have the form file:line:column, both counted from 1. A problem that concerns a
// whole row leaves out the column, and one that concerns the whole list leaves out the line as
// well.
void TestWords::makeRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("problems");

    QTest::newRow("ü of fünf") << QStringLiteral("fünf,五\n") + FourRows
                               << QStringList{
                                      QStringLiteral("in.csv:1:2: 'ü' (U+00FC) has no Shift-JIS form")};
    // Each occurrence is reported, not just the first. In "coffee,café" the word, the comma and
    // "caf" fill columns 1 to 10, so é stands at 11; in "café" it stands at 4.
    QTest::newRow("é on the Japanese side, every occurrence")
        << FourRows + QStringLiteral("coffee,café\ncafé,喫茶店\n")
        << QStringList{QStringLiteral("in.csv:5:11: 'é' (U+00E9) has no Shift-JIS form"),
                       QStringLiteral("in.csv:6:4: 'é' (U+00E9) has no Shift-JIS form")};
    // Columns count characters, not UTF-16 units. "smile " fills 1 to 6, the first emoji is 7 and
    // the second 8; counting units would put the second at 9, since each emoji takes two.
    QTest::newRow("an emoji counts as one column")
        << QStringLiteral("smile 😀😀,笑顔\n") + FourRows
        << QStringList{QStringLiteral("in.csv:1:7: '😀' (U+1F600) has no Shift-JIS form"),
                       QStringLiteral("in.csv:1:8: '😀' (U+1F600) has no Shift-JIS form")};
    QTest::newRow("a line break inside a field, and a place after it")
        << QStringLiteral("\"a\r\nb\",エ\nfünf,五\n") + FourRows
        << QStringList{
               QStringLiteral("in.csv:1:3: a line break inside a field (a question file holds each side "
                              "on one line)"),
               QStringLiteral("in.csv:3:2: 'ü' (U+00FC) has no Shift-JIS form")};
    // A side of blanks only counts as empty, and a row with a single column has an empty Japanese
    // side. All three rows are reported in one run.
    QTest::newRow("empty and missing sides")
        << FourRows + QStringLiteral("empty,\n  ,空白\nalone\n")
        << QStringList{QStringLiteral("in.csv:5: the Japanese side is empty"),
                       QStringLiteral("in.csv:6: the English side is empty"),
                       QStringLiteral("in.csv:7: the Japanese side is empty")};
    QTest::newRow("fewer than four pairs")
        << QStringLiteral("apple,りんご\n")
        << QStringList{QStringLiteral("in.csv: too few pairs (1); the quiz needs at least four")};
    // The place is that of the opening quote, not the end of the file where the reader notices the
    // lack.
    QTest::newRow("a quoted field that never ends")
        << FourRows + QStringLiteral("\"open,開\n")
        << QStringList{QStringLiteral("in.csv:5:1: the quoted field that starts here never ends")};
}

// A refusal must name every problem, exit with 2 and leave nothing behind.
void TestWords::makeRefuses()
{
    QFETCH(QString, text);
    QFETCH(QStringList, problems);

    QTemporaryDir dir;
    // Working inside the directory lets the input be given as plain in.csv, so the expected
    // messages need no temporary path.
    QVERIFY(QDir::setCurrent(dir.path()));
    WriteFile(dir, QStringLiteral("in.csv"), text.toUtf8());
    const Run run = Words(
        {QStringLiteral("make"), QStringLiteral("in.csv"), QStringLiteral("-o"), QStringLiteral("out.dat")});
    QCOMPARE(run.status, 2);
    // The problems word for word; their count by kind follows.
    QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
    // indexOf gives -1 when the line that opens the counts is absent, and then all lines are
    // compared. If it stands at index 2, just the first two lines are.
    const qsizetype counts = lines.indexOf(QStringLiteral("nothing written; the problems by kind:"));
    QCOMPARE(counts < 0 ? lines : lines.first(counts), problems);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.dat"))));
    // Looks at the whole directory, so a partly written file under some other name would fail the
    // test too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("in.csv")});
}

// Lists that cannot be read at all. Each row expects a single message, given in full.
void TestWords::unreadableWordLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // "apple,x" and its line end are bytes 0 to 7 and f is 8, so 0xFC is at offset 9: offsets
    // count from 0, lines from 1. 0xFC cannot occur in UTF-8.
    QTest::newRow("Latin-1 bytes") << "in.csv" << QByteArray("apple,x\nf\xFCnf,y\n")
                                   << "in.csv:2: byte 0xFC at offset 9 reads neither as UTF-8 nor as "
                                      "Shift-JIS (code page 932); save the list as UTF-8, or name its "
                                      "encoding with --encoding utf-8|utf-16|cp932";
    QTest::newRow("KVTML of another version")
        << "in.kvtml" << QByteArray("<kvtml version=\"1.0\"><e/></kvtml>")
        << "in.kvtml:1: not a KVTML 2.0 file";
    // The line is the one where the data stops. The text after it is the wording of Qt's XML
    // reader, so this row depends on that wording.
    QTest::newRow("XML cut short") << "in.kvtml" << QByteArray("<kvtml version=\"2.0\">\n<entries><entry>")
                                   << "in.kvtml:2: Premature end of document.";
}

void TestWords::unreadableWordLists()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    WriteFile(dir, name, bytes);
    const Run run = Words({QStringLiteral("make"), name, QStringLiteral("-o"), QStringLiteral("out.dat")});
    QCOMPARE(run.status, 2);
    // The complete error text is compared, so a further line, such as a count by kind, would fail.
    QCOMPARE(run.err, message + u'\n');
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.dat"))));
}

// With --replace, characters that make otherwise refuses are written as '?' and the command
// succeeds, telling how many there were.
void TestWords::replaceWritesQuestionMarks()
{
    QTemporaryDir dir;
    const QString input = WriteFile(dir, QStringLiteral("in.csv"),
                                    (QStringLiteral("fünf,五\nsmile 😀,笑顔\n") + FourRows).toUtf8());
    const QString output = dir.filePath(QStringLiteral("out.dat"));
    const Run run =
        Words({QStringLiteral("make"), input, QStringLiteral("--replace"), QStringLiteral("-o"), output});
    QCOMPARE(run.status, 0);
    // ü and the emoji are one character each, though the emoji is two UTF-16 units, so the count
    // is 2 and "smile 😀" ends in a single '?'.
    QVERIFY2(run.out.contains(QLatin1String("2 characters written as '?'")), qPrintable(run.out));
    const QuestionFile made = QuestionFileFromBytes(ReadBytes(output));
    // value() gives an empty pair when the list is too short, so the comparison fails with a
    // message where at() would stop the whole run.
    QCOMPARE(made.pairs.value(0), (Pair{"f?nf", "五"_sjis}));
    QCOMPARE(made.pairs.value(1), (Pair{"smile ?", "笑顔"_sjis}));
    QCOMPARE(made.title(), QByteArray("in")); // no title given: the input's name
    // No font size or time was given, so these are the defaults of make.
    QCOMPARE(made.fontSize(), 14);
    QCOMPARE(made.seconds(), 10);
}

// Three runs in a fixed order: the refused ones must leave old.dat and q.dat untouched, and the
// last may then replace old.dat.
void TestWords::outputNeverAnInputAndReplacedOnlyWithForce()
{
    QTemporaryDir dir;
    const QString input = WriteFile(dir, QStringLiteral("in.csv"), FourRows.toUtf8());
    const QString existing = WriteFile(dir, QStringLiteral("old.dat"), "old");
    const QString question =
        WriteFile(dir, QStringLiteral("q.dat"), QuestionFileBytes("Q", 12, 10, NumberedPairs(4)));

    Run run = Words({QStringLiteral("make"), input, QStringLiteral("-o"), existing});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err,
             QStringLiteral("pelmar-words make: %1 exists; add --force to replace it\n").arg(existing));
    QCOMPARE(ReadBytes(existing), QByteArray("old"));

    // q.dat is both input and output here. --force allows an existing file to be replaced, but not
    // one of the inputs.
    run = Words(
        {QStringLiteral("make"), question, input, QStringLiteral("--force"), QStringLiteral("-o"), question});
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains(QLatin1String("is an input")));
    QCOMPARE(ReadBytes(question), QuestionFileBytes("Q", 12, 10, NumberedPairs(4)));

    // Merging: the question file's header and pairs first, then the list's.
    run = Words(
        {QStringLiteral("make"), question, input, QStringLiteral("--force"), QStringLiteral("-o"), existing});
    QCOMPARE(run.status, 0);
    const QuestionFile merged = QuestionFileFromBytes(ReadBytes(existing));
    QCOMPARE(merged.title(), QByteArray("Q"));
    // 12 is the size in q.dat and not the default of 14, so it shows that the header came from the
    // merged question file.
    QCOMPARE(merged.fontSize(), 12);
    QCOMPARE(merged.pairs.size(), 8);
    // NumberedPairs starts at word0, so index 3 is the last pair of q.dat and index 4 the first
    // row of the list.
    QCOMPARE(merged.pairs.at(3), (Pair{"word3", "意味3"_sjis}));
    QCOMPARE(merged.pairs.at(4), (Pair{"apple", "りんご"_sjis}));
}

// For KVTML the columns option names two identifiers by id, name or locale, the English side
// first.
void TestWords::kvtmlTranslationsChosen_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // the first pair, or the message

    // These are ids, not positions: 1 is English and 2 Japanese. Entry 0 lists its translations in
    // the order 0, 2, 1, so taking them by position would give the wrong words.
    QTest::newRow("by id") << "1,2" << 0 << "cat|猫";
    QTest::newRow("by locale") << "en,ja" << 0 << "cat|猫";
    // The order of the names decides which text goes on which side, so swapping them swaps the
    // sides of the pairs.
    QTest::newRow("by name, Japanese first") << "Japanese,English" << 0 << "猫|cat";
    QTest::newRow("German has a character Shift-JIS lacks")
        << "de,ja" << 2 << "animals.kvtml:14:145: 'ö' (U+00F6) has no Shift-JIS form";
    QTest::newRow("an identifier the file lacks")
        << "fr,ja" << 2
        << "animals.kvtml: no identifier \"fr\"; the file has 0 (German, de), 1 (English, en), 2 "
           "(Japanese, ja)";
}

void TestWords::kvtmlTranslationsChosen()
{
    QFETCH(QString, columns);
    QFETCH(int, status);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    WriteFile(dir, QStringLiteral("animals.kvtml"), Kvtml);
    const Run run =
        Words({QStringLiteral("make"), QStringLiteral("animals.kvtml"), QStringLiteral("--columns"), columns,
               QStringLiteral("-o"), QStringLiteral("animals.dat")});
    QCOMPARE(run.status, status);
    if (status != 0) {
        // Only the first line is compared, as further lines may follow it.
        QCOMPARE(run.err.split(u'\n').value(0), expected);
        return;
    }
    const QuestionFile made = QuestionFileFromBytes(ReadBytes(dir.filePath(QStringLiteral("animals.dat"))));
    QCOMPARE(made.title(), "動物"_sjis);
    QCOMPARE(made.pairs.size(), 5);
    const QStringList first = expected.split(u'|');
    QCOMPARE(made.pairs.at(0), (Pair{UnicodeToSjis(first.at(0)), UnicodeToSjis(first.at(1))}));
    // The entry for "fish & chips" is at index 2. Both sides are joined because the row with
    // Japanese first has the English text on the other side.
    QCOMPARE(SjisToUnicode(made.pairs.at(2).english + made.pairs.at(2).japanese).contains(u'&'), true);
}

void TestWords::checkFindings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("findings"); // line:column:severity

    const QByteArray four = QuestionFileBytes("Four", 12, 10, NumberedPairs(4));
    Pairs repeated = NumberedPairs(5);
    repeated[3].second = repeated[0].second; // three pairs apart: on the buttons together
    repeated[4].second = repeated[1].second; // and again
    Pairs farApart = NumberedPairs(6);
    farApart[4].second = farApart[0].second; // four apart: never offered together
    farApart[5].first = farApart[3].first;   // English twice, for the other direction
    Pairs empty = NumberedPairs(4);
    empty[1].first.clear();
    empty[2].second.clear();
    Pairs badByte = NumberedPairs(4);
    // 0x82 opens a two-byte character, but a blank cannot be its second byte. The blank also ends
    // the escape: in "\x82c" the c would be read as another hexadecimal digit.
    badByte[0].first = "ab\x82 c";

    QTest::newRow("clean") << four << 0 << QStringList();
    QTest::newRow("font 9 and 5 seconds apply")
        << QuestionFileBytes("Edge", 9, 5, NumberedPairs(4)) << 0 << QStringList();
    QTest::newRow("font 29 not applied, 4 seconds become 10")
        << QuestionFileBytes("Off", 29, 4, NumberedPairs(4)) << 1
        << QStringList{"2:0:warning", "4:0:warning"};
    QTest::newRow("unpaired last line") << four + "extra" << 1 << QStringList{"13:0:warning"};
    QTest::newRow("empty English and Japanese lines")
        << QuestionFileBytes("E", 12, 10, empty) << 1 << QStringList{"7:0:warning", "10:0:warning"};
    QTest::newRow("byte that is not Shift-JIS")
        << QuestionFileBytes("B", 12, 10, badByte) << 1 << QStringList{"5:3:warning"};
    QTest::newRow("meaning twice within four pairs")
        << QuestionFileBytes("R", 12, 10, repeated) << 1 << QStringList{"12:0:warning", "14:0:warning"};
    QTest::newRow("English twice within four pairs, meaning four apart")
        << QuestionFileBytes("F", 12, 10, farApart) << 1 << QStringList{"15:0:warning"};
    QTest::newRow("fewer than four pairs")
        << QuestionFileBytes("3", 12, 10, NumberedPairs(3)) << 2 << QStringList{"0:0:error"};
    QTest::newRow("three lines: not a question file")
        << QByteArray("a\r\nb\r\nc\r\n") << 2 << QStringList{"0:0:error"};
}

// Calls the check on bytes directly, without files or a command line. The exit status follows the
// worst finding: 0 for none, 1 for warnings, 2 for an error.
void TestWords::checkFindings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QStringList, findings);

    const CheckReport report = CheckQuestionBytes(QStringLiteral("q.dat"), bytes);
    QStringList found;
    for (const Finding &finding : report.findings)
        found.append(QStringLiteral("%1:%2:%3")
                         .arg(finding.line)
                         .arg(finding.column)
                         .arg(QLatin1String(finding.severity == Finding::Error ? "error" : "warning")));
    // The lists are compared in order, so findings must come by rising line.
    QCOMPARE(found, findings);
    QCOMPARE(report.exitStatus(), status);
}

// The first of 150 pairs has nothing before it to repeat, which leaves 149 warnings. Ten shown
// leave 139 to count, one shown leaves 148, and with --all there is no counting line.
void TestWords::manyFindingsCollapsed_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the input
    QTest::addColumn<int>("shown");             // findings word for word
    QTest::addColumn<QString>("rest");          // the line that counts the others, if any

    QTest::newRow("check: ten examples")
        << QStringList{QStringLiteral("check")} << 10
        << QStringLiteral("  ... and 139 more of this kind; --all lists every one");
    QTest::newRow("check --all: every one")
        << QStringList{QStringLiteral("check"), QStringLiteral("--all")} << 149 << QString();
    QTest::newRow("make: the first of the written file, the rest counted")
        << QStringList{QStringLiteral("make"), QStringLiteral("-o"), QStringLiteral("out.dat")} << 1
        << QStringLiteral("  ... and 148 more of this kind");
}

// 150 pairs of one meaning: 149 warnings of one kind, each counted however many are shown.
void TestWords::manyFindingsCollapsed()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, shown);
    QFETCH(QString, rest);

    QTemporaryDir dir;
    const bool make = arguments.first() == QLatin1String("make");
    Pairs same;
    QString rows;
    for (int k = 0; k < 150; ++k) {
        same.append({"word" + QByteArray::number(k), "同じ"_sjis});
        rows += QStringLiteral("word%1,同じ\n").arg(k);
    }
    // The same pairs are given to each command in the form it takes: a word list for make, a
    // question file for check.
    const QString input =
        make ? WriteFile(dir, QStringLiteral("in.csv"), rows.toUtf8())
             : WriteFile(dir, QStringLiteral("in.dat"), QuestionFileBytes("S", 12, 10, same));
    // In the make row the last argument is the bare output name, which has to become a path inside
    // the temporary directory.
    if (make)
        arguments.last() = dir.filePath(arguments.last());
    // The input goes right after the verb and before the options.
    arguments.insert(1, input);
    const Run run = Words(arguments);
    // Warnings do not stop make, which still exits with 0, while check reports them with 1.
    QCOMPARE(run.status, make ? 0 : 1);

    const QStringList lines = run.out.split(u'\n');
    const QString first =
        make ? QStringLiteral("%1:8: warning: the meaning").arg(dir.filePath(QStringLiteral("out.dat")))
             : QStringLiteral("%1:8: warning: The meaning").arg(input);
    // The blank and colon matter: the totals line holds "warnings: ", which this filter does not
    // match, so only findings are counted.
    QCOMPARE(lines.filter(QStringLiteral("warning: ")).size(), shown);
    // The line with the totals is required of check alone.
    QVERIFY2(lines.contains(QLatin1String("  warnings: 149, errors: 0")) || make, qPrintable(run.out));
    QVERIFY2(lines.filter(QStringLiteral("warning: ")).value(0).startsWith(first), qPrintable(run.out));
    QCOMPARE(lines.filter(QStringLiteral("more")), rest.isEmpty() ? QStringList() : QStringList{rest});
    if (make)
        QCOMPARE(QuestionFileFromBytes(ReadBytes(dir.filePath(QStringLiteral("out.dat")))).pairs.size(), 150);
}

// A log line is a mark, a blank, the question, " / " and the answer. All three have to be there
// for the line to be recognised.
void TestWords::logLinesRecognised_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("outcome"); // -1: not a log line
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("correct") << "○ apple / りんご"_sjis << int(Outcome::Correct) << QByteArray("apple")
                             << "りんご"_sjis;
    QTest::newRow("wrong, Japanese asked")
        << "× 猫 / cat"_sjis << int(Outcome::Wrong) << "猫"_sjis << QByteArray("cat");
    QTest::newRow("timed out") << "△ dog / 犬"_sjis << int(Outcome::Timeout) << QByteArray("dog")
                               << "犬"_sjis;
    // The first separator divides the line, so "and / or / または" gives the question "and" and the
    // answer "or / または".
    QTest::newRow("skipped, answer holding the separator")
        << ">> and / or / または"_sjis << int(Outcome::Skip) << QByteArray("and") << "or / または"_sjis;
    // The slashes in the date have no blanks around them, and the line starts with no mark.
    QTest::newRow("summary line") << "NAME  50%  4  2026/12/16 動物"_sjis << -1 << QByteArray()
                                  << QByteArray();
    QTest::newRow("mark without separator") << "× typed note"_sjis << -1 << QByteArray() << QByteArray();
    QTest::newRow("mark without its blank") << "×cat / 猫"_sjis << -1 << QByteArray() << QByteArray();
}

void TestWords::logLinesRecognised()
{
    QFETCH(QByteArray, line);
    QFETCH(int, outcome);
    QFETCH(QByteArray, question);
    QFETCH(QByteArray, answer);

    const auto parsed = ParseLogLine(line);
    // An outcome of -1 in the table stands for a line that must be turned down. Such rows end
    // here, as there is nothing to look into.
    QCOMPARE(parsed.has_value(), outcome >= 0);
    if (!parsed)
        return;
    QCOMPARE(int(parsed->outcome), outcome);
    QCOMPARE(parsed->question(), question);
    QCOMPARE(parsed->answer(), answer);
}

// The parts are put together by ComposeSummaryLine and must come back unchanged from
// ParseSummaryLine.
void TestWords::summaryLinesRecognised_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QDate>("expected");

    // The 16th cannot be a month, so 12/16/26 and 16.12.26 can each be read in one way only, and
    // all the known formats must give this one day.
    const QDate day(2026, 12, 16);
    QTest::newRow("Japanese short date")
        << "山田"_sjis << QByteArray("2026/12/16") << "中学英語 1"_sjis << day;
    // One blank also stands between date and title, so the reader must not end the date at its
    // first blank.
    QTest::newRow("C locale date with blanks")
        << QByteArray("NAME") << QByteArray("16 Dec 2026") << "動物"_sjis << day;
    QTest::newRow("US date, two-digit year")
        << QByteArray("Ken") << QByteArray("12/16/26") << QByteArray("Unit 3") << day;
    QTest::newRow("German date") << QByteArray("Jo") << QByteArray("16.12.26") << QByteArray("x") << day;
    QTest::newRow("name emptied, title empty")
        << QByteArray() << QByteArray("2026/12/16") << QByteArray() << day;
    // Two blanks separate the name from the percentage, so a name holding two blanks must not be
    // cut at the first of them.
    QTest::newRow("two blanks inside the name")
        << QByteArray("Hana  K") << QByteArray("2026/12/16") << QByteArray("T  2") << day;
    // The line is still recognised and the date kept as text; just the parsed date is invalid.
    QTest::newRow("date in no known format")
        << QByteArray("A") << QByteArray("someday") << QByteArray("T") << QDate();
}

void TestWords::summaryLinesRecognised()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, title);
    QFETCH(QDate, expected);

    const auto summary = ParseSummaryLine(ComposeSummaryLine(name, "75", "12", date, title));
    QVERIFY(summary);
    QCOMPARE(summary->name, name);
    QCOMPARE(summary->percent, 75);
    QCOMPARE(summary->questions, 12);
    QCOMPARE(summary->dateText, date);
    QCOMPARE(summary->date, expected);
    QCOMPARE(summary->title, title);
}

// A learner plays two rounds, one each way, misses some questions by a wrong choice, a
// timeout and a skip, stamps the log and saves it: retry gives exactly those pairs.
void TestWords::retryAndProgressOnARecordTheProgramSaved()
{
    TestWindows windows;
    QTemporaryDir dir;
    const QString questions =
        WriteFile(dir, QStringLiteral("lesson.dat"), QuestionFileBytes("Lesson", 12, 10, NumberedPairs(20)));
    LoadThroughDialog(questions);
    TForm1 *f = Form1;

    // Two lists kept in step: misses[k] is how often missed[k] was missed. A pair missed again
    // raises its count and keeps its place from the first miss.
    QList<Pair> missed;
    QList<int> misses;
    const auto miss = [&](const Pair &pair) {
        const qsizetype known = missed.indexOf(pair);
        if (known >= 0) {
            ++misses[known];
            return;
        }
        missed.append(pair);
        misses.append(1);
    };
    int grade = -1;
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            QTest::mouseClick(f->BitBtn4, Qt::LeftButton); // E <-> J
        const int played = PlayRound([&](int question, const QPair<QByteArray, QByteArray> &asked) {
            // Out of ten questions 4 times out, 6 is skipped, 0, 3 and 9 are wrong and the rest
            // right. The test for 6 must come before the one for multiples of 3, which would make
            // it a wrong choice.
            const QChar mark = QLatin1Char(question == 4   ? 't'
                                           : question == 6 ? 's'
                                           : question % 3  ? 'o'
                                                           : 'x');
            if (mark != QLatin1Char('o'))
                miss(Pair{asked.first, asked.second});
            return mark;
        });
        QCOMPARE(played, 10);
        // Overwritten in each round, so after the loop it holds the second round's grade, which is
        // compared with the second summary below.
        grade = GradeShown();
        Stamp();
    }
    // Confirms that the click before the second round really changed the direction.
    QCOMPARE(f->Session().Direction(), 1);
    const QString record = dir.filePath(QStringLiteral("hana.rec"));
    SaveRecord(record);
    QVERIFY(windows.errors.isEmpty());

    // Sorts indices instead of the pairs, so that both lists can be looked up through them. Pairs
    // missed most come first, and the stable sort keeps equal ones in the order of their first
    // miss: counts 1, 2, 1 give the order 1, 0, 2.
    QList<qsizetype> order(missed.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return misses[a] > misses[b]; });
    Pairs expected;
    for (qsizetype k : order)
        expected.append({missed.at(k).english, missed.at(k).japanese});

    const QByteArray recordBytes = ReadBytes(record);
    // Once with the question file named and once from the record alone. Both must give the same
    // pairs in the same order.
    for (const QStringList &from : {QStringList{QStringLiteral("--from"), questions}, QStringList()}) {
        // The number of extra arguments, 2 or 0, gives each run an output of its own, so the
        // second does not meet the file of the first.
        const QString output = dir.filePath(QStringLiteral("retry%1.dat").arg(from.size()));
        const Run run =
            Words(QStringList{QStringLiteral("retry"), record, QStringLiteral("-o"), output} + from);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(run.err, QString());
        QCOMPARE(LoadedByTheProgram(output), expected);
        // The title is taken over from the file given with --from; without one the command uses
        // its own.
        QCOMPARE(f->titl->Caption(), from.isEmpty() ? "復習"_sjis : QByteArray("Lesson"));
    }
    // retry reads the record and must not change it.
    QCOMPARE(ReadBytes(record), recordBytes);

    // The two summary lines stamped after the rounds: today's date, read back.
    QStringList notes;
    const QList<Result> results = CollectResults({RecordInput{record, ReadRecordLines(record)}}, notes);
    // Notes are added to the list passed in, and a record the program itself saved must give rise
    // to none.
    QCOMPARE(notes, QStringList());
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.at(1).summary.date, QDate::currentDate());
    QCOMPARE(results.at(1).summary.title, QByteArray("Lesson"));
    QCOMPARE(results.at(1).summary.questions, 10);
    QCOMPARE(results.at(1).summary.percent, grade);
    const QString chart = dir.filePath(QStringLiteral("chart.png"));
    SaveChart(chart, results);
    const QImage image(chart);
    QCOMPARE(image.size(), QSize(900, 520));
    // The corner pixel shows that the picture has a painted white background and is not
    // transparent there.
    QVERIFY(image.pixelColor(0, 0) == Qt::white);
}

void TestWords::chartStaysReadable_data()
{
    QTest::addColumn<int>("rounds");
    QTest::addColumn<int>("lessons");
    QTest::addColumn<bool>("weekly");

    QTest::newRow("20 rounds: one mark each") << 20 << 2 << false;
    QTest::newRow("500 rounds with a review most days: a mark a week") << 500 << 5 << true;
    QTest::newRow("more lessons than the legend holds") << 200 << 30 << true;
}

// A round a day, half of them review mornings; the lessons taken in turn, a block each. The
// legend names lessons only (each morning's review title is its lesson's), and a long history
// is drawn a week to a mark rather than a round to a mark.
void TestWords::chartStaysReadable()
{
    QFETCH(int, rounds);
    QFETCH(int, lessons);
    QFETCH(bool, weekly);

    QList<Result> results;
    const QDate first(2026, 5, 11);
    for (int k = 0; k < rounds; ++k) {
        const QDate day = first.addDays(k);
        // Multiplying before dividing spreads the rounds evenly in whole numbers: with 20 rounds
        // and 2 lessons, rounds 0 to 9 give Lesson 1 and 10 to 19 give Lesson 2.
        const AnsiString lesson = "Lesson " + QByteArray::number(1 + k * lessons / rounds);
        // Each second day is a review, with an empty name and a title made from the day and the
        // lesson. Left as they are, those titles would differ from morning to morning and flood
        // the legend.
        const bool review = k % 2 == 1;
        results.append(Result{QStringLiteral("hana.rec"), k + 1,
                              SummaryLine{review ? AnsiString() : AnsiString("Hana"), 40 + k % 60, 10,
                                          day.toString(Qt::ISODate).toLatin1(), day,
                                          review ? ReviewTitle(day, lesson) : lesson}});
    }
    QTemporaryDir dir;
    const QString chart = dir.filePath(QStringLiteral("chart.svg"));
    SaveChart(chart, results);
    const QString svg = QString::fromUtf8(ReadBytes(chart));
    // Takes the text of each text element in the order of the drawing, which is why the heading is
    // expected first.
    static const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    QStringList texts;
    for (const auto &match : text.globalMatch(svg))
        texts.append(match.captured(1));
    QCOMPARE(texts.first(),
             weekly ? QStringLiteral("Percent correct by week (the mean; a bar from lowest to highest)")
                    : QStringLiteral("Percent correct by date"));
    // Each lesson named once, in the order of the names, as many as fit and the rest counted.
    const QStringList named = texts.filter(QRegularExpression(QStringLiteral("^Lesson \\d+$")));
    // A legend with up to ten lessons must name them all, and a longer one at least ten.
    QVERIFY(named.size() >= std::min(lessons, 10));
    QCOMPARE(QSet<QString>(named.cbegin(), named.cend()).size(), named.size());
    const qsizetype legend = named.size();
    // The counting entry appears exactly when lessons are left out: with 12 of 30 named it would
    // read "and 18 more".
    QCOMPARE(texts.contains(QStringLiteral("and %1 more").arg(lessons - legend)), lessons > legend);
    QCOMPARE(legend<lessons, lessons> 10);
    QVERIFY(texts.filter(QStringLiteral("復習")).isEmpty());
    QVERIFY(texts.contains(QStringLiteral("review rounds")));
    // A mark a round, or a mark a week of each kind and lesson, and the legend's.
    const qsizetype marks = svg.count(QLatin1String("<circle"));
    // One circle for each lesson named and one for the common entry of the review rounds, taken
    // off so that only the marks of the chart remain.
    const qsizetype legendMarks = legend + 1;
    // A week holds up to two kinds of mark, and a change of lesson within a week adds more. For
    // 500 rounds and 5 lessons the limit is 2 * (71 + 5 + 1) = 154, far below a mark for each
    // round.
    if (weekly)
        QVERIFY2(marks - legendMarks <= 2 * (rounds / 7 + lessons + 1), qPrintable(QString::number(marks)));
    else
        QCOMPARE(marks - legendMarks, rounds);
}

// Runs the real executable, so that exit status, both output streams, encoding and relative paths
// are tested as a shell would see them.
void TestWords::builtCommandAsAProcess()
{
    QTemporaryDir dir;
    // 3 seconds is below the least the program applies, which gives check a warning to report. The
    // Japanese title shows whether the output arrives as UTF-8.
    const QString lesson = WriteFile(dir, QStringLiteral("lesson.dat"),
                                     QuestionFileBytes("動物の名前"_sjis, 12, 3, NumberedPairs(4)));
    const auto run = [&](const QStringList &arguments) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(PELMAR_WORDS_BINARY), arguments);
        // Waits up to 60 seconds. A process that does not finish, or does not start, gives -1,
        // which matches none of the statuses expected below.
        const bool finished = process.waitForFinished(60000);
        // A console program's lines end in CR LF on Windows.
        const auto text = [](const QByteArray &bytes) {
            return QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        };
        return std::tuple{finished ? process.exitCode() : -1, text(process.readAllStandardOutput()),
                          text(process.readAllStandardError())};
    };

    auto [status, out, err] = run({QStringLiteral("check"), lesson});
    QCOMPARE(status, 1);
    QVERIFY2(out.contains(QStringLiteral("title: 動物の名前")), qPrintable(out));
    QVERIFY(out.contains(QStringLiteral("%1:4: warning: 3 seconds per question is below 5").arg(lesson)));

    std::tie(status, out, err) = run({QStringLiteral("check"), QStringLiteral("--json"), lesson});
    QCOMPARE(status, 1);
    QVERIFY(out.contains(QLatin1String("\"secondsFallback\": true")));

    // Names without a path are found through the working directory set for the process. lesson.dat
    // is there from the start, so without --force the command must refuse.
    WriteFile(dir, QStringLiteral("words.csv"), FourRows.toUtf8());
    std::tie(status, out, err) = run({QStringLiteral("make"), QStringLiteral("words.csv"),
                                      QStringLiteral("-o"), QStringLiteral("lesson.dat")});
    QCOMPARE(status, 2);
    QCOMPARE(err, QStringLiteral("pelmar-words make: lesson.dat exists; add --force to replace it\n"));

    // A record written by hand, with one missed question and one summary line. The date is given
    // with slashes and must be printed as 2026-12-16.
    WriteFile(dir, QStringLiteral("hana.rec"),
              "× word1 / 意味1\r\nHana  80%  10  2026/12/16 動物の名前\r\n"_sjis);
    std::tie(status, out, err) = run({QStringLiteral("progress"), QStringLiteral("hana.rec"),
                                      QStringLiteral("-o"), QStringLiteral("hana.svg")});
    QCOMPARE(status, 0);
    QVERIFY2(out.contains(QLatin1String("2026-12-16  Hana")), qPrintable(out + err));
    // The ending of the output name chooses the kind of picture: SVG text here, PNG in the test of
    // the saved record.
    QVERIFY(ReadBytes(dir.filePath(QStringLiteral("hana.svg"))).contains("<svg"));

    std::tie(status, out, err) = run({QStringLiteral("retry"), QStringLiteral("--help")});
    QCOMPARE(status, 0);
    QVERIFY(out.contains(QLatin1String("Example:\n  pelmar-words retry")));
    // A verb that does not exist is a usage error with status 2, while asking for help is a
    // success.
    std::tie(status, out, err) = run({QStringLiteral("unknown")});
    QCOMPARE(status, 2);
}

int main(int argc, char *argv[])
{
    // Needed by both ways below, as each opens windows. It also takes Qt's own options, such as
    // -platform, out of argc and argv, so they do not disturb the count that follows.
    QApplication app(argc, argv);
    // With any other number of arguments the command line goes to Qt Test, which reads test names
    // and its own options from it.
    if (argc == 6 && qstrcmp(argv[1], PlayRoundOption) == 0)
        return TestWords::PlayRoundInChild(app.arguments().mid(2));
    TestWords test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_words.moc"
