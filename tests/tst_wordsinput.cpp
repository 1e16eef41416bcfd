// pelmar-words on hostile input, run as the built command: odd KVTML shapes read or refused
// (never a crash), a DTD that declares entities refused before anything is expanded, -o
// that writes only a regular file or a new name, an input too large refused at once, the
// places of many problems on one line, and a full disk that leaves the old file as it was.

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// What one run of the tool left behind. The tests read `err` for the messages and `status` for the
// exit code: 0 for a list that was made, 2 for one that was refused.
struct Run
{
    int status; // -1: the command crashed or hung
    QString out;
    QString err;
};

Run Words(const QString &folder, const QStringList &arguments)
{
    // The process lives only in this function. If the wait runs out, the destructor kills the
    // tool, so a hung run cannot hold files in the test's folder once this returns.
    QProcess process;
    // The inputs are named relative to this folder, which is why messages such as "in.csv:5:2"
    // carry the bare name and can be compared whole.
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(PELMAR_WORDS_BINARY), arguments);
    // Two minutes are the limit for one run. A binary that cannot be started also makes
    // waitForFinished return false, so it ends as -1 too and matches no expected status. The exit
    // status is asked for as well because a crashed process counts as finished.
    const bool finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    return Run{finished ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
               QString::fromUtf8(process.readAllStandardError())};
}

// An unreadable file yields a marker text and not an empty array, so a comparison with the
// expected bytes fails and shows why, while a file that is really empty stays distinguishable.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

const QString FourRows = QStringLiteral("apple,りんご\ncat,猫\ndog,犬\nbird,鳥\n");

// Four good entries; `prolog` stands before the root, `loose` right inside it, `entry` among
// the entries.
QByteArray Kvtml(const char *prolog, const char *loose, const char *entry)
{
    QByteArray entries;
    const char *words[][2] = {{"apple", "りんご"}, {"cat", "猫"}, {"dog", "犬"}, {"bird", "鳥"}};
    for (const auto &[english, japanese] : words)
        entries += QByteArray("<entry><translation id=\"0\"><text>") + english +
                   "</text></translation><translation id=\"1\"><text>" + japanese +
                   "</text></translation></entry>\n";
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + prolog + "<kvtml version=\"2.0\">\n" +
           loose +
           "<identifiers><identifier id=\"0\"><locale>en</locale></identifier>"
           "<identifier id=\"1\"><locale>ja</locale></identifier></identifiers>\n<entries>\n" +
           entries + entry + "</entries>\n</kvtml>\n";
}

// Puts a 64 KB tmpfs on `folder`, which must exist already. On false nothing was mounted and `why`
// holds the reason, which the caller passes to QSKIP, so an unprivileged run skips the test and
// does not fail it.
bool Mount(const QString &folder, QString &why)
{
    if (::geteuid() != 0) {
        why = QStringLiteral("not root: a small filesystem cannot be mounted");
        return false;
    }
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                          QStringLiteral("size=64k"), QStringLiteral("tmpfs"), folder});
    // The wait also fails when there is no mount command to start; the reason is then just the
    // prefix, as there is no error output to add.
    if (!mount.waitForFinished(30000) || mount.exitCode() != 0) {
        why = QStringLiteral("mount refused: ") + QString::fromLocal8Bit(mount.readAllStandardError());
        return false;
    }
    return true;
}

// The result of umount is dropped: this is called from a destructor, where no test outcome can be
// changed sensibly.
void Unmount(const QString &folder)
{
    QProcess::execute(QStringLiteral("umount"), {folder});
}

// Writes until the filesystem takes no more.
void Fill(const QString &path)
{
    // Opening creates the file, which stays on the disk after the function ends and is what holds
    // the space; the test later expects to find it there by name.
    QFile filler(path);
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(512, 'x');
    // QFile buffers, so a write alone would succeed with the disk already full. The flush after
    // each block forces it out to the filesystem, and the first short write or failed flush ends
    // the loop. Small blocks leave no sizeable gap at the end: 64 KB is at most 128 of them.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
}
} // namespace

