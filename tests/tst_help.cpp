// The help window with a help file from a shared folder: whatever the file names (pipes,
// devices, huge files, places out of its folder, any address), the program keeps answering,
// reads nothing it should not, and hands only web and mail addresses to the desktop.

#include "verbs.h"

#include "DataFiles.h"
#include "Pelmart.h"
#include "Shell.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Set in the copy of this program that clicks the links on a real display.
const char *const kXdgChild = "PELMAR_TEST_XDG_CHILD";
const char *const kXdgLog = "PELMAR_TEST_XDG_LOG";

constexpr qint64 kHelpSizeLimitKb = 8 * 1024;

// Under AddressSanitizer freed blocks wait in quarantine and the shadow memory follows them:
// the resident size there says nothing about what a help file costs.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kResidentSizeTells = false;
#else
constexpr bool kResidentSizeTells = true;
#endif

// What a row does to the shared folder (and the folder above it) before help is opened.
using Setup = std::function<void(const QTemporaryDir &outside)>;

QTextBrowser *HelpWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("HelpWindow"))
            return qobject_cast<QTextBrowser *>(window);
    return nullptr;
}

QByteArray HelpPage(const QByteArray &title, const QByteArray &body)
{
    return "<html><head><meta charset=\"utf-8\"></head><body><h1><a name=\"contents\">" + title +
           "</a></h1>" + body + "</body></html>";
}

QByteArray PictureBytes(int side = 4)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void MakeFifo(const QString &path)
{
    QVERIFY2(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0, qPrintable(path));
}

void MakeLink(const QString &target, const QString &path)
{
    QVERIFY2(QFile::link(target, path), qPrintable(path));
}

// A file that says it is 100 MB long and takes no room on the disk.
void MakeHugeFile(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(100) << 20));
}

qint64 ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Stands in for a writer on every FIFO of a folder once a reader has waited a few seconds:
// a window that blocks on one then returns, and the test fails on the gap instead of hanging.
class FifoReleaser
{
public:
    explicit FifoReleaser(const QString &folder)
    {
        for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::System | QDir::Files)) {
            struct stat status;
            if (::lstat(QFile::encodeName(entry.filePath()).constData(), &status) == 0 &&
                S_ISFIFO(status.st_mode))
                m_fifos << QFile::encodeName(entry.filePath());
        }
        m_thread = std::thread([this] {
            const auto release = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            while (!m_done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (std::chrono::steady_clock::now() < release)
                    continue;
                for (const QByteArray &fifo : m_fifos)
                    if (const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                        ::close(fd);
            }
        });
    }
    ~FifoReleaser()
    {
        m_done = true;
        m_thread.join();
    }

private:
    QList<QByteArray> m_fifos;
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

// Opens help from its menu item inside the event loop, as a click does, and returns the longest
// time the loop went without a tick of a 50 ms timer, from then until a second later.
qint64 OpenHelpWatchingTheLoop()
{
    QElapsedTimer clock;
    clock.start();
    QList<qint64> ticks{0};
    QTimer heartbeat;
    heartbeat.setInterval(50);
    QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&] { ticks << clock.elapsed(); });
    heartbeat.start();
    QTimer::singleShot(0, Form1, [] { Form1->Help1->Action()->trigger(); });
    QTest::qWait(1000);
    ticks << clock.elapsed();
    qint64 longest = 0;
    for (qsizetype i = 1; i < ticks.size(); ++i)
        longest = std::max(longest, ticks[i] - ticks[i - 1]);
    return longest;
}

// Whether the help window's document holds the picture src as one of the test's red squares,
// rather than as missing.
bool ShowsPicture(QTextBrowser *help, const QString &src)
{
    const QVariant resource = help->document()->resource(QTextDocument::ImageResource, QUrl(src));
    const QImage picture = resource.userType() == QMetaType::QPixmap ? resource.value<QPixmap>().toImage()
                                                                     : resource.value<QImage>();
    return !picture.isNull() && picture.pixelColor(0, 0) == QColor(Qt::red);
}

