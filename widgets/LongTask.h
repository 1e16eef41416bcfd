#pragma once
// Reading and decoding a file too large for the window to wait on. The work runs on a second
// thread while the window keeps painting and its timer keeps ticking; the learner's clicks
// and keys wait until it is done, as they would for a short load. After half a second a
// progress box with a Cancel button appears. What the work throws is thrown again here, on
// the window's thread, so its message reaches the error box as before.

#include "AnsiString.h"
#include "Exceptions.h"
#include "FileBytes.h"

#include <QFileInfo>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

class QWidget;

// Set when the learner cancels; long work looks at it between its steps.
using CancelFlag = std::atomic<bool>;
// Thrown by work that saw the flag.
struct TaskCancelled
{
};

// Above this many bytes a file is read off the window's thread: decoding a line of a
// hundred megabytes takes seconds.
inline constexpr qint64 kLongReadBytes = qint64(4) << 20;

// More than the program can hold: such a file is refused by its size before it is read.
inline constexpr qint64 kLargestFile = qint64(1) << 30;

// False when the learner cancelled; nothing the work made is then used.
bool RunLongTask(QWidget *owner, const QString &what, const std::function<void(const CancelFlag &)> &work);

template <typename Result, typename Work>
std::optional<Result> RunLong(QWidget *owner, const QString &what, Work work)
{
    std::optional<Result> result;
    if (!RunLongTask(owner, what, [&](const CancelFlag &cancelled) { result.emplace(work(cancelled)); }))
        return std::nullopt;
    return result;
}

// The bytes of path made into a Result by make, beside the window when the file is large;
// nothing when the learner cancelled. A file that cannot be read throws the open error.
template <typename Result, typename Make>
std::optional<Result> ReadFileBeside(QWidget *owner, const QString &path, Make make)
{
    auto read = [&](const CancelFlag *cancelled) {
        AnsiString bytes = ReadFileBytes(path, cancelled);
        if (cancelled && *cancelled)
            throw TaskCancelled{};
        return make(std::move(bytes));
    };
    const qint64 size = QFileInfo(path).size();
    if (size > kLargestFile)
        throw Exception(
            QStringLiteral("ﾌｧｲﾙ %1 は大きすぎるため読み込めません (%2 ﾊﾞｲﾄ。読み込めるのは 1 GiB までです)")
                .arg(path)
                .arg(size));
    if (size <= kLongReadBytes)
        return read(nullptr);
    return RunLong<Result>(owner, QStringLiteral("ﾌｧｲﾙ %1 を読み込んでいます…").arg(path),
                           [&read](const CancelFlag &cancelled) { return read(&cancelled); });
}
