#include "Help.h"

#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {

// The anchor of the help file's contents topic.
const QString kContentsAnchor = QStringLiteral("contents");

QPointer<QTextBrowser> &helpWindow()
{
    static QPointer<QTextBrowser> window;
    return window;
}

QTextBrowser *ensureHelpWindow()
{
    QPointer<QTextBrowser> &window = helpWindow();
    if (!window) {
        window = new QTextBrowser;
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QStringLiteral("PelmarTEST ヘルプ"));
        // A help window left open must not keep the program alive.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->setOpenExternalLinks(true);
        window->resize(640, 560);
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return window;
}

QUrl urlOf(const QString &path)
{
    if (path.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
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
    if (command == HELP_QUIT) {
        if (QTextBrowser *window = helpWindow())
            window->close();
        return true;
    }
    if (command != HELP_CONTENTS)
        return false;

    QTextBrowser *window = ensureHelpWindow();
    bool shown = false;
    const QString path = FindDataFile(file);
    if (path.isEmpty()) {
        showMessage(window, QStringLiteral("ヘルプファイル %1 が見つかりません。").arg(file),
                    QStringList{QDir::currentPath()} + DataFolders());
    } else if (QFile probe(path); !probe.open(QIODevice::ReadOnly)) {
        showMessage(window, QStringLiteral("ヘルプファイル %1 を開けません。").arg(file));
    } else {
        QUrl url = urlOf(path);
        url.setFragment(kContentsAnchor);
        window->setSource(url, QTextDocument::HtmlResource);
        shown = true;
    }
    bringToFront(window);
    return shown;
}
