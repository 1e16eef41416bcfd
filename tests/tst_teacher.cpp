// The teacher's files as they really come: spreadsheet, Mac, Anki and Quizlet exports made into
// question files that load pair by pair in the real program; encodings detected, forced or
// refused; look-alike characters written as code page 932 bytes; check's summary of a long
// list; a reproducible shuffle; a retry of three missed pairs filled up and played.

#include "verbs.h"
#include "wordsrun.h"

#include "Commands.h"
#include "FillUp.h"
#include "Pelmart.h"
#include "QuestionFile.h"
#include "Unit2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>

using TextPairs = QList<QPair<QString, QString>>;

namespace {
// Turns the text of a table row into the bytes an export would hold. The CP932 branch returns
// early, so `bom` has no effect there. For the other names it decides whether the byte order mark
// is written in front.
QByteArray Encoded(const QString &text, const char *encoding, bool bom = false)
{
    // Code page 932 by the program's own codec: Qt knows it by name only where it has ICU.
    if (qstrcmp(encoding, "CP932") == 0)
        return UnicodeToSjis(text);
    QStringEncoder encoder(encoding,
                           bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    // encode() gives a lazy result that refers to the encoder. Converting it to QByteArray in this
    // return statement runs while the encoder is still alive, so returning it as `auto` would
    // break this.
    return encoder.encode(text);
}

// Lets the tables state expected pairs as readable Unicode while the comparison runs on the
// Shift-JIS bytes of the program's word list. Both sides of a pair go through UnicodeToSjis, so
// the order English, Japanese is kept.
QList<QPair<QByteArray, QByteArray>> Sjis(const TextPairs &pairs)
{
    QList<QPair<QByteArray, QByteArray>> bytes;
    for (const auto &[english, japanese] : pairs)
        bytes.append({UnicodeToSjis(english), UnicodeToSjis(japanese)});
    return bytes;
}

} // namespace

// Test cases for Qt Test, which finds the private slots by name. A slot ending in _data fills a
// table first, and its partner then runs once for each row, fetching the columns by the names
// given there. Most cases run the command line tool in a fresh temporary directory and then read
// the files it wrote. Some also load those files in the real windows.
class TestTeacher : public QObject
{
    Q_OBJECT

private slots:
    void exportsLoadInTheProgram_data();
    void exportsLoadInTheProgram();
    void encodingsRefusedOrForced_data();
    void encodingsRefusedOrForced();
    void lookAlikesWrittenAsCodePageBytes_data();
    void lookAlikesWrittenAsCodePageBytes();
    void checkSummarisesALongList();
    void checkNamesAUnicodeQuestionFile();
    void shuffleReproducibleAndSpread();
    void retryOfThreeMissesFilledUpAndPlayed();
    void fillUpTakesTheLeastRecentlyAsked_data();
    void fillUpTakesTheLeastRecentlyAsked();

private:
};

// Each row gives a file name, its raw bytes, extra options for make, the messages expected and the
// pairs the program must hold afterwards. The name matters because make repeats it in its
// messages.
void TestTeacher::exportsLoadInTheProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("notes"); // what make says besides what it wrote
    QTest::addColumn<TextPairs>("expected");

