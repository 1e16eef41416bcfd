#include "Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
ShellObserver observer;
}

void SetShellObserver(ShellObserver newObserver)
{
    observer = std::move(newObserver);
}

void ShellExecute(const QString &operation, const QString &file)
{
    if (observer) {
        observer(operation, file);
        return;
    }
    // Only addresses for a browser or a mail program; never a local program or file.
    const QUrl url(file.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https")
                            || scheme == QLatin1String("mailto")))
        return;
    QDesktopServices::openUrl(url);
}