// Qt Test runs each private slot as a test and, where a slot of the same name with _data exists,
// calls that first and then runs the test once for each row. Each test makes its own temporary
// folder, so none depends on the order of the others.
class TestWordsInput : public QObject
{
    Q_OBJECT

private slots:
    void kvtmlShapes_data();
    void kvtmlShapes();
    void kvtmlReadInPieces();
    void outputOnlyRegularOrNew_data();
    void outputOnlyRegularOrNew();
    void tooLargeRefusedAtOnce_data();
    void tooLargeRefusedAtOnce();
    void problemsOfOneLongLinePlaced();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

void TestWordsInput::kvtmlShapes_data()
{
    // The names and types of the columns must match the QFETCH lines of kvtmlShapes; a mismatch is
    // found only when the test runs.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // the fifth pair's English, or the message

    const char *none = "";
    // An element with a known name in the wrong place must be passed over: status 0 and an empty
    // `expected` mean that just the four good pairs come out.
    QTest::newRow("identifier outside identifiers")
        << Kvtml(none, "<identifier id=\"9\"><name>x</name><locale>x</locale></identifier>\n", none) << 0
        << QString();
    // This stray entry stands before the real ones. Were it read, "stray" would take the place
    // where kvtmlShapes looks for "apple".
    QTest::newRow("entry outside entries")
        << Kvtml(none, "<entry><translation id=\"0\"><text>stray</text></translation></entry>\n", none) << 0
        << QString();
    QTest::newRow("text outside a translation")
        << Kvtml(none, none,
                 "<entry><text>stray</text><translation id=\"1\"><text>x</text></translation></entry>\n")
        << 2 << QStringLiteral("in.kvtml:9: the English side is empty");
    // The text ends at the first child element: "fish" is kept, while neither "and" from the child
    // nor "chips" after it is joined on.
    QTest::newRow("an element inside a text")
        << Kvtml(none, none,
                 "<entry><translation id=\"0\"><text>fish<b>and</b>chips</text></translation>"
                 "<translation id=\"1\"><text>魚</text></translation></entry>\n")
        << 0 << QStringLiteral("fish");
    QTest::newRow("DTD declaring an entity")
        << Kvtml("<!DOCTYPE kvtml [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                 "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n",
                 none, "<entry><translation id=\"0\"><text>&b;&b;&b;&b;</text></translation></entry>\n")
        << 2 << QStringLiteral("in.kvtml:3: KVTML files need no DTD");
    // A parameter entity is expanded inside the DTD itself, so this one would declare q without
    // any use in the document. The expected text leaves out the line number, as the test looks for
    // a part of the message.
    QTest::newRow("DTD declaring a parameter entity")
        << Kvtml("<!DOCTYPE kvtml [<!ENTITY % p \"<!ENTITY q 'x'>\"> %p;]>\n", none, none) << 2
        << QStringLiteral("KVTML files need no DTD");
    // A DOCTYPE that merely names a definition declares nothing, so the file is read like one
    // without it and gives its four pairs.
    QTest::newRow("DTD naming the KVTML 2 definition")
        << Kvtml("<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n", none,
                 none)
        << 0 << QString();
}

void TestWordsInput::kvtmlShapes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("in.kvtml"), bytes);
    const Run run =
        Words(dir.path(), {QStringLiteral("make"), QStringLiteral("in.kvtml"), QStringLiteral("--columns"),
                           QStringLiteral("en,ja"), QStringLiteral("-o"), QStringLiteral("out.dat")});
    QVERIFY2(run.status == status, qPrintable(run.err));
    // A refusal must leave no output, not even an empty or half-written out.dat, besides saying
    // why.
    if (status != 0) {
        QVERIFY2(run.err.contains(expected), qPrintable(run.err));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.dat"))));
        return;
    }
    // The lines end in CR LF, so splitting at '\n' leaves a '\r' on each. Four lines stand before
    // the pairs and each pair takes two, English first: pair n, counted from 0, has its English at
    // 4 + 2n, which puts "apple" at 4, "bird" at 10 and a fifth pair at 12.
    const QList<QByteArray> lines = ReadBytes(dir.filePath(QStringLiteral("out.dat"))).split('\n');
    QCOMPARE(lines.value(4), QByteArray("apple\r"));
    QCOMPARE(lines.value(10), QByteArray("bird\r"));
    // With four pairs, index 12 is the empty rest after the last line end, so comparing with an
    // empty array proves there is no fifth pair.
    QCOMPARE(lines.value(12), expected.isEmpty() ? QByteArray() : expected.toUtf8() + '\r');
}