    // Excel on a Japanese machine writes ～ (U+FF5E) for a typed wave dash.
    const TextPairs school{{QStringLiteral("big, red"), QStringLiteral("大きい、赤い")},
                           {QStringLiteral("say \"hi\""), QStringLiteral("挨拶")},
                           {QStringLiteral("about"), QStringLiteral("～について")},
                           {QStringLiteral("cat"), QStringLiteral("猫")}};
    // Five lines go in and four pairs come out, since --header drops the first. The quoted field
    // keeps its comma, and the doubled quotes inside the second one shrink to single ones.
    QTest::newRow("Excel CSV: Shift-JIS, CR LF, quoted commas and quotes")
        << "excel.csv"
        << Encoded(
               QStringLiteral("英語,日本語\r\n\"big, red\",\"大きい、赤い\"\r\n\"say \"\"hi\"\"\",挨拶\r\n"
                              "about,～について\r\ncat,猫\r\n"),
               "CP932")
        << QStringList{QStringLiteral("--header")} << "excel.csv: read as Shift-JIS (code page 932)"
        << school;
    // The same expected pairs as the CSV row, but here tabs separate the fields. The comma in
    // "big, red" must therefore not split it, and quotes in the middle of an unquoted field are
    // kept as plain characters.
    QTest::newRow("Excel Unicode text: UTF-16LE with a byte order mark, tabs")
        << "excel.txt"
        << Encoded(QStringLiteral(
                       "英語\t日本語\r\nbig, red\t大きい、赤い\r\nsay \"hi\"\t挨拶\r\nabout\t～について\r\n"
                       "cat\t猫\r\n"),
                   "UTF-16LE", true)
        << QStringList{QStringLiteral("--header")} << "excel.txt: read as UTF-16LE with a byte order mark"
        << school;
    // Six signs, one in each row, which make swaps for the forms code page 932 can hold. The note
    // lists them in the order they appear in the file, and the expected pairs contain the swapped
    // forms.
    QTest::newRow("Mac CSV: UTF-8, wave dash and minus sign")
        << "mac.csv"
        << QStringLiteral("about,〜について\nminus,−1\nparallel,‖\npounds,£5\nnot,¬\ndash,a—b\n").toUtf8()
        << QStringList()
        << "mac.csv: read as UTF-8\n6 characters written as their Shift-JIS look-alikes: 〜→～ −→－ ‖→∥ £→￡ "
           "¬→￢ "
           "—→―"
        << TextPairs{{QStringLiteral("about"), QStringLiteral("～について")},
                     {QStringLiteral("minus"), QStringLiteral("－1")},
                     {QStringLiteral("parallel"), QStringLiteral("∥")},
                     {QStringLiteral("pounds"), QStringLiteral("￡5")},
                     {QStringLiteral("not"), QStringLiteral("￢")},
                     {QStringLiteral("dash"), QStringLiteral("a―b")}};
    // The header lines name columns 1, 2 and 5 as note type, deck and tags, which leaves 3 and 4
    // for the pair. Line breaks, adjacent div blocks and &nbsp; each end up as one space. The last
    // note fixes the order of work: tags have to go before entities are decoded, or &lt;cat&gt;
    // would turn into a tag and vanish.
    QTest::newRow("Anki notes in plain text: header lines, HTML, note type, deck and tags columns")
        << "anki.txt"
        << QStringLiteral("#separator:tab\n#html:true\n#notetype column:1\n#deck column:2\n#tags column:5\n"
                          "#columns:Note type\tDeck\tFront\tBack\tTags\n"
                          "Basic\t英語::1年\t<b>apple</b>\tりんご<br>(果物)\tfruit\n"
                          "Basic\t英語::1年\tfish &amp; "
                          "chips\t<div>フィッシュ&nbsp;アンド</div><div>チップス</div>\tfood\n"
                          "Basic\t英語::1年\t\"say \"\"hi\"\"\"\t挨拶&#12289;あいさつ\t\n"
                          "Basic\t英語::1年\t&lt;cat&gt;\t<span style=\"color:red\">猫</span>\tanimal\n")
               .toUtf8()
        << QStringList() << "anki.txt: read as UTF-8"
        << TextPairs{{QStringLiteral("apple"), QStringLiteral("りんご (果物)")},
                     {QStringLiteral("fish & chips"), QStringLiteral("フィッシュ アンド チップス")},
                     {QStringLiteral("say \"hi\""), QStringLiteral("挨拶、あいさつ")},
                     {QStringLiteral("<cat>"), QStringLiteral("猫")}};
    // Here the Japanese column comes first in the file, and --columns puts the pair the right way
    // round. The names match although their case differs (front, Front). With html:false the <b>
    // tags are text and survive into the pair.
    QTest::newRow("Anki with a comma separator, fields picked by column name")
        << "anki.csv"
        << QStringLiteral("#separator:comma\n#html:false\n#columns:Back,Front\n猫,cat\n犬,dog\n鳥,bird\n"
                          "<b>魚</b>,fish\n")
               .toUtf8()
        << QStringList{QStringLiteral("--columns"), QStringLiteral("front,back")} << "anki.csv: read as UTF-8"
        << TextPairs{{QStringLiteral("cat"), QStringLiteral("猫")},
                     {QStringLiteral("dog"), QStringLiteral("犬")},
                     {QStringLiteral("bird"), QStringLiteral("鳥")},
                     {QStringLiteral("fish"), QStringLiteral("<b>魚</b>")}};
    // The first line has the shape of an Anki header, a '#' followed by a word and a colon, yet it
    // has to come out as the first of four pairs.
    QTest::newRow("a first row that starts with '#' and holds a colon stays a row")
        << "hash.csv" << QStringLiteral("#1: first,一番\ncat,猫\ndog,犬\nbird,鳥\n").toUtf8() << QStringList()
        << "hash.csv: read as UTF-8"
        << TextPairs{{QStringLiteral("#1: first"), QStringLiteral("一番")},
                     {QStringLiteral("cat"), QStringLiteral("猫")},
                     {QStringLiteral("dog"), QStringLiteral("犬")},
                     {QStringLiteral("bird"), QStringLiteral("鳥")}};
    // The comma in "dog, puppy" must stay inside the term. Splitting on commas would tear that
    // line apart and leave the others whole.
    QTest::newRow("Quizlet: term TAB definition, one a line")
        << "quizlet.txt" << QStringLiteral("apple\tりんご\ncat\t猫\ndog, puppy\t犬\nbird\t鳥\n").toUtf8()
        << QStringList() << "quizlet.txt: read as UTF-8"
        << TextPairs{{QStringLiteral("apple"), QStringLiteral("りんご")},
                     {QStringLiteral("cat"), QStringLiteral("猫")},
                     {QStringLiteral("dog, puppy"), QStringLiteral("犬")},
                     {QStringLiteral("bird"), QStringLiteral("鳥")}};
}

