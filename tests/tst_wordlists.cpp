// Word lists and records as teachers really have them: the columns and the header row found
// from the cells and said, a list or record in another encoding read in it and named, a text
// cut short refused with its place, check telling a word list from a question file, and
// make's problems counted by kind with the option that clears each.

#include "testfiles.h"
#include "wordsrun.h"

#include "QuestionFile.h"
#include "TableColumns.h"
#include "TextEncoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringEncoder>
#include <QTest>

namespace {
// Four headerless pairs, English first, each line ending in a line feed, so a data row can put a
// heading or another pair in front by plain concatenation.
const QString Animals = QStringLiteral("apple,りんご\ncat,猫\ndog,犬\nbird,鳥\n");

// Gives the bytes of text in the named encoding. The mark asks for a byte order mark and has no
// effect for CP932, which returns before the encoder is made.
QByteArray Encoded(const QString &text, const char *encoding, bool mark = false)
{
    // Code page 932 by the program's own codec: Qt knows it by name only where it has ICU.
    if (qstrcmp(encoding, "CP932") == 0)
        return UnicodeToSjis(text);
    // Default writes no byte order mark, even for UTF-16LE, so a row that needs one to be
    // recognised must pass true.
    QStringEncoder encoder(encoding,
                           mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// A record as the program saves it, with four misses and a summary line.
const QString Record = QStringLiteral("× apple / りんご\r\n△ cat / 猫\r\n>> dog / 犬\r\n× bird / 鳥\r\n"
                                      "○ fish / 魚\r\nはな  20%  5  2026/12/16 動物\r\n");
} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row;
// a failed QCOMPARE or QVERIFY leaves that row's call at once. Four of the tests run a whole
// command through Words and look at its status, its output and the files it left; columnsFromCells
// and encodingDetected call the functions directly. There are no data members, but two tests
// change the current directory of the process, so tests that do not set it should use full paths.
class TestWordLists : public QObject
{
    Q_OBJECT

private slots:
    // These must stay private slots: Qt Test finds the tests and their data functions through the
    // meta-object, by name, so renaming a test means renaming its _data slot too.
    void listTakenRight_data();
    void listTakenRight();
    void realLayouts_data();
    void realLayouts();
    void saidRatherThanGuessed_data();
    void saidRatherThanGuessed();
    void recordInItsEncoding_data();
    void recordInItsEncoding();
    void columnsFromCells_data();
    void columnsFromCells();
    void encodingDetected_data();
    void encodingDetected();
};

// Rows that make must accept. The expected text is a part of the one line about the columns, so
// each row quotes just as much of it as it is about.
void TestWordLists::listTakenRight_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<QString>("first"); // English|Japanese
    QTest::addColumn<QString>("said");  // in the line about the columns

    // Shared by the next two rows, so that the same bytes must give the same four pairs whether
    // --header is given or the heading row is found without it.
    const QByteArray numbered =
        QStringLiteral("No.,英語,日本語\n1,apple,りんご\n2,cat,猫\n3,dog,犬\n4,bird,鳥\n").toUtf8();
    QTest::newRow("No.,英語,日本語 with --header")
        << numbered << QStringList{QStringLiteral("--header")} << 4 << "apple|りんご"
        << "English from column B (英語), Japanese from column C (日本語) (by their headings), column A left "
           "out (numbers); the first row (No. | 英語 | 日本語) skipped";
    QTest::newRow("No.,英語,日本語 without options")
        << numbered << QStringList() << 4 << "apple|りんご"
        << "English from column B (英語), Japanese from column C (日本語) (by their headings)";
    // The columns are swapped in the input but not in the expected pair: apple must still come out
    // as the English side.
    QTest::newRow("Japanese first") << QStringLiteral("りんご,apple\n猫,cat\n犬,dog\n鳥,bird\n").toUtf8()
                                    << QStringList() << 4 << "apple|りんご"
                                    << "English from column B, Japanese from column A; no header row";
    QTest::newRow("header without --header")
        << (QStringLiteral("English,日本語\n") + Animals).toUtf8() << QStringList() << 4 << "apple|りんご"
        << "the first row (English | 日本語) skipped as a header";
    // Three things at once: headings in Japanese, the Japanese column first, and code page 932
    // bytes with CR LF line ends. The message must still show the headings as readable text.
    QTest::newRow("header of other kinds, Japanese first, Shift-JIS")
        << Encoded(QStringLiteral("日本語,英語\r\nりんご,apple\r\n猫,cat\r\n犬,dog\r\n鳥,bird\r\n"), "CP932")
        << QStringList() << 4 << "apple|りんご"
        << "the first row (日本語 | 英語) skipped as a header";
    // The heading row becomes an ordinary pair here, hence five pairs from four animals, with
    // English|日本語 as the first.
    QTest::newRow("--no-header keeps the first row")
        << (QStringLiteral("English,日本語\n") + Animals).toUtf8()
        << QStringList{QStringLiteral("--no-header")} << 5 << "English|日本語"
        << "; no header row";
    // The same cells as in the row "Japanese first", but the option wins: りんご is expected on the
    // English side although the cells say otherwise.
    QTest::newRow("--columns decides against the cells")
        << QStringLiteral("りんご,apple\n猫,cat\n犬,dog\n鳥,bird\n").toUtf8()
        << QStringList{QStringLiteral("--columns"), QStringLiteral("1,2")} << 4 << "りんご|apple"
        << "English from column A, Japanese from column B (as --columns says)";
    // A number in the first cell must not make the row a heading: 100|百 stays, and the four
    // animals follow it, five pairs in all.
    QTest::newRow("a first pair that is a number is a pair")
        << (QStringLiteral("100,百\n") + Animals).toUtf8() << QStringList() << 5 << "100|百"
        << "no header row";
    // The last English field is 200000 '<' followed by 200000 '&', with no '>' and no ';' to end a
    // tag or an entity. It must come through as text, and the size would show up a search that
    // starts again at each character.
    QTest::newRow("Anki: a field of 400 k unclosed < and bare &")
        << (QStringLiteral("#separator:tab\n#html:true\napple\tりんご\ncat\t猫\ndog\t犬\n") +
            QString(200000, u'<') + QString(200000, u'&') + QStringLiteral("\t鳥\n"))
               .toUtf8()
        << QStringList() << 4 << "apple|りんご"
        << "no header row";
}

// Runs make on one list, then checks the three places where the choice shows: the exit status, the
// line about the columns, and the pairs read back from the file written.
void TestWordLists::listTakenRight()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(int, pairs);
    QFETCH(QString, first);
    QFETCH(QString, said);

