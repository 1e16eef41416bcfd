// pelmar-words speaks the teacher's language: run as the built command under a Japanese
// locale, the help of the tool and of every command and its usual errors hold no English
// sentence; under an English locale the same runs speak English.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What the tool said in one run, and its exit code; -1 stands for a run that did not finish in
// time.
struct Said
{
    int status;
    QString text; // standard output and error together
};

Said Words(const QString &folder, const QString &locale, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LC_MESSAGES, which overrides LANG. Setting all three keeps the language of
    // the machine that runs the tests from showing through.
    for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        environment.insert(QLatin1String(name), locale);
    // LANGUAGE may be preferred to the three above when a translation is chosen, so an inherited
    // value could undo them.
    environment.remove(QStringLiteral("LANGUAGE"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(PELMAR_WORDS_BINARY), arguments);
    if (!process.waitForFinished(60000))
        return Said{-1, QString()};
    // The error output follows the standard output whatever the order of writing, which does not
    // matter to a search for sentences.
    return Said{process.exitCode(),
                QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// Three ASCII words in a row, as in "cannot be opened": file names, options and numbers are
// not words here, nor is a word joined to them ("UTF-8", "lesson1.dat", "--header").
QStringList EnglishSentences(const QString &text)
{
    // Built once, as it is used for each run. "file cannot be opened." gives "file cannot be",
    // since a match may not end right before a full stop; "open it lesson1.dat" gives nothing, as
    // "lesson" runs into a digit and two words are too few. A line break does not join words.
    static const QRegularExpression sentence(
        QStringLiteral("(?<![\\w./'-])[A-Za-z]+(?:[ ,]+[A-Za-z]+){2,}(?![\\w./'-])"));
    QStringList found;
    for (auto match = sentence.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    return found;
}

// Returns nothing because QVERIFY leaves the function by a plain return.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// The folder is filled once by initTestCase, which Qt Test calls before the rows, and is shared by
// all of them. Each row is run twice in it, once per language, so a new row must end with the same
// status the second time.
class TestWordsLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void spoken_data();
    void spoken();

private:
    QTemporaryDir m_folder;
};

void TestWordsLanguage::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const QDir folder(m_folder.path());
    // The lengths are given because the text holds zero bytes: without the 16, the array would end
    // after the "W".
    Write(folder.filePath(QStringLiteral("old.xls")),
          QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    // The second row has no Japanese side, which gives both `check` and `make` something to
    // complain of.
    Write(folder.filePath(QStringLiteral("words.csv")), "apple,\xE3\x82\x8A\xE3\x82\x93\xE3\x81\x94\ncat,\n");
    // Holds neither word lists nor records, for the rows that hand a folder to `make` and to
    // `class`.
    QVERIFY(folder.mkpath(QStringLiteral("empty")));
    // A single tab-separated answer and no summary lines, too little for both `progress` and
    // `retry`.
    Write(folder.filePath(QStringLiteral("hana.rec")), "apple\tりんご\t○\n");
}

void TestWordsLanguage::spoken_data()
{
    // No expected text or status is given: spoken() compares the two languages with each other, so
    // a row needs its arguments alone, provided the tool says something for them.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("the tool's help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("no command") << QStringList();
    QTest::newRow("an unknown command") << QStringList{QStringLiteral("frobnicate")};
    for (const char *command : {"check", "make", "retry", "review", "progress", "class"})
        QTest::newRow(qPrintable(QStringLiteral("%1 --help").arg(QLatin1String(command))))
            << QStringList{QLatin1String(command), QStringLiteral("--help")};
    QTest::newRow("an unknown option") << QStringList{QStringLiteral("make"), QStringLiteral("--bogus")};
    QTest::newRow("check without a file") << QStringList{QStringLiteral("check")};
    QTest::newRow("make of an old Excel workbook") << QStringList{
        QStringLiteral("make"), QStringLiteral("old.xls"), QStringLiteral("-o"), QStringLiteral("out.dat")};
    QTest::newRow("make with a font size out of range")
        << QStringList{QStringLiteral("make"), QStringLiteral("words.csv"), QStringLiteral("--font"),
                       QStringLiteral("99"),   QStringLiteral("-o"),        QStringLiteral("out.dat")};
    QTest::newRow("check of a word list")
        << QStringList{QStringLiteral("check"), QStringLiteral("words.csv")};
    QTest::newRow("check of a workbook") << QStringList{QStringLiteral("check"), QStringLiteral("old.xls")};
    QTest::newRow("make without input")
        << QStringList{QStringLiteral("make"), QStringLiteral("-o"), QStringLiteral("out.dat")};
    QTest::newRow("make of a folder") << QStringList{QStringLiteral("make"), QStringLiteral("empty"),
                                                     QStringLiteral("-o"), QStringLiteral("out.dat")};
    QTest::newRow("make of a list with an empty side") << QStringList{
        QStringLiteral("make"), QStringLiteral("words.csv"), QStringLiteral("-o"), QStringLiteral("out.dat")};
    QTest::newRow("class of a folder without records") << QStringList{
        QStringLiteral("class"), QStringLiteral("empty"), QStringLiteral("-o"), QStringLiteral("class.html")};
    QTest::newRow("progress of a record without summary lines")
        << QStringList{QStringLiteral("progress"), QStringLiteral("hana.rec")};
    QTest::newRow("retry of too few misses")
        << QStringList{QStringLiteral("retry"), QStringLiteral("hana.rec"), QStringLiteral("-o"),
                       QStringLiteral("retry.dat")};
}

void TestWordsLanguage::spoken()
{
    QFETCH(QStringList, arguments);
    const Said japanese = Words(m_folder.path(), QStringLiteral("ja_JP.UTF-8"), arguments);
    QVERIFY2(japanese.status >= 0, "pelmar-words did not finish");
    // Silence would pass the search for English below, so it has to be ruled out first.
    QVERIFY2(!japanese.text.isEmpty(), "nothing was said");
    const QStringList english = EnglishSentences(japanese.text);
    // On failure the sentences found are shown first, then the whole output they came from.
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | ")) + u'\n' + japanese.text));

    const Said inEnglish = Words(m_folder.path(), QStringLiteral("en_US.UTF-8"), arguments);
    // The language may change the words but not the outcome.
    QCOMPARE(inEnglish.status, japanese.status);
    // The counter-check: if the search found no sentence in the English output either, finding
    // none in the Japanese would prove nothing.
    QVERIFY2(!EnglishSentences(inEnglish.text).isEmpty(), qPrintable(inEnglish.text));
}

// No window system is needed, and the moc output below belongs to the class defined in this source
// file.
QTEST_GUILESS_MAIN(TestWordsLanguage)
#include "tst_wordslanguage.moc"
