// The code page's tables held to ICU's on every system: each of the 65,536 two-byte sequences
// read through the program's rules, each character of the basic plane written, and each
// Shift-JIS file of the source tree read, compared a block of 256 at a time with
// data/cp932-icu.txt, which ICU's tables made. On Linux the tables are ICU's, so the file is
// checked to be theirs; on Windows they are the system's code page 932.
//   tst_codepage --write FILE          makes the file from this system's tables
//   tst_codepage --print read|write XX prints a block as it hashes, to set two systems side by side

#include "Cp932.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtTest>

#include <cstdio>

namespace {
const QString kFixture = QStringLiteral(PELMAR_TEST_DATA_DIR "/cp932-icu.txt");
const QString kSourceTree = QStringLiteral(PELMAR_SOURCE_TREE);

QString Hex(uint value, int width)
{
    return QString::number(value, 16).toUpper().rightJustified(width, u'0');
}

QString Units(const QString &text)
{
    QStringList units;
    for (const QChar unit : text)
        units << Hex(unit.unicode(), 4);
    return units.join(u' ');
}

QString Positions(const QList<qsizetype> &positions)
{
    QStringList each;
    for (const qsizetype position : positions)
        each << QString::number(position);
    return each.isEmpty() ? QStringLiteral("-") : each.join(u',');
}

// Every sequence that starts with the byte: what it reads as and where it does not read.
QString ReadBlock(int lead)
{
    const Cp932 &codec = Cp932::Tables();
    QString lines;
    for (int trail = 0; trail < 256; ++trail) {
        const char two[] = {char(lead), char(trail)};
        const QByteArrayView bytes(two, 2);
        lines += QStringLiteral("%1 %2: %3 | invalid %4\n")
                     .arg(Hex(lead, 2), Hex(trail, 2), Units(codec.Decode(bytes)),
                          Positions(codec.InvalidPositions(bytes)));
    }
    return lines;
}

// Every character from U+XX00 to U+XXFF: the log's bytes for it and the bytes text gets.
QString WriteBlock(int high)
{
    const Cp932 &codec = Cp932::Tables();
    QString lines;
    for (int low = 0; low < 256; ++low) {
        const auto unit = char16_t(high << 8 | low);
        QList<qsizetype> unheld;
        const QByteArray bytes = codec.Encode(QStringView(&unit, 1), &unheld);
        lines += QStringLiteral("U+%1: log %2 | %3 | unheld %4\n")
                     .arg(Hex(unit, 4), Hex(codec.Written(unit), 4), QString::fromLatin1(bytes.toHex(' ')),
                          Positions(unheld));
    }
    return lines;
}

QString FileReading(const QString &relative)
{
    QFile file(QDir(kSourceTree).filePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    const QByteArray bytes = file.readAll();
    const Cp932 &codec = Cp932::Tables();
    return Units(codec.Decode(bytes)) + QStringLiteral(" | invalid ") +
           Positions(codec.InvalidPositions(bytes));
}

QString Hash(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// The Shift-JIS files the program is tried on: the samples and the example record.
QStringList ShiftJisFiles()
{
    QStringList files;
    for (const auto &[folder, pattern] : {std::pair{QStringLiteral("samples"), QStringLiteral("*.dat")},
                                          std::pair{QStringLiteral("docs"), QStringLiteral("*.rec")}})
        for (const QString &name :
             QDir(QDir(kSourceTree).filePath(folder)).entryList({pattern}, QDir::Files, QDir::Name))
            files << folder + u'/' + name;
    return files;
}

struct Entry
{
    QString kind, name, hash;
};

QList<Entry> ThisSystem()
{
    QList<Entry> entries;
    for (int block = 0; block < 256; ++block)
        entries.append({QStringLiteral("read"), Hex(block, 2), Hash(ReadBlock(block))});
    for (int block = 0; block < 256; ++block)
        entries.append({QStringLiteral("write"), Hex(block, 2), Hash(WriteBlock(block))});
    for (const QString &file : ShiftJisFiles())
        entries.append({QStringLiteral("file"), file, Hash(FileReading(file))});
    return entries;
}

QList<Entry> Fixture()
{
    QList<Entry> entries;
    QFile file(kFixture);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(u' ');
        if (fields.size() == 3 && !fields[0].startsWith(u'#'))
            entries.append({fields[0], fields[1], fields[2]});
    }
    return entries;
}
} // namespace

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void sameAsIcu_data();
    void sameAsIcu();
    void everyBlockChecked();
};

void TestCodePage::sameAsIcu_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    for (const Entry &entry : Fixture())
        QTest::newRow(qPrintable(entry.kind + u' ' + entry.name)) << entry.kind << entry.name << entry.hash;
}

void TestCodePage::sameAsIcu()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString reading = kind == QLatin1String("read")    ? ReadBlock(name.toInt(nullptr, 16))
                            : kind == QLatin1String("write") ? WriteBlock(name.toInt(nullptr, 16))
                                                             : FileReading(name);
    if (Hash(reading) == expected)
        return;
    // Named down to the bytes: this system's readings of the block, beside ICU's from --print.
    const QString kept = QDir::current().filePath(
        QStringLiteral("cp932-%1-%2.txt").arg(kind, QString(name).replace(u'/', u'-')));
    QFile file(kept);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text))
        file.write(reading.toUtf8());
    QFAIL(qPrintable(QStringLiteral("%1 %2 differs from ICU's; this system's readings are in %3, ICU's "
                                    "come from tst_codepage --print %1 %2 on Linux; the first: %4")
                         .arg(kind, name, kept, reading.section(u'\n', 0, 0))));
}

// The file names every block, and every Shift-JIS file of the tree.
void TestCodePage::everyBlockChecked()
{
    QStringList fixture, here;
    for (const Entry &entry : Fixture())
        fixture << entry.kind + u' ' + entry.name;
    for (const Entry &entry : ThisSystem())
        here << entry.kind + u' ' + entry.name;
    QCOMPARE(fixture, here);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--write")) {
        QFile file(arguments[2]);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return 1;
        QTextStream out(&file);
        out << "# Code page 932 as ICU reads and writes it through the program's rules: a hash per block\n"
               "# of 256 (tst_codepage --print shows one). Made by tst_codepage --write on Linux.\n";
        for (const Entry &entry : ThisSystem())
            out << entry.kind << ' ' << entry.name << ' ' << entry.hash << '\n';
        return 0;
    }
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--print")) {
        const int block = arguments[3].toInt(nullptr, 16);
        std::fputs(
            qUtf8Printable(arguments[2] == QLatin1String("read") ? ReadBlock(block) : WriteBlock(block)),
            stdout);
        return 0;
    }
    TestCodePage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_codepage.moc"