// The links of the test page, what a click on each does: handed to the desktop, shown in the
// help window, or nothing at all.
enum class HelpOutcome { Opened, Shown, Scrolls, Ignored };
struct Link
{
    const char *name;
    const char *href;
    HelpOutcome outcome;
};
const Link kLinks[] = {
    {"smb share", "smb://server.example/share", HelpOutcome::Ignored},
    {"ssh", "ssh://user@host.example", HelpOutcome::Ignored},
    {"apt package", "apt:xterm", HelpOutcome::Ignored},
    {"mail with an attachment", "mailto:a@b.example?attach=/etc/passwd", HelpOutcome::Ignored},
    {"javascript", "javascript:alert(1)", HelpOutcome::Ignored},
    {"data page", "data:text/html,<h1>x</h1>", HelpOutcome::Ignored},
    {"ftp", "ftp://ftp.example/pub", HelpOutcome::Ignored},
    {"help scheme", "help:pelmar", HelpOutcome::Ignored},
    {"unknown scheme", "x-unknown-scheme:whatever", HelpOutcome::Ignored},
    {"vnc", "vnc://host.example", HelpOutcome::Ignored},
    {"sftp", "sftp://host.example/file", HelpOutcome::Ignored},
    {"a file out of the folder", "file:/etc/passwd", HelpOutcome::Ignored},
    {"a help page above the folder", "../outside.hlp", HelpOutcome::Ignored},
    {"a help page that is a FIFO", "pipe.hlp", HelpOutcome::Ignored},
    {"http", "http://www.example.org/pelmar", HelpOutcome::Opened},
    {"https", "https://www.example.org/pelmar?page=2", HelpOutcome::Opened},
    {"mail without attachment", "mailto:teacher@school.example?subject=PelmarTEST", HelpOutcome::Opened},
    {"an anchor further down", "#x", HelpOutcome::Scrolls},
    {"another page of the help", "other.hlp", HelpOutcome::Shown},
};

// The shared folder of the link test: the help file with every link, another page beside it,
// a page above it and a FIFO among the pages.
QString WriteLinkFolder(const QTemporaryDir &outside)
{
    QByteArray body;
    for (const Link &link : kLinks)
        body += "<p><a href=\"" + QString::fromUtf8(link.href).toHtmlEscaped().toUtf8() + "\">" + link.name +
                "</a></p>";
    body += QByteArray("<p>続き</p>").repeated(80) + "<h2><a name=\"x\">終わりの節</a></h2>";
    WriteFile(outside, QStringLiteral("share/Pelmarh.hlp"), HelpPage("リンクの試験", body));
    WriteFile(outside, QStringLiteral("share/other.hlp"), HelpPage("別のページ", ""));
    WriteFile(outside, QStringLiteral("outside.hlp"), HelpPage("外のページ", ""));
    MakeFifo(outside.filePath(QStringLiteral("share/pipe.hlp")));
    return outside.filePath(QStringLiteral("share"));
}

// Where a person clicks the link href: in the middle of its first characters.
QPoint LinkPosition(QTextBrowser *help, const QString &href)
{
    for (QTextBlock block = help->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorHref() == href) {
                QTextCursor cursor(help->document());
                cursor.setPosition(it.fragment().position() + 1);
                return help->cursorRect(cursor).center();
            }
    return {-1, -1};
}

void ClickLink(QTextBrowser *help, const QString &href)
{
    const QPoint at = LinkPosition(help, href);
    QVERIFY2(help->viewport()->rect().contains(at), qPrintable(href));
    QTest::mouseClick(help->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// Loads a question file from folder through the dialog, so that it becomes the current one.
void LoadFrom(const QString &folder)
{
    const QString questions = QDir(folder).filePath(QStringLiteral("lesson.dat"));
    QFile file(questions);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QuestionFileBytes("Lesson", 12, 10, NumberedPairs(12)));
    file.close();
    LoadThroughDialog(questions);
}

} // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(HelpOutcome)

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void hostileFilesKeepTheWindowAnswering_data();
    void hostileFilesKeepTheWindowAnswering();
    void clickedLinks_data();
    void clickedLinks();
    void onlyAllowedLinksReachXdgOpen();
    void recordDesktopOpen(const QUrl &url) { m_desktopOpens << url; }

private:
    QList<QUrl> m_desktopOpens;
    QString m_startFolder = QDir::currentPath();
};

