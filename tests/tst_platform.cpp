// The Windows-services stand-in: where data files are found, the synchronous sound call, the
// help window, and the sounds and pictures the program ships.

#include "DataFiles.h"
#include "Help.h"
#include "Shell.h"
#include "Sound.h"
#include "testfiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSysInfo>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// Set in the child process that checks the behaviour without an audio device.
const char *const kNoAudioChild = "PELMAR_TEST_NO_AUDIO_CHILD";

// The defaults stand for "not read": a file that cannot be opened or is no RIFF wave comes back
// with zeros and a duration of -1, so the callers' checks on length and format fail without a
// separate error flag.
struct WaveFormat
{
    int channels = 0;
    int rate = 0;
    int bits = 0;
    qint64 durationMs = -1;
};

// Reads the format and length of a PCM wave file from its chunks.
WaveFormat ReadWaveFormat(const QString &path)
{
    WaveFormat format;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return format;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return format;
    // The first 12 bytes are the RIFF id, its size and the WAVE id; the list of chunks begins
    // right after them.
    qsizetype at = 12;
    qint64 dataBytes = -1;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const char *body = bytes.constData() + at + 8;
        if (id == "fmt " && size >= 16) {
            format.channels = qFromLittleEndian<quint16>(body + 2);
            format.rate = int(qFromLittleEndian<quint32>(body + 4));
            format.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            // Only the size the chunk header states is kept, since the length of the sound follows
            // from it and the samples themselves are not looked at.
            dataBytes = size;
        }
        // RIFF chunks start at even offsets, so an odd-sized body is followed by a pad byte that
        // its size does not count. A body of 5 bytes moves on by 8 + 5 + 1 = 14. Without the pad,
        // the next id would be read one byte off.
        at += 8 + size + (size & 1);
    }
    // Stays 0 when no usable format chunk was met; the test below then avoids dividing by zero and
    // leaves the duration at -1. For 22050 Hz, mono, 16 bits it is 22050 * 1 * 16 / 8 = 44100, and
    // 66150 data bytes give 66150 * 1000 / 44100 = 1500 ms.
    const qint64 bytesPerSecond = qint64(format.rate) * format.channels * format.bits / 8;
    if (dataBytes >= 0 && bytesPerSecond > 0)
        format.durationMs = dataBytes * 1000 / bytesPerSecond;
    return format;
}

// A silent 16-bit mono wave of the given length.
QByteArray SilentWave(int milliseconds)
{
    const int rate = 22050;
    // Whole samples are counted first and then doubled to bytes, so no sample is cut in half and
    // the chunk needs no pad byte. 1500 ms gives 22050 * 1500 / 1000 = 33075 samples, or 66150
    // bytes.
    const quint32 dataBytes = quint32(rate * milliseconds / 1000) * 2;
    QByteArray bytes;
    auto u32 = [&bytes](quint32 v) { bytes.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&bytes](quint16 v) { bytes.append(reinterpret_cast<const char *>(&v), 2); };
    bytes.append("RIFF");
    // The RIFF size leaves out the id and the size field itself: 4 bytes for "WAVE", 8 + 16 for
    // the format chunk and 8 for the data chunk's header make 36, and the samples come on top.
    u32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    u32(16);
    // From here on the 16 bytes of the format body, in fixed order: PCM, one channel, samples per
    // second, bytes per second, bytes per sample frame, bits per sample. ReadWaveFormat() picks
    // channels, rate and bits out of these at offsets 2, 4 and 14.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    bytes.append("data");
    u32(dataBytes);
    bytes.append(QByteArray(dataBytes, '\0'));
    return bytes;
}

// Qt lists hidden top-level widgets too, so a help window that was merely closed may still be
// counted here; the tests therefore check isVisible() separately.
QList<QTextBrowser *> HelpWindows()
{
    QList<QTextBrowser *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *browser = qobject_cast<QTextBrowser *>(widget))
            found << browser;
    return found;
}

// Null stands for no window as well as for more than one, so a caller's QVERIFY on the result also
// proves that no second help window was opened.
QTextBrowser *TheHelpWindow()
{
    const QList<QTextBrowser *> windows = HelpWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

} // namespace

// Qt Test runs the private slots in the order they are declared: initTestCase() once, then init()
// and cleanup() around each row of each test. A slot ending in _data fills the table for its
// namesake and runs before init() for the first of those rows, so it cannot rely on the row's
// current folder.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void findDataFile_data();
    void findDataFile();
    void findDataFileFromBuildUsesSourceTree();

    void observerIsToldEveryNameAsAsked();
    void soundReturnsOnlyWhenFinished_data();
    void soundReturnsOnlyWhenFinished();
    void silentWithoutAudioDevice();

    void helpWindowShows_data();
    void helpWindowShows();
    void helpWindowIsReusedAndReturnsToContents();
    void helpContentsLinksAllLead();

    void shippedSounds_data();
    void shippedSounds();
    void iconAndCursor();

    void linkAddresses_data();
    void linkAddresses();

