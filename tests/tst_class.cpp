// `class` on the records of three learners who played real rounds in the real windows and
// saved them through the dialog: the page rendered by a real browser (headless Chromium)
// shows each learner's latest and best percent and rounds, the words missed with their counts
// and who missed them, and prints on A4; the CSV holds the same table; the class retry file
// loads in the program.

#include "verbs.h"
#include "wordsrun.h"

#include "Commands.h"
#include "Pelmart.h"
#include "QuestionFile.h"
#include "Unit2.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {
// PlayLearnersRound fills this while the rounds are played, and the test methods compare the
// program's output with it. The figures come from the quiz windows and not from reading the
// records back, so a mistake in how `class` reads a record cannot hide here.
struct Expected
{
    // The key joins learner and title with a bar, as in "Hana|Animals". value() on a key that was
    // never filled gives an empty list, which the tests take as "this learner never sat this
    // test".
    QMap<QString, QList<int>> percents;             // learner, test: the rounds' percents in order
    // The inner map keeps its learners sorted, and the page is expected to name them in that same
    // order.
    QMap<QString, QMap<QString, int>> missesByPair; // "English / Japanese": learner, count
};

// What the browser made of the page, or why it could not.
QString Chromium(const QStringList &arguments, const QString &page)
{
    // Without the browser the result is an empty string, the same as after a timeout, so the
    // caller looks the browser up again to know whether to skip.
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (browser.isEmpty())
        return {};
    // A profile of its own keeps the run apart from a browser the user has open. It is declared
    // before the process, so it is destroyed after it and the folder is not removed under a
    // running browser.
    QTemporaryDir profile;
    QProcess process;
    // The caller's switches go after the fixed ones and the page comes last, as a file URL.
    // Chromium will not start as root with its sandbox on, hence --no-sandbox.
    process.start(browser, QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                       QStringLiteral("--disable-gpu"),
                                       QStringLiteral("--disable-background-networking"),
                                       QStringLiteral("--disable-component-update"),
                                       QStringLiteral("--disable-sync"), QStringLiteral("--no-first-run"),
                                       QStringLiteral("--user-data-dir=") + profile.path()} +
                               arguments + QStringList{QUrl::fromLocalFile(page).toString()});
    // waitForFinished also returns false when the program could not start. After kill() the second
    // wait lets the process end before the profile folder goes.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Standard output alone is returned, so the browser's own messages on standard error never mix
    // with the dumped page.
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The rows of one table of the page as text, cell by cell.
QList<QStringList> TableRows(const QString &dom, const QString &id)
{
    // The search for the closing tag begins at the table's own start, so an earlier table cannot
    // end it. When no table has this id, both searches give -1, the length comes to 0 and no rows
    // are returned.
    const qsizetype start = dom.indexOf(QStringLiteral("<table id=\"%1\">").arg(id));
    const QString table = dom.mid(start, dom.indexOf(QLatin1String("</table>"), start) - start);
    // The lazy match stops at the first closing tag. A dot does not match a line break here, so a
    // row is found only when it stands on one line.
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<t[hd][^>]*>(.*?)</t[hd]>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QList<QStringList> rows;
    for (const auto &r : row.globalMatch(table)) {
        QStringList cells;
        // Tags are removed before the entities are decoded. In the other order the title 果物 & <b>,
        // written with &lt;b&gt;, would lose its <b> as if it were markup.
        for (const auto &c : cell.globalMatch(r.captured(1)))
            cells.append(QString(c.captured(1))
                             .remove(tag)
                             .replace(QLatin1String("&amp;"), QLatin1String("&"))
                             .replace(QLatin1String("&lt;"), QLatin1String("<"))
                             .replace(QLatin1String("&gt;"), QLatin1String(">"))
                             .simplified());
        rows.append(cells);
    }
    return rows;
}
} // namespace

// Qt Test runs the slots in the order they are declared, after initTestCase has played all the
// rounds. The later methods read the records and m_expected without changing them, and write their
// outputs under other names in m_dir.
class TestClass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reportShowsWhatTheRecordsHold();
    void tableForTheSpreadsheet();
    void classRetryLoads();
    void refusals_data();
    void refusals();

private:
    // `learner` is the name the report should show, while `name` is what is typed in the window.
    // The two differ for the learner who types nothing.
    static void PlayLearnersRound(const QString &questions, const QString &record, const QString &name,
                                  int wrong, const QString &learner, Expected &expected);

    QTemporaryDir m_dir;
    Expected m_expected;
};

