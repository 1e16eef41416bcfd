/*
 * Runs work on a second thread while a local event loop keeps the caller's window alive, so the
 * call still returns only when the work has ended. The loop runs first without user input for half
 * a second, then with a modal cancel box. The outcome is false on cancel, a rethrown exception on
 * failure, true otherwise.
 */
#include "LongTask.h"

#include "Application.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <exception>
#include <thread>

namespace {
constexpr int kProgressAfterMs = 500;

QProgressDialog *ProgressBox(QWidget *owner, const QString &what)
{
    auto *box = new QProgressDialog(owner);
    box->setWindowTitle(SjisToUnicode(Application ? Application->Title() : AnsiString()));
    box->setLabelText(what);
    box->setCancelButtonText(QStringLiteral("ｷｬﾝｾﾙ"));
    box->setRange(0, 0);
    box->setMinimumDuration(0);
    box->setAutoClose(false);
    box->setAutoReset(false);
    box->setWindowModality(Qt::ApplicationModal);
    box->setObjectName(QStringLiteral("LongTaskProgress"));
    return box;
}
} // namespace

bool RunLongTask(QWidget *owner, const QString &what, const std::function<void(const CancelFlag &)> &work)
{
    CancelFlag cancelled{false};
    std::exception_ptr failure;
    QEventLoop loop;
    bool done = false;
    std::thread worker([&] {
        try {
            work(cancelled);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued to the loop's thread, so done needs no lock, and an end that comes before exec
        // starts is still delivered once it runs.
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                done = true;
                loop.exit();
            },
            Qt::QueuedConnection);
    });

    // A short load ends before anything shows; input waits for it, as for a load on this thread.
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &loop, [&] { loop.exit(); });
    patience.start(kProgressAfterMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    QProgressDialog *box = nullptr;
    if (!done) {
        box = ProgressBox(owner, what);
        // Cancel hides the box; the rest of the work is waited out as a short load is.
        QObject::connect(box, &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            loop.exit();
        });
        box->show();
        // After a cancel the loop is entered again until done, since the work stops only where it
        // looks at the flag.
        while (!done)
            loop.exec(cancelled ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    }
    worker.join();
    delete box;

    // Cancel wins even when the work had finished or failed.
    if (cancelled)
        return false;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const TaskCancelled &) {
            return false;
        }
    }
    return true;
}