// Fonts and the window's first layout cost memory once; the rows measure what a help file costs.
void TestHelp::initTestCase()
{
    if (qEnvironmentVariableIsSet(kXdgChild))
        return;
    TestWindows windows;
    Form1->Help1->Action()->trigger();
    QTest::qWait(200);
}

void TestHelp::cleanup()
{
    for (const Link &link : kLinks)
        QDesktopServices::unsetUrlHandler(QUrl(QString::fromUtf8(link.href)).scheme());
    m_desktopOpens.clear();
    SetDataFolders(std::nullopt);
    QDir::setCurrent(m_startFolder);
}

void TestHelp::hostileFilesKeepTheWindowAnswering_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("pictureShown");
    QTest::addColumn<QString>("shows");
    QTest::addColumn<qint64>("growthKb"); // at most

    const QString ours = QStringLiteral("共有フォルダのヘルプ");
    auto inShare = [](const QTemporaryDir &outside, const char *name) {
        return outside.filePath(QStringLiteral("share/") + QLatin1String(name));
    };
    QTest::newRow("a FIFO as a picture")
        << QByteArray("<img src=\"pipe.png\">")
        << Setup([=](const QTemporaryDir &outside) { MakeFifo(inShare(outside, "pipe.png")); }) << "pipe.png"
        << false << ours << kHelpSizeLimitKb;
    QTest::newRow("/dev/zero as a picture")
        << QByteArray("<img src=\"/dev/zero\">") << Setup([](const QTemporaryDir &) {}) << "/dev/zero"
        << false << ours << kHelpSizeLimitKb;
    QTest::newRow("a link to /dev/zero as a picture")
        << QByteArray("<img src=\"zero.png\">") << Setup([=](const QTemporaryDir &outside) {
               MakeLink(QStringLiteral("/dev/zero"), inShare(outside, "zero.png"));
           })
        << "zero.png" << false << ours << kHelpSizeLimitKb;
    QTest::newRow("a 100 MB picture")
        << QByteArray("<img src=\"huge.png\">")
        << Setup([=](const QTemporaryDir &outside) { MakeHugeFile(inShare(outside, "huge.png")); })
        << "huge.png" << false << ours << kHelpSizeLimitKb;
    QTest::newRow("a picture above the folder")
        << QByteArray("<img src=\"../outside.png\">") << Setup([](const QTemporaryDir &) {})
        << "../outside.png" << false << ours << kHelpSizeLimitKb;
    QTest::newRow("a link to a picture out of the folder")
        << QByteArray("<img src=\"link.png\">") << Setup([=](const QTemporaryDir &outside) {
               MakeLink(outside.filePath(QStringLiteral("outside.png")), inShare(outside, "link.png"));
           })
        << "link.png" << false << ours << kHelpSizeLimitKb;
    QTest::newRow("a small file that unpacks to 100 MB")
        << QByteArray("<img src=\"vast.png\">") << Setup([](const QTemporaryDir &outside) {
               WriteFile(outside, QStringLiteral("share/vast.png"), PictureBytes(5000));
           })
        << "vast.png" << false << ours << kHelpSizeLimitKb;
    QByteArray tenPictures;
    for (int i = 0; i < 10; ++i)
        tenPictures += "<img src=\"big" + QByteArray::number(i) + ".png\">";
    QTest::newRow("ten pictures that unpack to 4 MB each")
        << tenPictures << Setup([](const QTemporaryDir &outside) {
               const QByteArray big = PictureBytes(1000);
               for (int i = 0; i < 10; ++i)
                   WriteFile(outside, QStringLiteral("share/big%1.png").arg(i), big);
           })
        << "big9.png" << false << ours << 2 * kHelpSizeLimitKb; // the page's budget
    QTest::newRow("a FIFO as the style sheet")
        << QByteArray("<link rel=\"stylesheet\" type=\"text/css\" href=\"pipe.css\">")
        << Setup([=](const QTemporaryDir &outside) { MakeFifo(inShare(outside, "pipe.css")); }) << QString()
        << false << ours << kHelpSizeLimitKb;
    QTest::newRow("a picture in the folder is shown")
        << QByteArray("<img src=\"small.png\">") << Setup([](const QTemporaryDir &outside) {
               WriteFile(outside, QStringLiteral("share/small.png"), PictureBytes());
           })
        << "small.png" << true << ours << kHelpSizeLimitKb;
    QTest::newRow("a picture in the program's data folder is shown")
        << QByteArray("<img src=\"../outside.png\">")
        << Setup([](const QTemporaryDir &outside) { SetDataFolders(QStringList{outside.path()}); })
        << "../outside.png" << true << ours << kHelpSizeLimitKb;
    QTest::newRow("a 100 MB help file is refused")
        << QByteArray()
        << Setup([=](const QTemporaryDir &outside) { MakeHugeFile(inShare(outside, "Pelmarh.hlp")); })
        << QString() << false << "ヘルプファイル Pelmarh.hlp を開けません。" << kHelpSizeLimitKb;
    // A page of the largest size read, padded out with a comment.
    const QByteArray page = HelpPage(ours.toUtf8(), "<!-- ");
    const QByteArray atLimit = page + QByteArray((8 << 20) - page.size() - 4, 'x') + " -->";
    QTest::newRow("a help file of 8 MB is shown") << QByteArray() << Setup([=](const QTemporaryDir &outside) {
        WriteFile(outside, QStringLiteral("share/Pelmarh.hlp"), atLimit);
    }) << QString() << false << ours << 4 * kHelpSizeLimitKb; // the bytes, then the text in UTF-16
    QTest::newRow("a help file a byte over 8 MB is refused")
        << QByteArray() << Setup([=](const QTemporaryDir &outside) {
               WriteFile(outside, QStringLiteral("share/Pelmarh.hlp"), atLimit + ' ');
           })
        << QString() << false << "ヘルプファイル Pelmarh.hlp を開けません。" << kHelpSizeLimitKb;
    QTest::newRow("a FIFO named as the help file is passed over")
        << QByteArray()
        << Setup([=](const QTemporaryDir &outside) { MakeFifo(inShare(outside, "Pelmarh.hlp")); })
        << QString() << false << "PelmarTEST 2.3 ヘルプ" << kHelpSizeLimitKb;
}