// One round as a learner plays it: the record opened when it exists, the questions loaded,
// the first `wrong` questions missed, the rest right, the name typed, stamped and saved.
void TestClass::PlayLearnersRound(const QString &questions, const QString &record, const QString &name,
                                  int wrong, const QString &learner, Expected &expected)
{
    // Created before anything is loaded, so that the check of its errors at the end covers the
    // whole round.
    TestWindows windows;
    // A learner's first round has no file yet. Later rounds reopen it, which is how one record
    // comes to hold several rounds.
    if (QFile::exists(record))
        ReopenRecord(record);
    LoadThroughDialog(questions);
    // Questions are numbered from 0, so with `wrong` at 4 questions 0 to 3 are answered x and the
    // others o.
    PlayRound([&](int question, const QPair<QByteArray, QByteArray> &asked) {
        if (question >= wrong)
            return QLatin1Char('o');
        // The pair is taken from what was really asked, so the count holds whatever the order of
        // the questions. The key has the form that the report test rebuilds from two cells of the
        // missed table.
        ++expected.missesByPair[SjisToUnicode(asked.first) + QStringLiteral(" / ") +
                                SjisToUnicode(asked.second)][learner];
        return QLatin1Char('x');
    });
    // The button reading START again shows that the round is over; only then is the result stamped
    // and saved.
    QCOMPARE(Form1->BitBtn3->Caption(), QByteArray("START"));
    Stamp(name);
    SaveRecord(record);
    QVERIFY(windows.errors.isEmpty());
    // Title and grade are read from the windows after the round, so the expected percent is what
    // the learner saw, not a second calculation.
    expected.percents[learner + u'|' + SjisToUnicode(Form1->titl->Caption())].append(GradeShown());
}

// Hana: two rounds of Animals and one of Fruit; Ken: one of Animals; the third learner typed
// no name, so the record's name stands for her.
void TestClass::initTestCase()
{
    // None of these English words begins with "word", which classRetryLoads relies on to tell the
    // pairs of the two tests apart.
    QList<QPair<QByteArray, QByteArray>> fruit;
    for (const char *name : {"apple", "pear", "grape", "peach", "melon", "lemon"})
        fruit.append({name, "果物"_sjis + name});
    const QString animals = WriteFile(m_dir, QStringLiteral("animals.dat"),
                                      QuestionFileBytes("Animals", 12, 10, NumberedPairs(12)));
    // The title mixes Japanese with an ampersand and angle brackets, so it reaches the page intact
    // only if it is converted from Shift_JIS and escaped for HTML.
    const QString fruits =
        WriteFile(m_dir, QStringLiteral("fruit.dat"), QuestionFileBytes("果物 & <b>"_sjis, 12, 10, fruit));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("records")));
    const auto record = [&](const char *name) {
        return m_dir.filePath(QStringLiteral("records/%1.rec").arg(name));
    };
    PlayLearnersRound(animals, record("hana"), QStringLiteral("Hana"), 4, QStringLiteral("Hana"), m_expected);
    PlayLearnersRound(animals, record("hana"), QStringLiteral("Hana"), 1, QStringLiteral("Hana"), m_expected);
    PlayLearnersRound(fruits, record("hana"), QStringLiteral("Hana"), 2, QStringLiteral("Hana"), m_expected);
    PlayLearnersRound(animals, record("ken"), QStringLiteral("Ken"), 3, QStringLiteral("Ken"), m_expected);
    PlayLearnersRound(animals, record("mio"), QString(), 5, QStringLiteral("mio"), m_expected);
    // Five rounds leave three files, because Hana's second and third rounds go into the record of
    // her first.
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("records"))).entryList(QDir::Files).size(), 3);
}