    QTemporaryDir dir;
    const QString input = WriteFile(dir, QStringLiteral("words.csv"), bytes);
    const QString output = dir.filePath(QStringLiteral("out.dat"));
    const Run run = Words(QStringList{QStringLiteral("make"), input, QStringLiteral("-o"), output} + options);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // Exactly one line may speak of the columns. The count is compared before first() is called,
    // since first() needs a list that is not empty.
    const QStringList lines = run.out.split(u'\n').filter(QStringLiteral("from column"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(said), qPrintable(lines.first()));
    const QuestionFile made = QuestionFileFromBytes(ReadBytes(output));
    QCOMPARE(made.pairs.size(), pairs);
    const QStringList sides = first.split(u'|');
    // A Pair holds Shift-JIS bytes, so the expected sides are converted before comparing, not the
    // file's bytes decoded.
    QCOMPARE(made.pairs.first(), (Pair{UnicodeToSjis(sides.at(0)), UnicodeToSjis(sides.at(1))}));
    // The Anki row is the one row whose bytes start with '#', so the mark stands in for a column
    // of its own. A new row starting with '#' would be held to this check as well.
    if (bytes.startsWith('#')) // the field of '<' and '&' kept as text, none lost
        QCOMPARE(made.pairs.last().english, QByteArray(200000, '<') + QByteArray(200000, '&'));
}

// Each row gives every pair that should come out, not just the first, so that a wrong column shows
// up even where its first cell looks right. A refusal has nothing after "refused: "; its expected
// words stand in the last column.
void TestWordLists::realLayouts_data()
{
    QTest::addColumn<QString>("list");   // UTF-8 CSV
    QTest::addColumn<QString>("result"); // "english=japanese" pairs by ';', or "refused: " and words said
    QTest::addColumn<QString>("said");   // words of the line about the columns, or of the refusal

    const QString fruits = QStringLiteral("apple=りんご;book=本;study=勉強する;run=走る");
    QTest::newRow("No., 英語, 品詞, 日本語")
        << "No.,英語,品詞,日本語\n1,apple,名詞,りんご\n2,book,名詞,本\n3,study,動詞,勉強する\n4,run,動詞,"
           "走る\n"
        << fruits << "English from column B (英語), Japanese from column D (日本語) (by their headings)";
    // As the row before, but with "book,,本": the empty cell must keep its place, or 本 would move
    // to the left and be lost from column D.
    QTest::newRow("No., 英語, 品詞, 日本語 with one 品詞 cell empty")
        << "No.,英語,品詞,日本語\n1,apple,名詞,りんご\n2,book,,本\n3,study,動詞,勉強する\n4,run,動詞,走る\n"
        << fruits << "Japanese from column D (日本語)";
    // Column B is Japanese too, but over five rows it holds just two different values, 名詞 three
    // times and 動詞 twice. The meanings in column C are expected instead.
    QTest::newRow("品詞 before 日本語, no heading row")
        << "apple,名詞,りんご\nbook,名詞,本\nstudy,動詞,勉強する\nrun,動詞,走る\ncat,名詞,猫\n"
        << fruits + QStringLiteral(";cat=猫")
        << "English from column A, Japanese from column C; no header row";
    // Three of the five English cells are bare numbers (100, 0.5 and 12), and one Japanese cell is
    // 0.5. Under its heading the column must still count as English, not be left out like a column
    // of row numbers.
    QTest::newRow("numbers in 英語, an example sentence beside")
        << "英語,例文,日本語\n1st,He came 1st in the race.,1番目\n100,I have 100 yen.,百\n0.5,It is 0.5 "
           "metres long.,0.5\n12,She is 12 years old.,十二\nJanuary,It snows in January.,1月\n"
        << "1st=1番目;100=百;0.5=0.5;12=十二;January=1月"
        << "English from column A (英語)";
    QTest::newRow("English headings, any case, sentences and 品詞 after")
        << "WORD,part of speech,Meaning,Example\napple,noun,りんご,I like apples.\nbook,noun,本,A good "
           "book.\nstudy,verb,勉強する,We study English.\nrun,verb,走る,Dogs run fast.\n"
        << fruits << "English from column A (WORD), Japanese from column C (Meaning) (by their headings)";
    // The headings must match whatever their width, while the message repeats them as the file has
    // them: ｲﾐ, not イミ. Column B is also Japanese, but it is headed as a reading, so C is taken.
    QTest::newRow("headings in full width and half-width katakana")
        << "ＥＮＧＬＩＳＨ,ﾌﾘｶﾞﾅ,ｲﾐ\napple,りんご,林檎\nbook,ほん,本\nstudy,べんきょう,勉強\nrun,はしる,走"
           "\n"
        << "apple=林檎;book=本;study=勉強;run=走"
        << "Japanese from column C (ｲﾐ) (by their headings)";
    // Both B and C are Japanese and no heading helps. Each cell of B has kanji and C repeats it in
    // kana alone, so B is expected and there is no refusal.
    QTest::newRow("a furigana column, no heading row")
        << "apple,林檎,りんご\nbook,本,ほん\nstudy,勉強する,べんきょうする\nrun,走る,はしる\n"
        << "apple=林檎;book=本;study=勉強する;run=走る"
        << "Japanese from column B; no header row";
    QTest::newRow("Japanese first, headed 意味 and 単語")
        << "意味,単語\nりんご,apple\n本,book\n勉強する,study\n走る,run\n"
        << fruits << "English from column B (単語), Japanese from column A (意味)";
    // Two columns are English and two are Japanese, yet this is not ambiguous: the words in A and
    // B are expected over the whole sentences in C and D.
    QTest::newRow("an example sentence and its translation, no heading row")
        << "apple,りんご,I eat an apple.,私はりんごを食べる。\nbook,本,This is my book.,これは私の本です。\n"
           "study,勉強する,I study every day.,毎日勉強する。\nrun,走る,Dogs run very "
           "fast.,犬はとても速く走る。\n"
        << fruits << "English from column A, Japanese from column B";
    // Both headings can name a meaning, and the cells differ in every row, so taking either would
    // be a guess. The refusal must name both columns and the option that settles it.
    QTest::newRow("two headings that may be the meaning")
        << "英語,意味,訳\napple,果物,りんご\nbook,読み物,本\nstudy,学ぶこと,勉強する\nrun,動き,走る\n"
        << "refused: "
        << "more than one column may hold the Japanese: B (意味), C (訳); --columns";
    // Unlike the furigana row, C is no reading of B: both hold kanji with meanings of their own,
    // so the choice goes back to the user. With no headings, the message gives the letters alone.
    QTest::newRow("two columns of meanings, no heading row")
        << "apple,果物,林檎\nbook,読み物,書物\ncat,動物,猫\ndog,家族,犬\n"
        << "refused: "
        << "more than one column may hold the Japanese: B, C; --columns names the one (e.g. "
           "--columns A,B)";
    // The same refusal for the English side: A and B both have an English heading, although the
    // Japanese column is clear.
    QTest::newRow("two English headings")
        << "English,word,日本語\napple,apple pie,りんご\nbook,books,本\ncat,cats,猫\ndog,dogs,犬\n"
        << "refused: "
        << "more than one column may hold the English: A (English), B (word)";
}

// Lists laid out as teachers lay them out: the pairs they give, or the refusal that names the
// columns to choose from, never a guess between them.
void TestWordLists::realLayouts()
{
    QFETCH(QString, list);
    QFETCH(QString, result);
    QFETCH(QString, said);

    QTemporaryDir dir;
    const QString input = WriteFile(dir, QStringLiteral("layout.csv"), list.toUtf8());
    const QString output = dir.filePath(QStringLiteral("out.dat"));
    const Run run = Words({QStringLiteral("make"), input, QStringLiteral("-o"), output});
    // The refused rows end here: status 2, the reason on the error output, and no file left
    // behind. The prefix has to match to the last blank, or the row would be treated as a list to
    // accept.
    if (result.startsWith(QLatin1String("refused: "))) {
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QVERIFY(!QFile::exists(output));
        return;
    }
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QStringList lines = run.out.split(u'\n').filter(QStringLiteral("from column"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(said), qPrintable(lines.first()));
    // The pairs are decoded and joined in file order, so one comparison covers their number, their
    // order and both sides, and a failure shows the whole list.
    QStringList pairs;
    for (const Pair &pair : QuestionFileFromBytes(ReadBytes(output)).pairs)
        pairs.append(SjisToUnicode(pair.english) + u'=' + SjisToUnicode(pair.japanese));
    QCOMPARE(pairs.join(u';'), result);
}

// Rows for what the commands say when something is wrong or doubtful. The arguments start with the
// command; the test puts the input's name after it.
void TestWordLists::saidRatherThanGuessed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("arguments"); // after the input; "-o" writes out.dat
    // In these rows 0 means make wrote its file, with or without warnings, 1 that check found
    // something to warn about, and 2 that the input was refused.
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("said"); // lines of out and err, in order

    QByteArray cut = Encoded(QStringLiteral("apple,猫\ncat,犬\ndog,鳥\nbird,りんご"), "UTF-8");
    cut.chop(1); // reads as Shift-JIS when the last character is cut short
    QTest::newRow("a UTF-8 list whose last character is cut short")
        << "in.csv" << cut << QStringList{QStringLiteral("make")} << 2
        << QStringList{
               QStringLiteral("in.csv:4: the file ends inside a character (offset 37): it is Unicode text "
                              "whose last character is cut short, most likely in copying; copy or save "
                              "the file again")};
    QTest::newRow("UTF-16 cut short")
        << "in.csv" << Encoded(Animals, "UTF-16LE", true).chopped(1) << QStringList{QStringLiteral("make")}
        << 2 << QStringList{QStringLiteral("in.csv:4: the file ends inside a character (offset 58)")};
    QTest::newRow("check on a Shift-JIS CSV")
        << "in.csv" << Encoded(QStringLiteral("English,日本語\r\n") + Animals, "CP932")
        << QStringList{QStringLiteral("check")} << 2
        << QStringList{
               QStringLiteral("in.csv: error: This is a word list, not a question file: `pelmar-words make "
                              "in.csv -o NEW.dat` makes one from it")};
    // The name gives no hint here, so the word list has to be known by its contents.
    QTest::newRow("check on a CSV named .txt")
        << "in.txt" << (QStringLiteral("English,日本語\n") + Animals).toUtf8()
        << QStringList{QStringLiteral("check")} << 2
        << QStringList{QStringLiteral("in.txt: error: This is a word list")};
    QTest::newRow("check: English lines that are numbers")
        << "in.dat"
        << QuestionFileBytes("T", 12, 10, {{"1", "apple"}, {"2", "cat"}, {"3", "dog"}, {"4", "bird"}})
        << QStringList{QStringLiteral("check")} << 1
        << QStringList{QStringLiteral("in.dat: warning: 4 of the 4 English lines are numbers")};
    // The fourth pair is the right way round, so the warning has to count (3 of the 4) and not
    // just look at the first line.
    QTest::newRow("check: English lines that are Japanese")
        << "in.dat"
        << QuestionFileBytes(
               "T", 12, 10,
               {{"りんご"_sjis, "apple"}, {"猫"_sjis, "cat"}, {"犬"_sjis, "dog"}, {"bird", "鳥"_sjis}})
        << QStringList{QStringLiteral("check")} << 1
        << QStringList{
               QStringLiteral("in.dat: warning: 3 of the 4 English lines are Japanese: the sides may be "
                              "swapped")};
    QTest::newRow("make's problems counted by kind")
        << "in.csv" << QStringLiteral("\"a\nb\",エ\n\"c\nd\",オ\nfünf,五\nempty,\n").toUtf8()
        << QStringList{QStringLiteral("make")} << 2
        << QStringList{
               QStringLiteral("in.csv:1:3: a line break"),
               QStringLiteral("in.csv:3:3: a line break"),
               QStringLiteral("in.csv:5:2: 'ü' (U+00FC)"),
               QStringLiteral("in.csv:6: the Japanese side"),
               QStringLiteral("nothing written; the problems by kind:"),
               QStringLiteral("       1  no Shift-JIS form for the character: --replace writes '?' for each"),
               QStringLiteral("       1  an empty side: fill each in, or delete its row"),
               QStringLiteral("       2  a line break inside a field: --replace writes a blank for each")};
    // 200 different words share one meaning, so the meaning comes again 199 times: one warning is
    // printed in full and 198 are counted as more of this kind.
    QString same;
    for (int k = 0; k < 200; ++k)
        same += QStringLiteral("word%1,同じ\n").arg(k);
    QTest::newRow("a meaning 200 times within four pairs: one count, and --shuffle")
        << "in.csv" << same.toUtf8() << QStringList{QStringLiteral("make")} << 0
        << QStringList{QStringLiteral("out.dat:8: warning: the meaning \"同じ\" of line 6 comes again"),
                       QStringLiteral("  ... and 198 more of this kind"),
                       QStringLiteral("  --shuffle keeps each word four pairs away from the same word")};
    // in.csv does exist, though empty, and gone.csv follows it on the command line. The message
    // must name the file that is missing, not the first one.
    QTest::newRow("a missing input is named as not found")
        << "in.csv" << QByteArray() << QStringList{QStringLiteral("make"), QStringLiteral("gone.csv")} << 2
        << QStringList{QStringLiteral("gone.csv: not found")};
}

// Runs the command inside the temporary directory and looks for the expected pieces of text in
// order.
void TestWordLists::saidRatherThanGuessed()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, said);

    QTemporaryDir dir;
    // Relative names keep the messages short and the same on every run, such as in.csv:4, which
    // the expected texts rely on.
    QVERIFY(QDir::setCurrent(dir.path()));
    WriteFile(dir, name, bytes);
    // Position 1 is right after the command, so a row's own extra arguments come behind the input:
    // make, in.csv, gone.csv.
    arguments.insert(1, name);
    if (arguments.first() == QLatin1String("make"))
        arguments << QStringLiteral("-o") << QStringLiteral("out.dat");
    const Run run = Words(arguments);
    QCOMPARE(run.status, status);
    // The error output is put after the standard output, so a row that expects text from both must
    // list the standard output's lines first.
    const QStringList lines = (run.out + run.err).split(u'\n');
    qsizetype at = 0;
    for (const QString &line : said) {
        // The search goes forward only, so a piece found too early fails the row. It resumes on
        // the line just matched, which lets two pieces in a row match the same line.
        while (at < lines.size() && !lines.at(at).contains(line))
            ++at;
        QVERIFY2(at < lines.size(), qPrintable(line + QStringLiteral("\n---\n") + run.out + run.err));
    }
    // Checked in both directions: a successful make must leave out.dat, and a refused make or any
    // check must not.
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("out.dat"))),
             status == 0 && arguments.first() == "make");
}