// Runs make on the row's bytes, checks its exit status and its messages, then opens the result in
// the real program. The last step compares what the word list holds, so a file that only looks
// right to the tool still fails.
void TestTeacher::exportsLoadInTheProgram()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(QString, notes);
    QFETCH(TextPairs, expected);

    QTemporaryDir dir;
    // The tool is given bare file names, so the directory has to be current before it runs. That
    // also keeps the temporary path out of the messages compared below.
    QVERIFY(QDir::setCurrent(dir.path()));
    WriteFile(dir, name, bytes);
    const Run run =
        Words(QStringList{QStringLiteral("make"), name, QStringLiteral("-o"), QStringLiteral("made.dat")} +
              options);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    // Two kinds of line are taken out before the comparison, the one starting with "wrote " and
    // the one about columns. Whatever remains must equal the notes exactly, so an unexpected extra
    // message fails the row.
    QStringList said = run.out.split(u'\n', Qt::SkipEmptyParts);
    // The line about the columns taken is pinned where they are found (tst_wordlists).
    said.removeIf([](const QString &line) {
        return line.startsWith(QLatin1String("wrote ")) ||
               line.contains(QLatin1String(": English from column "));
    });
    QCOMPARE(said.join(u'\n'), notes);

    // The windows are created before the load because the load goes through them, and they collect
    // the errors the program reports. A file could give the right pairs and still raise a
    // complaint, which the check after the load catches.
    TestWindows windows;
    QCOMPARE(LoadedByTheProgram(dir.filePath(QStringLiteral("made.dat"))), Sjis(expected));
    QVERIFY(windows.errors.isEmpty());
}

// Rows with status 2 are refusals and rows with status 0 are successes. The status also decides
// which stream is read and whether an output file may exist.
void TestTeacher::encodingsRefusedOrForced_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // the first line of what make says, or its refusal

    const QString rows = QStringLiteral("apple,りんご\ncat,猫\ndog,犬\nbird,鳥\n");
    // The first two lines take 8 and 6 bytes, so the third starts at offset 14 and its second
    // byte, 0xFC, stands at 15. The message has to give both the line and the offset.
    QTest::newRow("Latin-1 reads as neither: the offset of the byte that broke the later reading")
        << QByteArray("apple,x\ncat,y\nf\xFCnf,z\ndog,w\n") << QStringList() << 2
        << "in.csv:3: byte 0xFC at offset 15 reads neither as UTF-8 nor as Shift-JIS (code page 932); save "
           "the list as UTF-8, or name its encoding with --encoding utf-8|utf-16|cp932";
    QTest::newRow("UTF-8 cut inside a character, forced as UTF-8")
        << rows.toUtf8() + QByteArray("fish,\xE9\xAD\n")
        << QStringList{QStringLiteral("--encoding"), QStringLiteral("utf-8")} << 2
        << "in.csv:5: byte 0xE9 at offset 46 is not UTF-8; save the list as UTF-8, or name its encoding "
           "with --encoding utf-8|utf-16|cp932";
    // Without a mark the byte order is not stated in the file. The message has to name the order
    // that was used, and the pair check in the test shows that it was the right one.
    QTest::newRow("UTF-16LE without a byte order mark, named")
        << Encoded(rows, "UTF-16LE") << QStringList{QStringLiteral("--encoding"), QStringLiteral("utf-16")}
        << 0 << "in.csv: read as UTF-16LE";
    QTest::newRow("Shift-JIS that also reads as UTF-8 bytes, forced as cp932")
        << Encoded(rows, "CP932") << QStringList{QStringLiteral("--encoding"), QStringLiteral("cp932")} << 0
        << "in.csv: read as Shift-JIS (code page 932)";
    // Columns are counted from 1 on the command line and shown as letters in the message, so 3
    // becomes C. The list has two columns, which makes the third empty in every row.
    QTest::newRow("a column the list does not have")
        << rows.toUtf8() << QStringList{QStringLiteral("--columns"), QStringLiteral("3,1")} << 2
        << "in.csv: column C is empty in every row; --columns names the English and the Japanese column";
    // This message starts with the command and not with the file name, because the option itself
    // is at fault and not the list.
    QTest::newRow("an encoding the tool does not know")
        << rows.toUtf8() << QStringList{QStringLiteral("--encoding"), QStringLiteral("latin1")} << 2
        << "pelmar-words make: --encoding latin1: give utf-8, utf-16 or cp932";
}