// The checks go from the outside in: exit status and message, the raw HTML, the tables as the
// browser holds them, then the printed page. The raw checks come first so that they still run
// where Chromium is missing.
void TestClass::reportShowsWhatTheRecordsHold()
{
    const QString page = m_dir.filePath(QStringLiteral("class.html"));
    const Run run = Words({QStringLiteral("class"), m_dir.filePath(QStringLiteral("records")),
                           QStringLiteral("-o"), page, QStringLiteral("--force")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Every round was stamped during this run, so the first and last dates are the same day and
    // one argument fills both places.
    QCOMPARE(run.out, QStringLiteral("wrote %1: 3 learners, 2 tests, %2 to %2\n").arg(page, today));
    const QByteArray html = ReadBytes(page);
    // The page must stand alone. Every "http:" in it has to belong to an SVG namespace
    // declaration, which is a name and not something the browser fetches.
    QVERIFY(!html.contains("http:") ||
            html.count("http:") == html.count("xmlns=\"http://www.w3.org/2000/svg\""));
    QVERIFY(!html.contains("<script") && !html.contains("<link") && !html.contains("src="));

    const QString dom = Chromium({QStringLiteral("--dump-dom")}, page);
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        QSKIP("chromium is not installed (scripts/install-deps.sh installs it)");
    QVERIFY2(dom.contains(QLatin1String("<table id=\"results\">")), qPrintable(dom.left(2000)));

    QList<QStringList> expected{
        {QStringLiteral("Learner"), QStringLiteral("Animals"), QStringLiteral("果物 & <b>")}};
    for (const QString &learner : {QStringLiteral("Hana"), QStringLiteral("Ken"), QStringLiteral("mio")}) {
        QStringList row{learner};
        for (const QString &test : {QStringLiteral("Animals"), QStringLiteral("果物 & <b>")}) {
            // Ken and mio never sat the second test, so their list is empty and the cell must be a
            // dash.
            const QList<int> percents = m_expected.percents.value(learner + u'|' + test);
            // With rounds of 60 and then 40 percent the cell would read "40% best 60%, 2 rounds";
            // with a single round the plural s is dropped.
            row.append(percents.isEmpty() ? QStringLiteral("-")
                                          : QStringLiteral("%1% best %2%, %3 round%4")
                                                .arg(percents.last())
                                                .arg(*std::max_element(percents.begin(), percents.end()))
                                                .arg(percents.size())
                                                .arg(QLatin1String(percents.size() == 1 ? "" : "s")));
        }
        expected.append(row);
    }
    QCOMPARE(TableRows(dom, QStringLiteral("results")), expected);

    // The words missed: each with its count and who missed it, most often first.
    const QList<QStringList> missed = TableRows(dom, QStringLiteral("missed"));
    // One header row, then at most 20 pairs however many were missed.
    QCOMPARE(missed.size(), 1 + std::min<qsizetype>(20, m_expected.missesByPair.size()));
    // Starting at the largest int lets the first row pass whatever its count is.
    int previous = INT_MAX;
    for (const QStringList &row : missed.mid(1)) {
        // The size is checked before the cells are read by position: 1 and 2 are the pair, 3 the
        // count, 4 the learners.
        QCOMPARE(row.size(), 5);
        // A pair that nobody missed gives an empty map here, so its count stays 0 and the row
        // fails below.
        const QMap<QString, int> who =
            m_expected.missesByPair.value(row.at(1) + QStringLiteral(" / ") + row.at(2));
        QStringList names;
        int count = 0;
        // For a pair missed twice by Hana and once by Ken this gives "Hana (2), Ken (1)" and a
        // count of 3.
        for (auto it = who.cbegin(); it != who.cend(); ++it) {
            names.append(QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value()));
            count += it.value();
        }
        QVERIFY2(count > 0, qPrintable(row.join(u'|')));
        QCOMPARE(row.at(3), QString::number(count));
        QCOMPARE(row.at(4), names.join(QStringLiteral(", ")));
        // Equal counts may follow each other in any order; only a rise is a failure.
        QVERIFY(count <= previous);
        previous = count;
    }
    // The dates as the locale writes them, the machine-readable form in the markup.
    const QString shown =
        QStringLiteral("<time datetime=\"%1\">%2</time>")
            .arg(today, QLocale().toString(QDate::fromString(today, Qt::ISODate), QLocale::ShortFormat));
    QVERIFY(dom.contains(QStringLiteral("Rounds from %1 to %1").arg(shown)));
    // One chart for each learner.
    QCOMPARE(dom.count(QLatin1String("<figure>")), 3);
    QCOMPARE(dom.count(QLatin1String("<polyline")), 4); // Hana two tests, Ken and mio one each

    // Printed: A4 pages turned sideways (842 by 595 points), for a table of many tests.
    const QString pdf = m_dir.filePath(QStringLiteral("class.pdf"));
    // The returned text is not needed, since the result is the PDF file.
    Chromium({QStringLiteral("--print-to-pdf=") + pdf, QStringLiteral("--no-pdf-header-footer")}, page);
    const QByteArray printed = ReadBytes(pdf);
    QVERIFY(printed.startsWith("%PDF"));
    // A4 on its side is about 841.9 by 595.3 points, so the pattern accepts the whole numbers on
    // either side, with or without decimals.
    static const QRegularExpression a4(
        QStringLiteral("MediaBox \\[0 0 84[12](\\.\\d+)? 59[45](\\.\\d+)?\\]"));
    QVERIFY(a4.match(QString::fromLatin1(printed)).hasMatch());
}

// The two records are named one by one instead of by their folder, so the learner in mio.rec must
// not appear: a header and two rows are all.
void TestClass::tableForTheSpreadsheet()
{
    const QString csv = m_dir.filePath(QStringLiteral("table.csv"));
    const Run run = Words({QStringLiteral("class"), m_dir.filePath(QStringLiteral("records/hana.rec")),
                           m_dir.filePath(QStringLiteral("records/ken.rec")), QStringLiteral("-o"),
                           m_dir.filePath(QStringLiteral("two.html")), QStringLiteral("--csv"), csv,
                           QStringLiteral("--force")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QByteArray bytes = ReadBytes(csv);
    // The three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the encoding.
    // They are cut off before the text is split.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0),
             QStringLiteral("Learner,Animals latest %,Animals best %,Animals rounds,果物 & <b> latest %,"
                            "果物 & <b> best %,果物 & <b> rounds"));
    const QList<int> hana = m_expected.percents.value(QStringLiteral("Hana|Animals"));
    const QList<int> hanaFruit = m_expected.percents.value(QStringLiteral("Hana|果物 & <b>"));
    const QList<int> ken = m_expected.percents.value(QStringLiteral("Ken|Animals"));
    // Hana's Animals has two rounds, so latest and best are separate values. Her single Fruit
    // round is both, so %3 stands twice.
    QCOMPARE(lines.value(1), QStringLiteral("Hana,%1,%2,2,%3,%3,1")
                                 .arg(hana.last())
                                 .arg(std::max(hana.first(), hana.last()))
                                 .arg(hanaFruit.last()));
    // A test never taken leaves its three cells empty, not 0, and the row keeps all seven columns.
    QCOMPARE(lines.value(2), QStringLiteral("Ken,%1,%1,1,,,").arg(ken.last()));
    QCOMPARE(lines.size(), 3);
}

// One retry file of every pair the class missed, most missed first, as the program loads it.
void TestClass::classRetryLoads()
{
    // The .dat ending is what makes `class` write a retry file instead of a report.
    const QString retry = m_dir.filePath(QStringLiteral("class.dat"));
    const Run run = Words({QStringLiteral("class"), m_dir.filePath(QStringLiteral("records")),
                           QStringLiteral("--from"), m_dir.filePath(QStringLiteral("animals.dat")),
                           QStringLiteral("-o"), retry, QStringLiteral("--force")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QuestionFile made = QuestionFileFromBytes(ReadBytes(retry));
    // Pairs are counted, not misses: one that both Hana and Ken missed adds 1. Only pairs of the
    // Animals file begin with "word".
    int animalPairs = 0;
    for (auto it = m_expected.missesByPair.cbegin(); it != m_expected.missesByPair.cend(); ++it)
        animalPairs += it.key().startsWith(QLatin1String("word"));
    QCOMPARE(made.pairs.size(), animalPairs);
    // The two Fruit questions Hana missed are not in the file given with --from, so they are left
    // out and the message names her record.
    QVERIFY(run.err.contains(QLatin1String("hana.rec: 2 missed questions of another test left out")));
    TestWindows windows;
    // Loading through the program's own dialog shows that the file works for a learner, and that
    // it keeps the title of the test it was made from.
    LoadThroughDialog(retry);
    QCOMPARE(Form1->Caption(), "Pelmar " + UnicodeToSjis(QDir::toNativeSeparators(retry)));
    QCOMPARE(Form1->titl->Caption(), QByteArray("Animals"));
    QVERIFY(windows.errors.isEmpty());
}

// Each row gives the arguments after `class` and the whole message without its line end, which
// refusals() adds.
void TestClass::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("no -o")
        << QStringList{QStringLiteral("records")}
        << "pelmar-words class: name the file to write with -o: REPORT.html, or CLASS.dat for a "
           "retry file";
    QTest::newRow("a chart suffix")
        << QStringList{QStringLiteral("records"), QStringLiteral("-o"), QStringLiteral("class.png")}
        << "pelmar-words class: -o class.png: write the report as .html, or a class retry file as .dat";
    // This folder is created by refusals() before the program runs.
    QTest::newRow("a folder without records")
        << QStringList{QStringLiteral("empty"), QStringLiteral("-o"), QStringLiteral("class.html")}
        << "pelmar-words class: empty: no record files (*.rec, *.txt) in this folder";
    QTest::newRow("the CSV where the page goes")
        << QStringList{QStringLiteral("records"), QStringLiteral("-o"), QStringLiteral("x.html"),
                       QStringLiteral("--csv"), QStringLiteral("x.html")}
        << "pelmar-words class: --csv x.html: the report is written there; choose another file";
}

void TestClass::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // The messages quote the paths as typed, so the rows use relative names and the run must start
    // in this folder.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    QDir(m_dir.path()).mkdir(QStringLiteral("empty"));
    // Folders are not listed, so creating "empty" cannot disturb the comparison. An equal list
    // afterwards shows that a refused command left no new file behind.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    const Run run = Words(QStringList{QStringLiteral("class")} + arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, message + u'\n');
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
}

int main(int argc, char *argv[])
{
    // The quiz windows are real widgets, so a full QApplication must exist before the first of
    // them.
    QApplication app(argc, argv);
    TestClass test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_class.moc"