// One record in four forms. Shift-JIS is what the program itself saves, so that row expects no
// note at all.
void TestWordLists::recordInItsEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note"); // what err says of the record; empty: nothing

    QTest::newRow("Shift-JIS, as the program saves it") << Encoded(Record, "CP932") << QString();
    QTest::newRow("UTF-8 re-saved by Notepad") << Encoded(Record, "UTF-8") << "hana.rec: read as UTF-8";
    QTest::newRow("UTF-8 with a byte order mark")
        << Encoded(Record, "UTF-8", true) << "hana.rec: read as UTF-8 with a byte order mark";
    QTest::newRow("UTF-16 little-endian")
        << Encoded(Record, "UTF-16LE", true) << "hana.rec: read as UTF-16LE with a byte order mark";
}

// retry and class on one record in each encoding: the same pairs, the same learner.
void TestWordLists::recordInItsEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, note);

    QTemporaryDir dir;
    const QString record = WriteFile(dir, QStringLiteral("hana.rec"), bytes);
    QVERIFY(QDir::setCurrent(dir.path()));
    Run run = Words(
        {QStringLiteral("retry"), QStringLiteral("hana.rec"), QStringLiteral("-o"), QStringLiteral("r.dat")});
    // retry has to write the four missed words and leave out fish, which is marked ○: five answers
    // in the record, four pairs in the file.
    QCOMPARE(run.status, 0);
    // The whole error output is compared, so any further message fails the row, as does any
    // message at all for the Shift-JIS record.
    QCOMPARE(run.err, note.isEmpty() ? QString()
                                     : note + QStringLiteral(" (the program saves records as Shift-JIS)\n"));
    const QuestionFile made = QuestionFileFromBytes(ReadBytes(dir.filePath(QStringLiteral("r.dat"))));
    QCOMPARE(made.pairs.size(), 4);
    QCOMPARE(made.pairs.first(), (Pair{"apple", "りんご"_sjis}));

    run = Words({QStringLiteral("class"), QStringLiteral("hana.rec"), QStringLiteral("-o"),
                 QStringLiteral("c.html"), QStringLiteral("--csv"), QStringLiteral("c.csv")});
    QCOMPARE(run.status, 0);
    const QString csv = QString::fromUtf8(ReadBytes(dir.filePath(QStringLiteral("c.csv"))));
    // Shows that class decoded the summary line as well: the learner はな with 20 from "20%", and
    // the title 動物.
    QVERIFY2(csv.contains(QStringLiteral("動物")) && csv.contains(QStringLiteral("はな,20")),
             qPrintable(csv));
    // Neither command may rewrite the record in another encoding. This has to come before the
    // block below, which replaces the file.
    QCOMPARE(ReadBytes(record), bytes);

    // Cut short at its end, it is refused with the place, never read as another encoding.
    if (!note.isEmpty()) {
        WriteFile(dir, QStringLiteral("hana.rec"), bytes.chopped(bytes.endsWith("\r\n") ? 3 : 1));
        run = Words({QStringLiteral("retry"), QStringLiteral("hana.rec"), QStringLiteral("-o"),
                     QStringLiteral("x.dat")});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("hana.rec:6: the file ends inside a character")),
                 qPrintable(run.err));
    }
}