// A long KVTML file reaches the reader a megabyte of characters at a time: a title whose emoji
// stands across the first piece's end, and texts across every later end, read as a short file
// and a table of the same words read.
void TestWordsInput::kvtmlReadInPieces()
{
    // Builds the same document around any entries. The padding goes into a comment ahead of the
    // root, where it shifts all that follows without changing what is read. Both texts are filled
    // in by one arg call, so a '%' inside the first could not be taken for a place marker.
    const auto document = [](const QString &padding, const QString &entries) {
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--%1-->\n<kvtml version=\"2.0\">\n"
                   "<information><title>Lesson 😀 pieces</title></information>\n"
                   "<identifiers><identifier id=\"0\"><locale>en</locale></identifier>"
                   "<identifier id=\"1\"><locale>ja</locale></identifier></identifiers>\n"
                   "<entries>\n%2</entries>\n</kvtml>\n")
            .arg(padding, entries);
    };
    QString entries, rows, fourEntries;
    // An entry is about 128 characters, so 60000 of them come to over seven million and several
    // piece ends fall among them. The number in each word makes a lost, doubled or swapped entry
    // visible.
    for (int n = 0; n < 60000; ++n) {
        const QString english = QStringLiteral("word%1").arg(n),
                      japanese = QStringLiteral("言葉%1ばん").arg(n);
        entries += QStringLiteral("<entry><translation id=\"0\"><text>%1</text></translation>"
                                  "<translation id=\"1\"><text>%2</text></translation></entry>\n")
                       .arg(english, japanese);
        rows += english + u',' + japanese + u'\n';
        // At this point `entries` holds numbers 0 to 3, exactly the four that the short file
        // needs.
        if (n == 3)
            fourEntries = entries;
    }
    // The emoji's first half the last unit of the first megabyte.
    const qsizetype emoji = document(QString(), entries).indexOf(QStringLiteral("😀"));
    // Each space moves the emoji by one UTF-16 unit. Found at 150 without padding, say, it would
    // get 1048425 spaces and land at 1048575, the last index of the first 1048576 units; its
    // second half then opens the next piece.
    const QString longDocument = document(QString((1 << 20) - 1 - emoji, u' '), entries);
    QCOMPARE(longDocument.indexOf(QStringLiteral("😀")), (1 << 20) - 1);

    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("long.kvtml"), longDocument.toUtf8());
    WriteFile(dir, QStringLiteral("short.kvtml"), document(QString(), fourEntries).toUtf8());
    WriteFile(dir, QStringLiteral("rows.csv"), rows.toUtf8());
    QList<QList<QByteArray>> made;
    // The order matters below: made.at(0) is the long file, at(1) the short one, at(2) the table.
    for (const char *input : {"long.kvtml", "short.kvtml", "rows.csv"}) {
        const QString out = QLatin1String(input) + QStringLiteral(".dat");
        // The title's emoji has no Shift-JIS form, so --replace is given to have '?' written for
        // it.
        const Run run = Words(dir.path(), {QStringLiteral("make"), QLatin1String(input),
                                           QStringLiteral("--replace"), QStringLiteral("-o"), out});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        made.append(ReadBytes(dir.filePath(out)).split('\n'));
    }
    QCOMPARE(made.at(0).first(), made.at(1).first());
    // A single '?' shows that the two halves of the emoji were joined again before conversion;
    // halves treated apart would not give one character.
    QCOMPARE(made.at(0).first(), QByteArray("Lesson ? pieces\r"));
    // Four lines of head, two for each pair and the empty rest after the last line end: 120005
    // parts.
    QCOMPARE(made.at(0).size(), 4 + 2 * 60000 + 1);
    // The heads are left out because the table has no title to give; from index 4 on, both files
    // must hold the same pairs in the same order.
    QVERIFY(made.at(0).mid(4) == made.at(2).mid(4));
}