void TestTeacher::encodingsRefusedOrForced()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, said);

    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    WriteFile(dir, QStringLiteral("in.csv"), bytes);
    const Run run = Words(QStringList{QStringLiteral("make"), QStringLiteral("in.csv"), QStringLiteral("-o"),
                                      QStringLiteral("out.dat")} +
                          options);
    QCOMPARE(run.status, status);
    // Successes speak on standard output and refusals on standard error. Taking the first line
    // leaves out later ones, such as the line saying what was written.
    QCOMPARE((status == 0 ? run.out : run.err).section(u'\n', 0, 0), said);
    // A refused run must not leave an output file behind, not even an empty one.
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("out.dat"))), status == 0);
    // The message alone could name one encoding while another was used. The second pair, cat,
    // proves that the Japanese was decoded correctly. value() gives an empty pair if the list is
    // too short, so the comparison fails without an assertion.
    if (status == 0)
        QCOMPARE(QuestionFileFromBytes(ReadBytes(dir.filePath(QStringLiteral("out.dat")))).pairs.value(1),
                 (Pair{"cat", "猫"_sjis}));
}

// Each row pairs a character with the exact two bytes that must stand in the question file.
// Comparing bytes matters, since decoding them again would give the look-alike and hide which code
// was written.
void TestTeacher::lookAlikesWrittenAsCodePageBytes_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("WAVE DASH") << QStringLiteral("\u301C") << QByteArray("\x81\x60");
    QTest::newRow("MINUS SIGN") << QStringLiteral("\u2212") << QByteArray("\x81\x7C");
    QTest::newRow("DOUBLE VERTICAL LINE") << QStringLiteral("\u2016") << QByteArray("\x81\x61");
    QTest::newRow("CENT SIGN") << QStringLiteral("\u00A2") << QByteArray("\x81\x91");
    QTest::newRow("POUND SIGN") << QStringLiteral("\u00A3") << QByteArray("\x81\x92");
    QTest::newRow("NOT SIGN") << QStringLiteral("\u00AC") << QByteArray("\x81\xCA");
    QTest::newRow("EM DASH") << QStringLiteral("\u2014") << QByteArray("\x81\x5C");
    QTest::newRow("BROKEN BAR") << QStringLiteral("\u00A6") << QByteArray("\xFA\x55");
    // The control row: U+FF5E has its own place in code page 932 and needs no swap. It gives the
    // same bytes as WAVE DASH above, but must not be announced as a look-alike.
    QTest::newRow("the Windows form itself, unchanged") << QStringLiteral("\uFF5E") << QByteArray("\x81\x60");
}