// Each through the real menu item after a real load from the shared folder: the event loop
// never stops for a second, memory grows by less than a help file may hold, and the picture
// is shown only when it is a regular file in the help file's folder or the data folder.
void TestHelp::hostileFilesKeepTheWindowAnswering()
{
    QFETCH(QByteArray, body);
    QFETCH(Setup, setup);
    QFETCH(QString, picture);
    QFETCH(bool, pictureShown);
    QFETCH(QString, shows);
    QFETCH(qint64, growthKb);

    TestWindows windows;
    QTemporaryDir outside;
    QVERIFY(QDir(outside.path()).mkdir(QStringLiteral("share")));
    const QString share = outside.filePath(QStringLiteral("share"));
    WriteFile(outside, QStringLiteral("outside.png"), PictureBytes());
    LoadFrom(share);
    QCOMPARE(QDir::currentPath(), share);
    if (!body.isNull())
        WriteFile(outside, QStringLiteral("share/Pelmarh.hlp"), HelpPage(shows.toUtf8(), body));
    setup(outside);

    const qint64 before = ResidentKb();
    qint64 longestGap = 0;
    {
        const FifoReleaser releaser(share);
        longestGap = OpenHelpWatchingTheLoop();
    }
    const qint64 grownKb = ResidentKb() - before;
    qInfo("longest event-loop gap %lld ms, memory grown by %lld kB", longestGap, grownKb);

    QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
    if (kResidentSizeTells)
        QVERIFY2(grownKb < growthKb, qPrintable(QString::number(grownKb)));
    QTextBrowser *help = HelpWindow();
    QVERIFY(help && help->isVisible());
    QVERIFY2(help->toPlainText().contains(shows), qPrintable(help->toPlainText().left(200)));
    if (!picture.isEmpty())
        QCOMPARE(ShowsPicture(help, picture), pictureShown);
    QVERIFY(windows.errors.isEmpty());
}

void TestHelp::clickedLinks_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<HelpOutcome>("outcome");
    for (const Link &link : kLinks)
        QTest::newRow(link.name) << QString::fromUtf8(link.href) << link.outcome;
}