void TestWordsInput::outputOnlyRegularOrNew_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("message");

    // Each kind is tried with and without --force and expects the same message, since the option
    // must not open a way past this refusal.
    for (const bool force : {false, true}) {
        const char *with = force ? ", --force" : "";
        QTest::addRow("link to a file%s", with) << "link" << force << "is a symbolic link";
        QTest::addRow("dangling link%s", with) << "dangling" << force << "is a symbolic link";
        QTest::addRow("named pipe%s", with) << "fifo" << force << "is a named pipe";
        QTest::addRow("folder%s", with) << "folder" << force << "is a folder";
        QTest::addRow("device%s", with) << "device" << force << "is a device";
    }
}

void TestWordsInput::outputOnlyRegularOrNew()
{
    QFETCH(QString, kind);
    QFETCH(bool, force);
    QFETCH(QString, message);

    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("in.csv"), FourRows.toUtf8());
    // The file behind the link. Its bytes are compared after the run, since writing through the
    // link would change it while out.dat still looked the same.
    const QString target = WriteFile(dir, QStringLiteral("target.dat"), "kept");
    const QString out = dir.filePath(QStringLiteral("out.dat"));
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, out));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("absent.dat")), out));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out.dat")));
    // A device cannot simply be made in the folder, so /dev/null stands in for that kind, and
    // out.dat is then not created at all.
    const QString output = kind == QLatin1String("device") ? QStringLiteral("/dev/null") : out;

    QStringList arguments{QStringLiteral("make"), QStringLiteral("in.csv"), QStringLiteral("-o"), output};
    if (force)
        arguments.append(QStringLiteral("--force"));
    const Run run = Words(dir.path(), arguments);
    QCOMPARE(run.status, 2);
    // The whole error output is compared, so a second message or a warning beside this one would
    // fail the test.
    QCOMPARE(run.err,
             QStringLiteral("pelmar-words make: %1 %2; -o writes only a regular file or a new name\n")
                 .arg(output, message));
    // Nothing was written through the link or in place of what stands there.
    QCOMPARE(ReadBytes(target), QByteArray("kept"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("absent.dat"))));
    struct stat status;
    // lstat looks at the link itself where stat would follow it, and would fail on the dangling
    // one. The type must be what the test set up: a regular file here would mean that the tool had
    // replaced the link, pipe or folder by its output.
    QCOMPARE(::lstat(QFile::encodeName(output == out ? out : output).constData(), &status), 0);
    const mode_t type = status.st_mode & S_IFMT;
    const mode_t expected = kind == QLatin1String("fifo")     ? S_IFIFO
                            : kind == QLatin1String("folder") ? S_IFDIR
                            : kind == QLatin1String("device") ? S_IFCHR
                                                              : S_IFLNK;
    QCOMPARE(type, expected);
}

void TestWordsInput::tooLargeRefusedAtOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // The limit is exceeded by one byte, which the shown size rounds away: 512 MiB + 1 is still
    // written as 512.0 MB.
    const QString alone = QStringLiteral("huge is 512.0 MB; pelmar-words reads at most 512 MiB");
    const QString together =
        QStringLiteral("the inputs are 512.0 MB together; pelmar-words reads at most 512 MiB");
    const QString o = QStringLiteral("-o");
    QTest::newRow("make") << QStringList{QStringLiteral("make"), QStringLiteral("small.csv"),
                                         QStringLiteral("huge"), o, QStringLiteral("out.dat")}
                          << alone;
    // Neither half is too large alone: 256 MiB and 256 MiB + 100 bytes pass the limit only when
    // added, so the sum has to be tested and the message speaks of the inputs together.
    QTest::newRow("make, together past it") << QStringList{QStringLiteral("make"),
                                                           QStringLiteral("small.csv"),
                                                           QStringLiteral("half"),
                                                           QStringLiteral("half2"),
                                                           o,
                                                           QStringLiteral("out.dat")}
                                            << together;
    QTest::newRow("check") << QStringList{QStringLiteral("check"), QStringLiteral("huge")} << alone;
    QTest::newRow("retry") << QStringList{QStringLiteral("retry"), QStringLiteral("huge"), o,
                                          QStringLiteral("out.dat")}
                           << alone;
    // Here the huge file comes in through an option and not as the main input; the limit must hold
    // for it as well.
    QTest::newRow("retry --from") << QStringList{QStringLiteral("retry"),
                                                 QStringLiteral("small.rec"),
                                                 QStringLiteral("--from"),
                                                 QStringLiteral("huge"),
                                                 o,
                                                 QStringLiteral("out.dat")}
                                  << alone;
    QTest::newRow("progress") << QStringList{QStringLiteral("progress"), QStringLiteral("huge")} << alone;
    QTest::newRow("review") << QStringList{QStringLiteral("review"), QStringLiteral("huge"), o,
                                           QStringLiteral("out.dat")}
                            << alone;
    QTest::newRow("class") << QStringList{QStringLiteral("class"), QStringLiteral("huge"), o,
                                          QStringLiteral("out.html")}
                           << alone;
    QTest::newRow("class --from") << QStringList{QStringLiteral("class"),
                                                 QStringLiteral("small.rec"),
                                                 QStringLiteral("--from"),
                                                 QStringLiteral("huge"),
                                                 o,
                                                 QStringLiteral("out.dat")}
                                  << alone;
}