// Columns are counted from 1. Every row here has three lines of cells, a heading included, as many
// as the list of numbers the test passes along.
void TestWordLists::columnsFromCells_data()
{
    QTest::addColumn<QString>("rows"); // rows by line, cells by '|'
    QTest::addColumn<int>("english");
    QTest::addColumn<int>("japanese");
    QTest::addColumn<bool>("header");

    QTest::newRow("English, Japanese") << "a|あ\nb|い\nc|う" << 1 << 2 << false;
    // The last line ends in '|', and split keeps the empty cell after it, so all three lines have
    // three cells.
    QTest::newRow("Japanese first, notes after") << "あ|a|note\nい|b|more\nう|c|" << 2 << 1 << false;
    QTest::newRow("numbers, then the sides") << "1|a|あ\n2|b|い\n3|c|う" << 2 << 3 << false;
    QTest::newRow("Word, Meaning header") << "Word|Meaning\na|あ\nb|い" << 1 << 2 << true;
    QTest::newRow("# above numbers") << "#|word|意味\n1|a|あ\n2|b|い" << 2 << 3 << true;
    // The cells cannot tell the sides apart, so the order decides: the first column is taken as
    // English.
    QTest::newRow("both sides Japanese: by position") << "あ|い\nう|え\nお|か" << 1 << 2 << false;
    // word and 単語 would also make a sensible pair, but both are known as headings, so the line is
    // expected to be a header and not a word to learn.
    QTest::newRow("word, 単語 as a first pair names columns") << "word|単語\na|あ\nb|い" << 1 << 2 << true;
    // The Japanese side is given as column 2 although no line has one, so code that uses the
    // choice must not take it that the column exists.
    QTest::newRow("one column") << "a\nb\nc" << 1 << 2 << false;
}

