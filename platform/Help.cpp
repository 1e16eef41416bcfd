#include "Help.h"

#include "Announcement.h"
#include "DataFiles.h"
#include "Exceptions.h"
#include "FileBytes.h"
#include "Shell.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

// The anchor of the help file's contents topic.
const QString kContentsAnchor = QStringLiteral("contents");

// A help file comes from the folder of the last question file, often a shared one: it and all
// it names are read whole, and anything larger than this is not help.
constexpr qsizetype kHelpSizeLimit = qsizetype(8) << 20;
// What one page's pictures and style sheets may take in all, read or unpacked, so that many
// files, or small pictures that unpack to huge ones, cannot fill memory either.
constexpr qsizetype kPageBudget = 2 * kHelpSizeLimit;

QUrl urlOf(const QString &path)
{
    if (path.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

// Judged where a path lands, so that neither ".." nor a symbolic link leads out of a folder.
bool isInside(const QString &canonicalPath, const QStringList &folders)
{
    return std::any_of(folders.begin(), folders.end(), [&](const QString &folder) {
        QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty())
            return false;
        if (!canonical.endsWith(QLatin1Char('/')))
            canonical += QLatin1Char('/');
        return canonicalPath.startsWith(canonical);
    });
}

// The bytes of a help page, picture or style sheet: one of the program's own resources, or a
// regular file of bounded size inside one of the folders. Nothing else is read, so a pipe, a
// device or a remote address can neither stall the window nor fill memory.
std::optional<QByteArray> readHelpBytes(const QUrl &url, const QStringList &folders)
{
    if (url.scheme() == QLatin1String("qrc")) {
        QFile builtIn(QLatin1Char(':') + url.path());
        if (!builtIn.open(QIODevice::ReadOnly) || builtIn.size() > kHelpSizeLimit)
            return std::nullopt;
        return builtIn.readAll();
    }
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (path.isEmpty() || !isInside(path, folders))
        return std::nullopt;
    try {
        return ReadFileBytes(path, nullptr, kHelpSizeLimit);
    } catch (const EFOpenError &) {
        return std::nullopt;
    }
}

// The help window. Every link goes through the shell's filter for web and mail addresses;
// anchors and the help file's other pages stay in the window; any other link does nothing.
class HelpBrowser : public QTextBrowser
{
public:
    HelpBrowser()
    {
        setOpenLinks(false);
        // A caret that the arrows move, so that a screen reader reads the help line by line.
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
        connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
    }

    // Shows the help file at path at its contents; false when it cannot be read.
    bool showContents(const QString &path)
    {
        m_folder = path.startsWith(QLatin1Char(':'))
                       ? QString()
                       : QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
        QUrl url = urlOf(path);
        if (!readHelpBytes(url, {m_folder}))
            return false;
        url.setFragment(kContentsAnchor);
        setSource(url, QTextDocument::HtmlResource);
        return true;
    }

protected:
    // A page comes from the help file's folder; its pictures and style sheets may also come
    // from the program's data folder. No answer is ever empty: the document would then open
    // the named file itself, pipe or not.
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::HtmlResource || type == QTextDocument::MarkdownResource) {
            m_spent = 0;
            return readHelpBytes(name, {m_folder}).value_or(QByteArray());
        }
        std::optional<QByteArray> bytes;
        if (m_spent < kPageBudget)
            bytes = readHelpBytes(name, QStringList{m_folder} + DataFolders());
        if (bytes)
            m_spent += bytes->size();
        if (type != QTextDocument::ImageResource)
            return bytes.value_or(QByteArray());
        const QImage picture = bytes ? unpack(*bytes) : QImage();
        if (!picture.isNull())
            return picture;
        return style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16).toImage();
    }

private:
    void follow(const QUrl &link)
    {
        const QString address = link.toString(QUrl::FullyEncoded);
        if (!AddressToOpen(address).isEmpty()) {
            ShellExecute(QStringLiteral("OPEN"), address);
            return;
        }
        const bool samePage = !source().isEmpty() &&
                              link.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment);
        if (samePage || readHelpBytes(link, {m_folder}))
            setSource(link);
    }

    // A small file can unpack to a huge picture: its size is weighed before it is unpacked,
    // at the most a pixel can take.
    QImage unpack(QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (size.isEmpty() || qint64(size.width()) * size.height() * 8 > kPageBudget - m_spent)
            return {};
        QImage picture = reader.read();
        m_spent += picture.sizeInBytes();
        return picture;
    }

    QString m_folder;      // the help file's, canonical
    qsizetype m_spent = 0; // by the page shown, on its pictures and style sheets
};

QPointer<HelpBrowser> &helpWindow()
{
    static QPointer<HelpBrowser> window;
    return window;
}

HelpBrowser *ensureHelpWindow()
{
    QPointer<HelpBrowser> &window = helpWindow();
    if (!window) {
        window = new HelpBrowser;
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QStringLiteral("PelmarTEST ヘルプ"));
        // A help window left open must not keep the program alive.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->resize(640, 560);
        // Escape leaves it as it leaves a dialog: the keyboard's way out.
        new QShortcut(QKeySequence(Qt::Key_Escape), window, window.data(), &QWidget::close);
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return window;
}

void showMessage(QTextBrowser *window, const QString &message, const QStringList &details = {})
{
    // Forget the file shown before, so that finding it again loads it afresh.
    window->setSource(QUrl());
    window->clearHistory();
    QString html = QStringLiteral("<p><b>%1</b></p>").arg(message.toHtmlEscaped());
    if (!details.isEmpty()) {
        html += QStringLiteral("<p>次の場所を探しました：</p><ul>");
        for (const QString &detail : details)
            html += QStringLiteral("<li>%1</li>").arg(QDir::toNativeSeparators(detail).toHtmlEscaped());
        html += QStringLiteral("</ul>");
    }
    window->setHtml(html);
}

void bringToFront(QTextBrowser *window)
{
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

bool WinHelp(const QString &file, unsigned command, unsigned long data)
{
    Q_UNUSED(data);
    if (command != HELP_CONTENTS)
        return false;

    HelpBrowser *window = ensureHelpWindow();
    bool shown = false;
    const QString path = FindDataFile(file);
    if (path.isEmpty()) {
        showMessage(window, QStringLiteral("ヘルプファイル %1 が見つかりません。").arg(file),
                    QStringList{QDir::currentPath()} + DataFolders());
    } else if (!window->showContents(path)) {
        showMessage(window, QStringLiteral("ヘルプファイル %1 を開けません。").arg(file));
    } else {
        shown = true;
    }
    bringToFront(window);
    // The caret at the top; the whole text is read out once the screen reader has announced
    // the window.
    window->moveCursor(QTextCursor::Start);
    window->setFocus();
    Announce(window->toPlainText(), 800);
    return shown;
}