void TestTeacher::lookAlikesWrittenAsCodePageBytes()
{
    QFETCH(QString, character);
    QFETCH(QByteArray, written);

    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    WriteFile(dir, QStringLiteral("in.csv"),
              (QStringLiteral("sign,") + character + QStringLiteral("\ncat,猫\ndog,犬\nbird,鳥\n")).toUtf8());
    // The character is used twice, as the title and as the first pair's meaning. That explains the
    // count of 2 in the message below, and shows that header text is converted in the same way as
    // the pairs.
    const Run run = Words({QStringLiteral("make"), QStringLiteral("in.csv"), QStringLiteral("--title"),
                           character, QStringLiteral("-o"), QStringLiteral("out.dat")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QuestionFile made = QuestionFileFromBytes(ReadBytes(dir.filePath(QStringLiteral("out.dat"))));
    QCOMPARE(made.title(), written);
    QCOMPARE(made.pairs.value(0).japanese, written);
    // Tells the control row from the rest: U+FF5E lies above 0xFF00, while the highest of the
    // other characters is U+301C. For the control row the message must be absent, so the
    // comparison below works in both directions.
    const bool mapped = character.at(0).unicode() < 0xFF00;
    QCOMPARE(
        run.out.contains(QStringLiteral("2 characters written as their Shift-JIS look-alikes: ") + character),
        mapped);
}

// Hundreds of warnings of three kinds: counted first, ten of each shown, every one with --all,
// and the JSON still holding every one.
void TestTeacher::checkSummarisesALongList()
{
    QList<QPair<QByteArray, QByteArray>> pairs = NumberedPairs(900);
    // The three kinds of warning come from known positions. k % 3 == 1 holds for 300 pairs, of
    // which the first repeats nothing, leaving 299. k % 50 == 7 holds for 7, 57 and so on up to
    // 857, which is 18. With the one bad byte that makes 318.
    for (int k = 0; k < 900; ++k) {
        if (k % 3 == 1)
            pairs[k].second = "同じ"_sjis; // within four of the one three pairs before: 299 times
        if (k % 50 == 7)
            pairs[k].first.clear();
    }
    // Pair 5 is hit by neither rule in the loop, so this warning stands alone and does not change
    // the other two counts.
    pairs[5].first = "caf\xE9"; // Latin-1 in a Shift-JIS file
    QTemporaryDir dir;
    const QString list = WriteFile(dir, QStringLiteral("long.dat"), QuestionFileBytes("Long", 12, 10, pairs));

    const Run run = Words({QStringLiteral("check"), list});
    // Warnings without errors give status 1. Elsewhere in these tests a list with nothing to
    // report gives 0 and a refused one gives 2.
    QCOMPARE(run.status, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    const qsizetype summary = lines.indexOf(QStringLiteral("  warnings: 318, errors: 0"));
    // The summary has to come before the long listing, directly after the first five lines that
    // are not empty.
    QVERIFY2(summary == 5, qPrintable(run.out));
    QCOMPARE(lines.mid(summary + 1, 3),
             (QStringList{QStringLiteral("         1  Bytes that are not Shift-JIS text"),
                          QStringLiteral("        18  Empty English lines"),
                          QStringLiteral("       299  Meanings repeated within four pairs")}));
    // One bad byte, then ten of the 18 empty lines and ten of the 299 repeats. The 289 checked
    // next is what remains of the repeats.
    QCOMPARE(lines.filter(QStringLiteral(": warning: ")).size(), 1 + 10 + 10);
    QVERIFY(lines.contains(QStringLiteral("  ... and 289 more of this kind; --all lists every one")));
    QVERIFY(lines.contains(QStringLiteral("%1:15:4: warning: Byte 0xE9 is not Shift-JIS text").arg(list)));
    QVERIFY(lines.contains(QStringLiteral("%1:19: warning: The English line is empty").arg(list)));

    const Run all = Words({QStringLiteral("check"), QStringLiteral("--all"), list});
    QCOMPARE(all.out.split(u'\n').filter(QStringLiteral(": warning: ")).size(), 318);
    const Run json = Words({QStringLiteral("check"), QStringLiteral("--json"), list});
    const QJsonObject file =
        QJsonDocument::fromJson(json.out.toUtf8())[QStringLiteral("files")][0].toObject();
    QCOMPARE(file[QStringLiteral("warnings")].toArray().size(), 318);
    // The byte warning leads the array although the first repeated meaning, in pair 4, stands on
    // an earlier line, so the array is not simply in line order. In the JSON the message starts
    // with a small letter, unlike the printed one.
    QCOMPARE(file[QStringLiteral("warnings")].toArray().at(0)[QStringLiteral("message")].toString(),
             QStringLiteral("byte 0xE9 is not Shift-JIS text"));
}

// Checks that a question file saved as UTF-8 gets one clear error that names the remedy, and then
// that the remedy works when it is followed.
void TestTeacher::checkNamesAUnicodeQuestionFile()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    // A complete question file with its four header lines, the third of them empty. make therefore
    // has to recognise this layout and not read it as a table of columns.
    const QString text =
        QStringLiteral("動物\r\n12\r\n\r\n10\r\ncat\r\n猫\r\ndog\r\n犬\r\nbird\r\n鳥\r\nwave\r\n〜\r\n");
    WriteFile(dir, QStringLiteral("utf8.dat"), text.toUtf8());
    Run run = Words({QStringLiteral("check"), QStringLiteral("utf8.dat")});
    QCOMPARE(run.status, 2);
    QVERIFY2(
        run.out.contains(QStringLiteral("utf8.dat: error: This file is UTF-8, and the quiz reads Shift-JIS; "
                                        "`pelmar-words make utf8.dat -o NEW.dat` converts it\n")),
        qPrintable(run.out));
    // Every Japanese line would also fail as Shift-JIS. Those warnings must not appear beside the
    // error, or they would bury it.
    QVERIFY(!run.out.contains(QLatin1String("not Shift-JIS text")));

    // Done as it says: the converted file loads with its Japanese intact.
    run = Words({QStringLiteral("make"), QStringLiteral("utf8.dat"), QStringLiteral("-o"),
                 QStringLiteral("NEW.dat")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(Words({QStringLiteral("check"), QStringLiteral("NEW.dat")}).status, 0);
    TestWindows windows;
    // The wave dash comes back as ～, the form code page 932 can hold. The other three meanings
    // must be unchanged.
    QCOMPARE(LoadedByTheProgram(dir.filePath(QStringLiteral("NEW.dat"))),
             Sjis({{QStringLiteral("cat"), QStringLiteral("猫")},
                   {QStringLiteral("dog"), QStringLiteral("犬")},
                   {QStringLiteral("bird"), QStringLiteral("鳥")},
                   {QStringLiteral("wave"), QStringLiteral("～")}}));
    // The title is a header line and not a pair, so the comparison above would not notice if the
    // conversion lost it.
    QCOMPARE(Form1->titl->Caption(), "動物"_sjis);
}

// The quiz offers a question's neighbours as its other choices: after the shuffle no meaning
// stands within four pairs of itself, the same seed gives the same file, another seed other
// neighbours.
void TestTeacher::shuffleReproducibleAndSpread()
{
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    QString rows;
    // The ten equal meanings can be spread: keeping them five places apart needs 9 × 5 + 1 = 46
    // places, and there are 60.
    for (int k = 0; k < 60; ++k) // ten pairs of one meaning in a row, then fifty others
        rows += QStringLiteral("word%1,%2\n")
                    .arg(k)
                    .arg(k < 10 ? QStringLiteral("同じ") : QStringLiteral("意味%1").arg(k));
    WriteFile(dir, QStringLiteral("in.csv"), rows.toUtf8());
    QCOMPARE(Words({QStringLiteral("make"), QStringLiteral("in.csv"), QStringLiteral("-o"),
                    QStringLiteral("plain.dat")})
                 .status,
             0);
    // Proves that the unshuffled list does draw the warning. Without this, a clean check of the
    // shuffled file would say nothing about the shuffle.
    QVERIFY(Words({QStringLiteral("check"), QStringLiteral("plain.dat")})
                .out.contains(QLatin1String("Meanings repeated")));

    // Makes one shuffled file and reads it back. If make fails or does not name the seed in its
    // output, the result is an empty QuestionFile, which the size check on the first call turns
    // into a failure.
    const auto shuffled = [&](const QString &seed, const QString &name) {
        const Run run = Words({QStringLiteral("make"), QStringLiteral("in.csv"),
                               QStringLiteral("--shuffle=") + seed, QStringLiteral("-o"), name});
        return run.status == 0 && run.out.contains(QStringLiteral("shuffled with seed %1;").arg(seed))
                   ? QuestionFileFromBytes(ReadBytes(dir.filePath(name)))
                   : QuestionFile{};
    };
    const QuestionFile one = shuffled(QStringLiteral("1"), QStringLiteral("one.dat"));
    QCOMPARE(one.pairs.size(), 60);
    // Status 0 means check found nothing to warn about, and that includes meanings repeated within
    // four pairs.
    QCOMPARE(Words({QStringLiteral("check"), QStringLiteral("one.dat")}).status, 0);
    QCOMPARE(shuffled(QStringLiteral("1"), QStringLiteral("again.dat")).pairs, one.pairs);
    // Sorting both lists by their English, which is different in each pair, removes the order.
    // Equal lists then mean that the shuffle lost, doubled or altered no pair.
    QList<Pair> sorted = one.pairs;
    std::sort(sorted.begin(), sorted.end(),
              [](const Pair &a, const Pair &b) { return a.english < b.english; });
    QList<Pair> original = QuestionFileFromBytes(ReadBytes(dir.filePath(QStringLiteral("plain.dat")))).pairs;
    std::sort(original.begin(), original.end(),
              [](const Pair &a, const Pair &b) { return a.english < b.english; });
    QCOMPARE(sorted, original);

    // Neighbours: the pairs next to each other, seed 1 against seed 2.
    const QuestionFile two = shuffled(QStringLiteral("2"), QStringLiteral("two.dat"));
    QCOMPARE(Words({QStringLiteral("check"), QStringLiteral("two.dat")}).status, 0);
    // Counts the places where a pair is followed by the same pair in both files. Two unrelated
    // orders of 60 pairs share about one, as each of the 59 places has a chance of 1 in 60, so
    // fewer than six leaves ample room. The last pair of the second file has no follower, and the
    // bound on at + 1 skips it.
    int same = 0;
    for (qsizetype k = 0; k + 1 < one.pairs.size(); ++k) {
        const qsizetype at = two.pairs.indexOf(one.pairs.at(k));
        same += at + 1 < two.pairs.size() && two.pairs.at(at + 1) == one.pairs.at(k + 1);
    }
    QVERIFY2(same < 6, qPrintable(QString::number(same)));

    // Bare --shuffle draws a seed and says it; one meaning on most pairs cannot be spread.
    QString crowded;
    // Six of the eight pairs share a meaning. Keeping them apart would need 5 × 5 + 1 = 26 places,
    // so no order can do it. make still has to write the file, with status 0, and say that some
    // remain close.
    for (int k = 0; k < 8; ++k)
        crowded += QStringLiteral("word%1,%2\n")
                       .arg(k)
                       .arg(k < 6 ? QStringLiteral("同じ") : QStringLiteral("別%1").arg(k));
    WriteFile(dir, QStringLiteral("crowded.csv"), crowded.toUtf8());
    const Run run = Words({QStringLiteral("make"), QStringLiteral("crowded.csv"), QStringLiteral("--shuffle"),
                           QStringLiteral("-o"), QStringLiteral("crowded.dat")});
    QCOMPARE(run.status, 0);
    QVERIFY2(
        run.out.contains(QRegularExpression(QStringLiteral("shuffled with seed \\d+; --shuffle=\\d+ gives"))),
        qPrintable(run.out));
    QVERIFY(run.out.contains(QLatin1String("still within four of the same meaning")));
    // A seed that is not a number is refused and not replaced by a drawn one. The range in the
    // message is that of an unsigned 32-bit number.
    QCOMPARE(Words({QStringLiteral("make"), QStringLiteral("in.csv"), QStringLiteral("--shuffle=x"),
                    QStringLiteral("-o"), QStringLiteral("x.dat")})
                 .err,
             QStringLiteral("pelmar-words make: --shuffle=x: give a whole number from 0 to 4294967295\n"));
}

// A learner misses three questions of a round: retry --from fills up to four with the pair
// the records show least recently (one they never name first), says so, and the file plays
// in the real window.
void TestTeacher::retryOfThreeMissesFilledUpAndPlayed()
{
    QTemporaryDir dir;
    const QString lesson =
        WriteFile(dir, QStringLiteral("lesson.dat"), QuestionFileBytes("Lesson", 12, 10, NumberedPairs(6)));
    const QString record = dir.filePath(QStringLiteral("hana.rec"));
    QList<Pair> missed;
    {
        // These windows live in their own block, so they are gone before the retry file is played
        // in a second set further down.
        TestWindows windows;
        LoadThroughDialog(lesson);
        TForm1 *f = Form1;
        QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
        for (int question = 0; question < f->Session().QuestionsPerRound(); ++question) {
            // The pair has to be read before the click, because the answer moves the round on and
            // the question line with it.
            const Pair pair{f->Session().WordList().Strings(f->Session().QuestionLine()),
                            f->Session().WordList().Strings(f->Session().QuestionLine() + 1)};
            // Misses the first three different pairs and answers the rest correctly. A pair
            // already missed is answered correctly if it comes again, so `missed` holds no pair
            // twice.
            const bool wrong = !missed.contains(pair) && missed.size() < 3;
            if (wrong)
                missed.append(pair);
            QTest::mouseClick(Choice(!wrong), Qt::LeftButton);
        }
        // The round has to be over after exactly one click for each question. If it were still
        // running, the record would be saved in the middle of play.
        QCOMPARE(f->Session().Idle(), 1);
        Stamp();
        SaveRecord(record);
        QVERIFY(windows.errors.isEmpty());
    }
    QCOMPARE(missed.size(), 3);

    // The record logs the misses only: the pairs it never names come first, in the file's order.
    const QByteArray logged = ReadBytes(record);
    // A log line holds a mark, the question, " / " and the answer. Searching for either side
    // followed by the slash finds a pair whichever way round it was asked. The first pair of the
    // lesson with no such line is the one retry should add.
    Pair expectedFill;
    for (const Pair &pair : QuestionFileFromBytes(ReadBytes(lesson)).pairs) {
        if (!logged.contains(pair.english + " / ") && !logged.contains(pair.japanese + " / ")) {
            expectedFill = pair;
            break;
        }
    }
    // Makes sure the search found a pair, so that the later comparison does not run against an
    // empty one.
    QVERIFY(!expectedFill.english.isEmpty());

    Run run =
        Words({QStringLiteral("retry"), record, QStringLiteral("-o"), dir.filePath(QStringLiteral("r.dat"))});
    // Three pairs are one short of what the quiz needs. Without --from the tool has nowhere to
    // take a fourth from and has to refuse.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err,
             QStringLiteral("nothing written: 3 missed pairs, and the quiz needs at least four to ask a "
                            "question; add --from with the question file played to fill up with its "
                            "other pairs\n"));

    const QString retry = dir.filePath(QStringLiteral("retry.dat"));
    run = Words(
        {QStringLiteral("retry"), record, QStringLiteral("--from"), lesson, QStringLiteral("-o"), retry});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(
                 QStringLiteral("3 missed pairs, filled up to four with 1 other pair of %1, the least "
                                "recently asked first")
                     .arg(lesson)),
             qPrintable(run.out));
    const QList<Pair> written = QuestionFileFromBytes(ReadBytes(retry)).pairs;
    QCOMPARE(written.size(), 4);
    // The missed pairs must fill the first three places, in any order among themselves, and the
    // added pair must come last.
    for (const Pair &pair : missed)
        QVERIFY(written.mid(0, 3).contains(pair));
    QCOMPARE(written.at(3), expectedFill);

    // Played: every question of the round is one of the four, and the round ends.
    TestWindows windows;
    LoadThroughDialog(retry);
    TForm1 *f = Form1;
    QTest::mouseClick(f->BitBtn3, Qt::LeftButton);
    for (int question = 0; question < f->Session().QuestionsPerRound(); ++question) {
        QVERIFY(written.contains(Pair{f->Session().WordList().Strings(f->Session().QuestionLine()),
                                      f->Session().WordList().Strings(f->Session().QuestionLine() + 1)}));
        QTest::mouseClick(Choice(true), Qt::LeftButton);
    }
    QCOMPARE(f->Session().Idle(), 1);
    // Full marks are possible only if each question had its correct answer among the buttons, so
    // this also shows that four pairs are enough for the choices.
    QCOMPARE(f->Session().Percent(), 100);
    QVERIFY(windows.errors.isEmpty());
}

// The numbers are positions in a list of six pairs. `filled` is compared in order, so it fixes
// which pair is taken first as well as which ones are taken.
void TestTeacher::fillUpTakesTheLeastRecentlyAsked_data()
{
    QTest::addColumn<QList<int>>("asked"); // pairs of six, in the order the records name them
    QTest::addColumn<QList<int>>("missed");
    QTest::addColumn<QList<int>>("filled");

    // One miss leaves three places. Pairs 0 and 2 were asked, so 3, 4 and 5 go before them.
    QTest::newRow("never asked first, in the file's order")
        << QList<int>{0, 1, 2} << QList<int>{1} << QList<int>{3, 4, 5};
    QTest::newRow("every pair asked: the one asked longest ago")
        << QList<int>{3, 4, 5, 0, 1, 2} << QList<int>{0} << QList<int>{3, 4, 5};
    // Three misses leave one place, for 3, 4 or 5. Pairs 3 and 5 are asked again at the end, which
    // leaves 4 as the one seen longest ago. Counting from the first time would wrongly give 3.
    QTest::newRow("asked again counts from the last time")
        << QList<int>{3, 4, 5, 0, 1, 2, 3, 5} << QList<int>{1, 2, 0} << QList<int>{4};
}

// Calls the selection directly, without the tool or the windows, so that the order of the log
// lines can be set by hand.
void TestTeacher::fillUpTakesTheLeastRecentlyAsked()
{
    QFETCH(QList<int>, asked);
    QFETCH(QList<int>, missed);
    QFETCH(QList<int>, filled);

    const QuestionFile from = QuestionFileFromBytes(QuestionFileBytes("T", 12, 10, NumberedPairs(6)));
    RecordInput record{QStringLiteral("r.rec"), {}};
    // Odd pairs get ○ and even ones ×. Pairs 0 and 3 are written with the Japanese first and the
    // others with the English first, so a selection that knew one mark or one direction would take
    // some asked pairs for unasked ones.
    for (int k : asked) // both marks and both directions count as asked
        record.lines.append((k % 2 ? "○ "_sjis : "× "_sjis) +
                            (k % 3 ? from.pairs.at(k).english + " / " + from.pairs.at(k).japanese
                                   : from.pairs.at(k).japanese + " / " + from.pairs.at(k).english));
    QList<Pair> missedPairs;
    for (int k : missed)
        missedPairs.append(from.pairs.at(k));
    QList<Pair> expected;
    for (int k : filled)
        expected.append(from.pairs.at(k));
    // Asks for as many pairs as are missing from the minimum of four: one miss asks for three,
    // three misses for one.
    QCOMPARE(LeastRecentlySeen({record}, from, missedPairs, MinimumPairs - missed.size()), expected);
}

// The QApplication must exist before any widget is made, and the tests create real windows, so it
// is constructed ahead of the run. qExec's result becomes the exit code and is not zero when a
// test fails.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestTeacher test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_teacher.moc"