void TestWordLists::columnsFromCells()
{
    QFETCH(QString, rows);
    QFETCH(int, english);
    QFETCH(int, japanese);
    QFETCH(bool, header);

    QList<QStringList> cells;
    for (const QString &row : rows.split(u'\n'))
        cells.append(row.split(u'|'));
    // The last two arguments carry no value, so nothing but the cells and the numbers can decide
    // the result.
    const ColumnChoice choice = ChooseColumns(cells, {1, 2, 3}, {}, std::nullopt);
    QCOMPARE(choice.english, english);
    QCOMPARE(choice.japanese, japanese);
    QCOMPARE(choice.header, header);
}

// The name and the break are separate results: a text that is cut short still has its encoding
// named, while one that fits none has an empty name and a break.
void TestWordLists::encodingDetected_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name"); // empty: none
    QTest::addColumn<int>("broken");   // the break's kind, -1: reads

    // Plain ASCII reads the same in UTF-8 and Shift-JIS; UTF-8 is the name expected.
    QTest::newRow("ASCII") << QByteArray("apple,x\n") << "UTF-8" << -1;
    QTest::newRow("Shift-JIS") << "りんご,猫\n"_sjis
                               << "Shift-JIS (code page 932)" << -1;
    QTest::newRow("UTF-8") << QByteArray("\xE7\x8C\xAB\n") << "UTF-8" << -1;
    // E7 8C are the first two bytes of 猫 (E7 8C AB) and also a complete Shift-JIS character. The
    // cut UTF-8 must win, or a shortened file would be read as wrong characters without a word.
    QTest::newRow("UTF-8 cut short, also Shift-JIS")
        << QByteArray("a\xE7\x8C") << "UTF-8" << int(TextBreak::CutShort);
    // The literal is split because "\xFEa" would be read as one longer hex escape, and the length
    // 5 is given because the text contains a zero byte. After the mark, 61 00 is 'a' and the
    // single 62 is half a character.
    QTest::newRow("UTF-16 with an odd byte") << QByteArray("\xFF\xFE"
                                                           "a\0b",
                                                           5)
                                             << "UTF-16LE with a byte order mark" << int(TextBreak::CutShort);
    // FC does not occur in UTF-8, and FC followed by 'n' is no character in code page 932, so
    // neither reading works.
    QTest::newRow("Latin-1") << QByteArray("f\xFCnf") << QString() << int(TextBreak::Neither);
}

void TestWordLists::encodingDetected()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(int, broken);

    const auto detected = DetectEncoding(bytes);
    // No encoding found and an empty name count as the same here, which is what the Latin-1 row
    // relies on.
    QCOMPARE(detected ? detected->name() : QString(), name);
    const DecodedText decoded = DecodeText(bytes);
    QCOMPARE(decoded.broken ? int(decoded.broken->kind) : -1, broken);
}

// Makes a main with a QCoreApplication, so the tests run without a display. The .moc file has to
// be included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestWordLists)
#include "tst_wordlists.moc"