private:
    // The folder the process was started in. Both init() and cleanup() go back to it, so that the
    // temporary folder is no longer the current one when it is deleted.
    QString m_startFolder;
    // The current folder of the running test. init() replaces it for each row, which deletes the
    // one before with whatever files that row wrote.
    std::unique_ptr<QTemporaryDir> m_current;
};

void TestPlatform::initTestCase()
{
    // Run by hand, the test still must not need a sound card.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    m_startFolder = QDir::currentPath();
}

void TestPlatform::init()
{
    // Every test starts in an empty current folder of its own.
    QVERIFY(QDir::setCurrent(m_startFolder));
    m_current = std::make_unique<QTemporaryDir>();
    QVERIFY(m_current->isValid());
    QVERIFY(QDir::setCurrent(m_current->path()));
}

void TestPlatform::cleanup()
{
    // This runs even when a QVERIFY has left the test early, which is why the shared state is put
    // back here and not at the end of each test.
    QDir::setCurrent(m_startFolder);
    // Withdraws the folders findDataFile() set, whose temporary directories are gone by now.
    // findDataFileFromBuildUsesSourceTree() needs the search as it is without such a setting.
    SetDataFolders(std::nullopt);
    // The observer set in observerIsToldEveryNameAsAsked() holds a reference to a local list of
    // that test; left in place, the next sound would write to a list that no longer exists.
    SetSoundObserver(nullptr);
}

void TestPlatform::findDataFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inCurrent");
    QTest::addColumn<bool>("inDataFolder");
    QTest::addColumn<QString>("foundIn"); // "current", "data", "built-in" or "" for nowhere

    QTest::newRow("current folder wins over data folder") << "Tada.wav" << true << true << "current";
    QTest::newRow("data folder wins over built-in copy") << "Tada.wav" << false << true << "data";
    QTest::newRow("built-in sound when nowhere else") << "Tada.wav" << false << false << "built-in";
    QTest::newRow("built-in help file") << "Pelmarh.hlp" << false << false << "built-in";
    QTest::newRow("built-in default sound") << "default.wav" << false << false << "built-in";
    QTest::newRow("unknown name") << "nosuch.wav" << false << false << "";
    // No file is written for this row, so the near match is the built-in Tada.wav; a lookup that
    // ignored case would find it.
    QTest::newRow("case counts: tada.wav is not Tada.wav") << "tada.wav" << false << false << "";
    // Joining an empty name to a folder gives the folder itself, which must not pass for a found
    // file.
    QTest::newRow("empty name is no file") << "" << false << false << "";
    QTest::newRow("a name only in the current folder") << "mine.wav" << true << false << "current";
}

// Each file written here contains the name of its own place, so reading the found file back tells
// which folder won. The built-in copy is recognised by its resource path instead.
void TestPlatform::findDataFile()
{
    QFETCH(QString, name);
    QFETCH(bool, inCurrent);
    QFETCH(bool, inDataFolder);
    QFETCH(QString, foundIn);

    // Two data folders, the file only in the second: the search goes on past the first.
    QTemporaryDir emptyFolder, dataFolder;
    QVERIFY(emptyFolder.isValid() && dataFolder.isValid());
    SetDataFolders(QStringList{emptyFolder.path(), dataFolder.path()});
    if (inCurrent)
        WriteFile(*m_current, name, "current");
    if (inDataFolder)
        WriteFile(dataFolder, name, "data");

    const QString found = FindDataFile(name);
    if (foundIn.isEmpty()) {
        // A null and an empty QString compare equal, so either one counts as "not found".
        QCOMPARE(found, QString());
    } else if (foundIn == QLatin1String("built-in")) {
        QCOMPARE(found, QStringLiteral(":/data/") + name);
    } else {
        QFile file(found);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(found));
        QCOMPARE(QString::fromLatin1(file.readAll()), foundIn);
    }
}

void TestPlatform::findDataFileFromBuildUsesSourceTree()
{
    const QString found = FindDataFile(QStringLiteral("Tada.wav"));
    // Canonical paths are compared, so links or ".." parts in either spelling of the path make no
    // difference.
    QCOMPARE(QFileInfo(found).canonicalFilePath(),
             QFileInfo(QStringLiteral(PELMAR_SOURCE_DATA_DIR "/Tada.wav")).canonicalFilePath());
}