// A link clicked in the real help window with the desktop's opener replaced by a recorder:
// the shell's observer, and behind it a handler of every scheme of the table, which nothing
// may reach but through the shell.
void TestHelp::clickedLinks()
{
    QFETCH(QString, href);
    QFETCH(HelpOutcome, outcome);

    for (const Link &link : kLinks)
        QDesktopServices::setUrlHandler(QUrl(QString::fromUtf8(link.href)).scheme(), this,
                                        "recordDesktopOpen");
    TestWindows windows;
    QTemporaryDir outside;
    QVERIFY(QDir(outside.path()).mkdir(QStringLiteral("share")));
    const QString share = WriteLinkFolder(outside);
    LoadFrom(share);
    Form1->Help1->Action()->trigger();
    QTextBrowser *help = HelpWindow();
    QVERIFY(help && help->isVisible());
    QTRY_VERIFY(help->toPlainText().contains(QStringLiteral("リンクの試験")));
    help->scrollToAnchor(QStringLiteral("contents"));
    const QUrl page = help->source();
    const int scrolled = help->verticalScrollBar()->value();

    const FifoReleaser releaser(share);
    ClickLink(help, href);

    QCOMPARE(windows.shellOpens, outcome == HelpOutcome::Opened ? QStringList{href} : QStringList());
    QCOMPARE(m_desktopOpens, QList<QUrl>());
    switch (outcome) {
    case HelpOutcome::Shown:
        QCOMPARE(help->source(), QUrl::fromLocalFile(QDir(share).filePath(href)));
        QVERIFY(help->toPlainText().contains(QStringLiteral("別のページ")));
        break;
    case HelpOutcome::Scrolls:
        QCOMPARE(help->source().adjusted(QUrl::RemoveFragment), page.adjusted(QUrl::RemoveFragment));
        QVERIFY(help->verticalScrollBar()->value() > scrolled);
        break;
    case HelpOutcome::Opened:
    case HelpOutcome::Ignored:
        QCOMPARE(help->source(), page);
        QCOMPARE(help->verticalScrollBar()->value(), scrolled);
        QVERIFY(help->toPlainText().contains(QStringLiteral("リンクの試験")));
        break;
    }
    QVERIFY(windows.errors.isEmpty());
}

// The real opener: an xdg-open first in PATH logs what it is given. Qt's offscreen platform
// opens no address, so a copy of this program clicks every link on a virtual X display.
void TestHelp::onlyAllowedLinksReachXdgOpen()
{
    if (qEnvironmentVariableIsSet(kXdgChild)) {
        TestWindows windows;
        SetShellObserver(nullptr);
        QTemporaryDir outside;
        QVERIFY(QDir(outside.path()).mkdir(QStringLiteral("share")));
        const QString share = WriteLinkFolder(outside);
        LoadFrom(share);
        const FifoReleaser releaser(share);
        for (const Link &link : kLinks) {
            Form1->Help1->Action()->trigger();
            QTextBrowser *help = HelpWindow();
            QVERIFY(help);
            QTRY_VERIFY(help->toPlainText().contains(QStringLiteral("リンクの試験")));
            help->scrollToAnchor(QStringLiteral("contents"));
            ClickLink(help, QString::fromUtf8(link.href));
        }
        return;
    }
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty())
        QSKIP("xvfb-run is not installed, and the offscreen platform opens no address");

    QTemporaryDir bin;
    const QString opener =
        WriteFile(bin, QStringLiteral("xdg-open"),
                  "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$" + QByteArray(kXdgLog) + "\"\n");
    QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString log = bin.filePath(QStringLiteral("opened.log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + environment.value("PATH"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No session bus: the opener is then found in PATH, with no desktop portal in between.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.insert(QString::fromLatin1(kXdgChild), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(kXdgLog), log);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(xvfbRun, {QStringLiteral("-a"), QCoreApplication::applicationFilePath(),
                          QStringLiteral("onlyAllowedLinksReachXdgOpen")});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());

    QStringList allowed;
    for (const Link &link : kLinks)
        if (link.outcome == HelpOutcome::Opened)
            allowed << QString::fromUtf8(link.href);
    auto opened = [&log] {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QStringList();
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    };
    // The opener runs detached: wait for the allowed ones, then a little longer for any other.
    QTRY_VERIFY_WITH_TIMEOUT(opened().size() >= allowed.size(), 10000);
    QTest::qWait(1000);
    allowed.sort();
    QCOMPARE(opened(), allowed);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