void TestWordsInput::tooLargeRefusedAtOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // Sparse files just past the limit: their sizes are what counts, and nothing of them may be
    // read (reading one would take seconds and hundreds of megabytes).
    QTemporaryDir dir;
    for (const auto &[name, size] :
         {std::pair{"huge", (qint64(512) << 20) + 1}, std::pair{"half", qint64(256) << 20},
          std::pair{"half2", (qint64(256) << 20) + 100}}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Growing an empty file by resize writes no data, so on a filesystem with sparse files
        // these take next to no space.
        QVERIFY(file.resize(size));
    }
    WriteFile(dir, QStringLiteral("small.csv"), FourRows.toUtf8());
    WriteFile(dir, QStringLiteral("small.rec"), QByteArrayLiteral("x\r\n"));

    const Run run = Words(dir.path(), arguments);
    QCOMPARE(run.status, 2);
    // The message starts with the command that was run, which is the first argument of the row.
    QCOMPARE(run.err, QStringLiteral("pelmar-words %1: %2\n").arg(arguments.first(), message));
    // Both names are checked for all rows, because some name out.dat, one out.html and others no
    // output.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.dat"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.html"))));
}

void TestWordsInput::problemsOfOneLongLinePlaced()
{
    // Many problems on one line, each named with its column.
    QString line = QStringLiteral("a");
    // One 'a' and 3000 times two characters, none of the latter with a Shift-JIS form: 6000
    // problems in a single field. The emoji takes two UTF-16 units and 'é' one, so a column
    // counted in units would go wrong from the second problem on.
    for (int k = 0; k < 3000; ++k)
        line += QStringLiteral("😀é");
    QTemporaryDir dir;
    WriteFile(dir, QStringLiteral("in.csv"), (FourRows + line + QStringLiteral(",\n")).toUtf8());
    const QStringList make{QStringLiteral("make"), QStringLiteral("in.csv"), QStringLiteral("-o"),
                           QStringLiteral("out.dat")};
    Run run = Words(dir.path(), make);
    QCOMPARE(run.status, 2);
    // The first hundred of a kind word for word, the rest counted; other kinds listed still.
    QStringList problems = run.err.split(u'\n', Qt::SkipEmptyParts);
    // A hundred problems word for word, one for the empty side, then the heading of the summary
    // and a line for each of the two kinds.
    QCOMPARE(problems.size(), 100 + 1 + 3);
    // Columns count characters from 1: 'a' is 1, the first emoji 2 and the first 'é' 3, where
    // UTF-16 units would have made it 4. Emoji stand in the even columns and 'é' in the odd, so
    // the hundredth problem is the 'é' in column 101.
    QCOMPARE(problems.at(0), QStringLiteral("in.csv:5:2: '😀' (U+1F600) has no Shift-JIS form"));
    QCOMPARE(problems.at(1), QStringLiteral("in.csv:5:3: 'é' (U+00E9) has no Shift-JIS form"));
    QCOMPARE(problems.at(99), QStringLiteral("in.csv:5:101: 'é' (U+00E9) has no Shift-JIS form"));
    QCOMPARE(problems.at(100), QStringLiteral("in.csv:5: the Japanese side is empty"));
    QCOMPARE(problems.at(101), QStringLiteral("nothing written; the problems by kind:"));
    QCOMPARE(problems.at(102),
             QStringLiteral("    6000  no Shift-JIS form for the character: --replace writes '?' "
                            "for each (the first 100 listed above)"));
    QCOMPARE(problems.at(103), QStringLiteral("       1  an empty side: fill each in, or delete its row"));

    // A line break named before a character that stands ahead of it on the same line.
    WriteFile(dir, QStringLiteral("in.csv"), (FourRows + QStringLiteral("\"😀a\r\nb\",猫\n")).toUtf8());
    run = Words(dir.path(), make);
    QCOMPARE(run.status, 2);
    problems = run.err.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(
        problems.mid(0, 2),
        (QStringList{QStringLiteral("in.csv:5:4: a line break inside a field (a question file holds each "
                                    "side on one line)"),
                     QStringLiteral("in.csv:5:2: '😀' (U+1F600) has no Shift-JIS form")}));
}