void TestPlatform::observerIsToldEveryNameAsAsked()
{
    QStringList asked;
    SetSoundObserver([&asked](const QString &name) { asked << name; });
    const QStringList names{"seikai.wav", "gotou.wav", "nosuch.wav", "Tada.wav"};
    for (const QString &name : names)
        QVERIFY(sndPlaySound(name, SND_SYNC));
    // The names as asked for, the missing one too (not the default sound that would stand in).
    QCOMPARE(asked, names);
}

void TestPlatform::soundReturnsOnlyWhenFinished_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("currentFolderWave"); // written as <name> in the current folder
    QTest::addColumn<QString>("heard");                // the file whose length the call lasts at least

    const QString source = QStringLiteral(PELMAR_SOURCE_DATA_DIR "/");
    QTest::newRow("the fanfare plays to its end") << "Tada.wav" << QByteArray() << source + "Tada.wav";
    QTest::newRow("a missing name plays the default sound")
        << "nosuch.wav" << QByteArray() << source + "default.wav";
    // Longer than the shipped fanfare, so finishing early would show.
    QTest::newRow("the current folder's wave is the one played")
        << "Tada.wav" << SilentWave(1500) << QString("current");
    QTest::newRow("a file that is no wave plays the default sound")
        << "broken.wav" << QByteArray("not a wave at all") << source + "default.wav";
}

void TestPlatform::soundReturnsOnlyWhenFinished()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, currentFolderWave);
    QFETCH(QString, heard);

    if (!currentFolderWave.isEmpty())
        WriteFile(*m_current, name, currentFolderWave);
    // The row could only carry the marker "current", because its table was filled before init()
    // made the folder; the real path is put together here.
    const QString heardPath = heard == QLatin1String("current") ? QDir::current().filePath(name) : heard;
    const qint64 lengthMs = ReadWaveFormat(heardPath).durationMs;
    // A wave that could not be read gives -1, and any elapsed time would then satisfy the check at
    // the end.
    QVERIFY(lengthMs > 0);

    QElapsedTimer clock;
    // Only a lower bound is tested: opening the device or a busy machine may make the call longer,
    // but a call that returns before the sound's length has not waited for it.
    clock.start();
    const bool played = sndPlaySound(name, SND_SYNC);
    // Windows' sound service says so when it has no output device, as under Wine in CI.
    if (!played && QSysInfo::kernelType() == QLatin1String("winnt"))
        QSKIP("the system's sound service has no output device here");
    QVERIFY(played);
    QVERIFY2(clock.elapsed() >= lengthMs,
             qPrintable(QStringLiteral("returned after %1 ms, the sound lasts %2 ms")
                            .arg(clock.elapsed())
                            .arg(lengthMs)));
}

// One function plays two parts. The parent starts this same program again with a marker in its
// environment and judges its exit code and output; the child sees the marker, makes the calls and
// returns, so it starts no child of its own.
void TestPlatform::silentWithoutAudioDevice()
{
    // SDL's state lasts for the process, so the case runs in a child of its own.
    if (qEnvironmentVariableIsSet(kNoAudioChild)) {
        QVERIFY(!sndPlaySound(QStringLiteral("Tada.wav"), SND_SYNC));
        QVERIFY(!sndPlaySound(QStringLiteral("seikai.wav"), SND_SYNC));
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kNoAudioChild), QStringLiteral("1"));
    // A name SDL has no driver for makes opening the audio fail. The child's initTestCase() leaves
    // the value alone, as it fills in "dummy" only when the variable is empty.
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("no-such-driver"));
    // Keeps Qt's own start-up remarks out of the error output the test looks at.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_current->path());
    child.setProcessEnvironment(environment);
    // A function name as argument makes Qt Test run just that test, besides the set-up and
    // clean-up slots.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("silentWithoutAudioDevice")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    // Qt Test's exit code is 0 only when nothing failed. The exit status is checked as well to
    // catch a crash, and the child's own log serves as the message.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    // Quiet: a machine without sound must not fill the terminal with complaints.
    QCOMPARE(child.readAllStandardError(), QByteArray());
}

void TestPlatform::helpWindowShows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("currentFolderFile");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("shows");

    QTest::newRow("our help file at its contents")
        << "Pelmarh.hlp" << QByteArray() << true << "問題ファイル (.dat) の作り方";
    QTest::newRow("a help file in the current folder comes first")
        << "Pelmarh.hlp"
        << QByteArray("<html><body><h1><a name=\"contents\">手元のヘルプ</a></h1></body></html>") << true
        << "手元のヘルプ";
    QTest::newRow("missing file: the window says so")
        << "Nothing.hlp" << QByteArray() << false << "ヘルプファイル Nothing.hlp が見つかりません。";
}

