#include "PageInBrowser.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

void ShowPageInBrowser(const QString &page, QObject *owner, const std::function<void(BrowserFailure)> &failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
            failed(BrowserFailure::NoBrowser);
        return;
    }
    // The browser may outlive the window: it writes nowhere the window reads, and ending the
    // wait ends xdg-open alone.
    auto *process = new QProcess(owner);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, owner,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // xdg-open's 3: no method to open the page; its other failures: one was found and
                         // failed.
                         if (status != QProcess::NormalExit || code != 0)
                             failed(status == QProcess::NormalExit && code == 3 ? BrowserFailure::NoBrowser
                                                                                : BrowserFailure::Failed);
                     });
    QObject::connect(process, &QProcess::errorOccurred, owner,
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         failed(BrowserFailure::NoBrowser);
                     });
    process->start(opener, {page});
}