void TestWordsInput::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("pairs");
    QTest::addColumn<bool>("over");

    // Both sizes matter: a small file can sit whole in a write buffer and fail only when that is
    // flushed, while 2000 pairs make tens of kilobytes and can fail in the midst of writing.
    QTest::newRow("small, over an old file") << 4 << true;
    QTest::newRow("small, a new name") << 4 << false;
    QTest::newRow("large, over an old file") << 2000 << true;
    QTest::newRow("large, a new name") << 2000 << false;
}

void TestWordsInput::fullDiskKeepsTheOldFile()
{
    QFETCH(int, pairs);
    QFETCH(bool, over);

    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("disk")));
    QString why;
    if (!Mount(disk, why))
        QSKIP(qPrintable(why));
    // Unmounts on each way out, including the return inside a failed QVERIFY. Being declared after
    // `dir`, it is destroyed before it, so the folder is no longer a mount point when
    // QTemporaryDir removes it.
    struct Unmounter
    {
        QString folder;
        ~Unmounter() { Unmount(folder); }
    } unmounter{disk};

    QString rows;
    for (int k = 0; k < pairs; ++k)
        rows += QStringLiteral("word%1,意味%1\n").arg(k);
    // The list lies beside the small disk and not on it, so reading it does not depend on the
    // space there.
    WriteFile(dir, QStringLiteral("words.csv"), rows.toUtf8());
    const QByteArray old = QuestionFileBytes("old", 12, 10, NumberedPairs(4));
    const QString lesson = disk + QStringLiteral("/lesson.dat");
    if (over) {
        QFile file(lesson);
        // The old file has to be written before Fill, while there is still room for it.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    Fill(disk + QStringLiteral("/filler"));

    // --force is given in all rows, so that with an old file in place the full disk is the reason
    // for the refusal.
    const Run run = Words(dir.path(), {QStringLiteral("make"), QStringLiteral("words.csv"),
                                       QStringLiteral("--force"), QStringLiteral("-o"), lesson});
    QVERIFY2(run.status == 2, qPrintable(run.out + run.err));
    QVERIFY2(run.err.contains(lesson) && run.err.contains(QLatin1String("cannot be written")),
             qPrintable(run.err));
    // The reason, as the system words it or in the tool's own words.
    QVERIFY2(run.err.contains(
                 QRegularExpression(QStringLiteral("space|full"), QRegularExpression::CaseInsensitiveOption)),
             qPrintable(run.err));
    // Nothing claims a file was written (a note on how the list was read may come first).
    QVERIFY2(!run.out.contains(QLatin1String("wrote")), qPrintable(run.out));
    // The old file must survive byte for byte, so it may not be emptied or overwritten before the
    // new contents are known to fit.
    if (over)
        QCOMPARE(ReadBytes(lesson), old);
    // Nothing else left behind: no temporary file, no new file.
    QStringList expected{QStringLiteral("filler")};
    if (over)
        expected.append(QStringLiteral("lesson.dat"));
    // Hidden files are listed too, since a temporary file may well have a name starting with a
    // dot. The list is sorted by name, which is the order `expected` is built in.
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
}

// Runs on QCoreApplication, so no display is needed. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWordsInput)
#include "tst_wordsinput.moc"
