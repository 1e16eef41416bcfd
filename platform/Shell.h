#pragma once
// The shell's open verb: hands a web or mail address to the desktop. Anything else is
// dropped without a word; the result is the desktop's business.

#include <QString>
#include <QUrl>
#include <functional>

void ShellExecute(const QString &operation, const QString &file);

// What the open verb hands on, or an empty address when it drops the request: an http or
// https address with a host, or a mailto address naming one or more mailboxes whose query
// holds no field but to, cc, bcc, subject and body (so no attachment and no other header).
QUrl AddressToOpen(const QString &file);

// Tests install an observer: it is told every address asked for, and nothing is opened.
using ShellObserver = std::function<void(const QString &operation, const QString &file)>;
void SetShellObserver(ShellObserver observer);