// The window is checked in every row, also where WinHelp() returns false: a missing file is
// reported inside the help window, not by leaving it out.
void TestPlatform::helpWindowShows()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, currentFolderFile);
    QFETCH(bool, result);
    QFETCH(QString, shows);

    if (!currentFolderFile.isEmpty())
        WriteFile(*m_current, file, currentFolderFile);

    QCOMPARE(WinHelp(file, HELP_CONTENTS, 0), result);
    QTextBrowser *window = TheHelpWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowTitle().contains(QStringLiteral("ヘルプ")));
    QVERIFY2(window->toPlainText().contains(shows), qPrintable(window->toPlainText().left(200)));
}

void TestPlatform::helpWindowIsReusedAndReturnsToContents()
{
    // The missing file has to come first, so that its message is in the window when the real file
    // is asked for.
    QVERIFY(!WinHelp(QStringLiteral("Nothing.hlp"), HELP_CONTENTS, 0));
    QVERIFY(WinHelp(QStringLiteral("Pelmarh.hlp"), HELP_CONTENTS, 0));
    QTextBrowser *window = TheHelpWindow();
    QVERIFY(window);
    // The file found after a missing one is shown, not the old message.
    QVERIFY(window->toPlainText().contains(QStringLiteral("目次")));
    QVERIFY(!window->toPlainText().contains(QStringLiteral("見つかりません")));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The view is moved away first, since a return to the contents could not be noticed from a
    // window that had never left them.
    window->scrollToAnchor(QStringLiteral("trouble"));
    const int awayFromContents = window->verticalScrollBar()->value();
    QVERIFY(awayFromContents > 0);

    QVERIFY(WinHelp(QStringLiteral("Pelmarh.hlp"), HELP_CONTENTS, 0));
    QCOMPARE(HelpWindows().size(), 1);
    QCOMPARE(TheHelpWindow(), window);
    QVERIFY(window->isVisible());
    // Smaller is enough: the contents anchor need not sit at the very top of the document, so 0 is
    // not demanded.
    QVERIFY(window->verticalScrollBar()->value() < awayFromContents);
    QCOMPARE(window->source().fragment(), QStringLiteral("contents"));
}

// Anchors and links are all gathered before they are compared, because a link in the contents
// points to an anchor further down. Only links within the page, those starting with '#', are
// collected.
void TestPlatform::helpContentsLinksAllLead()
{
    QVERIFY(WinHelp(QStringLiteral("Pelmarh.hlp"), HELP_CONTENTS, 0));
    QTextBrowser *window = TheHelpWindow();
    QVERIFY(window);

    QSet<QString> anchors;
    QStringList links;
    for (QTextBlock block = window->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // One run of text can carry several anchor names, hence the loop.
            for (const QString &name : format.anchorNames())
                anchors.insert(name);
            if (format.anchorHref().startsWith(QLatin1Char('#')))
                links << format.anchorHref().mid(1);
        }
    }
    QVERIFY(anchors.contains(QStringLiteral("contents")));
    // Without a minimum, a page whose links were lost would pass, as the loop below would have
    // nothing to check.
    QVERIFY(links.size() >= 8);
    for (const QString &link : std::as_const(links))
        QVERIFY2(anchors.contains(link), qPrintable(link));
}

void TestPlatform::shippedSounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shortestMs");
    QTest::addColumn<int>("longestMs");

    QTest::newRow("correct chime") << "seikai.wav" << 250 << 700;
    QTest::newRow("wrong buzz") << "gotou.wav" << 250 << 700;
    QTest::newRow("full-marks fanfare") << "Tada.wav" << 700 << 1500;
    QTest::newRow("default beep") << "default.wav" << 100 << 400;
}

void TestPlatform::shippedSounds()
{
    QFETCH(QString, name);
    QFETCH(int, shortestMs);
    QFETCH(int, longestMs);

    // The built-in copy and the file in the source tree must both meet the same limits. If either
    // cannot be read, its channel count is 0 and the first comparison fails.
    for (const QString &path :
         {QStringLiteral(":/data/") + name, QStringLiteral(PELMAR_SOURCE_DATA_DIR "/") + name}) {
        const WaveFormat format = ReadWaveFormat(path);
        QCOMPARE(format.channels, 1);
        QCOMPARE(format.rate, 22050);
        QCOMPARE(format.bits, 16);
        QVERIFY2(format.durationMs >= shortestMs && format.durationMs <= longestMs,
                 qPrintable(QString::number(format.durationMs)));
    }
}

