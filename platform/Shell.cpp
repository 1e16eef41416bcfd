/*
 * Narrows a requested address to a web or mail URL and passes what survives to the desktop.
 * ShellExecute hands the raw request to an installed observer and stops there; without one,
 * AddressToOpen decides, and an empty QUrl is its one sign of refusal.
 */
#include "Shell.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace {
ShellObserver observer;

// Every recipient a mailbox: something, '@', something, no blank.
bool NamesMailboxes(const QString &recipients)
{
    static const QRegularExpression mailbox(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
    const QStringList each = recipients.split(QLatin1Char(','));
    // Splitting an empty path still yields one empty entry, which fails the match, so a bare
    // "mailto:" is refused, as is a trailing comma in "a@b,".
    return std::all_of(each.begin(), each.end(),
                       [](const QString &one) { return mailbox.match(one.trimmed()).hasMatch(); });
}

// A mail program takes any header from the query, and some take files to attach; only the
// fields a person writes by hand get through.
bool OnlyWrittenFields(const QUrl &url)
{
    static const QStringList written = {QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                                        QStringLiteral("subject"), QStringLiteral("body")};
    // Names are compared decoded, so "%61ttach" counts as "attach" and is refused. An address
    // without a query has no items and passes.
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    return std::all_of(items.begin(), items.end(),
                       [](const auto &item) { return written.contains(item.first, Qt::CaseInsensitive); });
}
} // namespace

void SetShellObserver(ShellObserver newObserver)
{
    observer = std::move(newObserver);
}

QUrl AddressToOpen(const QString &file)
{
    const QUrl url(file.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? QUrl() : url;
    if (scheme == QLatin1String("mailto"))
        return NamesMailboxes(url.path(QUrl::FullyDecoded)) && OnlyWrittenFields(url) ? url : QUrl();
    return {};
}

void ShellExecute(const QString &operation, const QString &file)
{
    if (observer) {
        observer(operation, file);
        return;
    }
    if (const QUrl url = AddressToOpen(file); !url.isEmpty())
        QDesktopServices::openUrl(url);
}