void TestPlatform::iconAndCursor()
{
    // Comes before the first ":/images/" path is used. A picture that cannot be loaded is a null
    // image of size 0 x 0, so the size checks below also catch a missing one.
    InitPlatformResources();
    for (int size : {32, 48, 64, 128, 256}) {
        const QImage icon(QStringLiteral(":/images/mainicon-%1.png").arg(size));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    const QImage small =
        QImage(QStringLiteral(":/images/mainicon-32.png")).convertToFormat(QImage::Format_ARGB32);
    // Fully transparent pixels are left out, since their colour is never seen. The alpha is part
    // of each value, so the same colour at two opacities counts twice.
    QSet<QRgb> colours;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            if (qAlpha(small.pixel(x, y)) != 0)
                colours.insert(small.pixel(x, y));
    QVERIFY2(colours.size() <= 16, qPrintable(QString::number(colours.size())));

    const QImage hand =
        QImage(QStringLiteral(":/images/handpoint.png")).convertToFormat(QImage::Format_ARGB32);
    // The loops below run to a fixed 32, so the size has to be settled before any pixel is read.
    QCOMPARE(hand.size(), QSize(32, 32));
    const QRgb black = qRgba(0, 0, 0, 255), white = qRgba(255, 255, 255, 255);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = hand.pixel(x, y);
            // Black and white are compared with full alpha, so a half-transparent edge pixel from
            // smoothing fails too.
            QVERIFY2(pixel == black || pixel == white || qAlpha(pixel) == 0,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    // The hot spot (7, 1) is the outline at the top of the fingertip: nothing above it, the
    // finger's white just below.
    QCOMPARE(hand.pixel(7, 1), black);
    QCOMPARE(hand.pixel(7, 2), white);
    for (int x = 0; x < 32; ++x)
        QCOMPARE(qAlpha(hand.pixel(x, 0)), 0);
}

void TestPlatform::linkAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");

    QTest::newRow("http with a host") << "http://example.com" << true;
    QTest::newRow("https with path, query and fragment") << "https://example.com/a/b?c=d#e" << true;
    QTest::newRow("scheme in capitals, blanks around") << "  HTTPS://Example.com/  " << true;
    QTest::newRow("http without anything") << "http:" << false;
    QTest::newRow("https without a host") << "https://" << false;
    QTest::newRow("http with a path but no host") << "http:/etc/passwd" << false;
    QTest::newRow("bad percent escape") << "https://example.com/%zz" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("bare path") << "/usr/bin/xterm" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("other scheme") << "ftp://example.com/" << false;
    QTest::newRow("empty") << "" << false;

    QTest::newRow("mailto a mailbox") << "mailto:someone@example.com" << true;
    QTest::newRow("mailto two mailboxes") << "mailto:a@example.com,%20b@example.com" << true;
    QTest::newRow("mailto with every written field")
        << "mailto:a@example.com?Subject=Hi&body=line%0D%0Aline&cc=b@example.com"
           "&bcc=c@example.com&to=d@example.com"
        << true;
    QTest::newRow("mailto attach") << "mailto:a@example.com?attach=/etc/passwd" << false;
    QTest::newRow("mailto attachment in capitals after a subject")
        << "mailto:a@example.com?subject=x&ATTACHMENT=file:///etc/passwd" << false;
    // %61 is an escaped "a": the field is "attach" after decoding, and must be refused just like
    // the plain spelling.
    QTest::newRow("mailto attach with an escaped name")
        << "mailto:a@example.com?%61ttach=/etc/passwd" << false;
    QTest::newRow("mailto other header") << "mailto:a@example.com?from=boss@example.com" << false;
    QTest::newRow("mailto without a mailbox") << "mailto:" << false;
    // A mailbox in the "to" field does not make up for the missing one before the question mark.
    QTest::newRow("mailto with only a query") << "mailto:?to=a@example.com" << false;
    QTest::newRow("mailto not a mailbox") << "mailto:example.com" << false;
}

// The shell hands on exactly the address it was given, or nothing.
void TestPlatform::linkAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    const QUrl url = AddressToOpen(address);
    // The expected value is parsed strictly from the row's own text with only the outer blanks
    // removed, so any other change to the address would show. A refused address comes back as an
    // empty QUrl.
    if (opened)
        QCOMPARE(url, QUrl(address.trimmed(), QUrl::StrictMode));
    else
        QVERIFY2(url.isEmpty(), qPrintable(url.toString()));
}

// Supplies a main() with the QApplication the help window needs, and reads test names from the
// command line, which silentWithoutAudioDevice() uses for its child.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
