#pragma once
// Long work (a long list, a folder of a thousand records) off the window's thread, shown as a
// progress bar with a Cancel button, so the window never freezes. A result arrives only for
// the latest work and only when it was not cancelled.

#include <QFuture>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QProgressBar;
class QPushButton;

class WorkBar : public QWidget
{
    Q_OBJECT

public:
    using Progress = std::function<void(int done, int total)>;
    // Runs on a worker thread; returns what is then done on the window's thread.
    using Work = std::function<std::function<void()>(const Progress &, const std::atomic<bool> &cancel)>;

    explicit WorkBar(const QString &what, QWidget *parent = nullptr);
    ~WorkBar() override;

    void start(Work work);
    void cancel();
    bool busy() const { return m_busy; }

signals:
    void cancelled();

private:
    void finish();

    QProgressBar *m_bar;
    QPushButton *m_cancel;
    std::shared_ptr<std::atomic<bool>> m_flag;
    quint64 m_generation = 0;
    bool m_busy = false;
    QList<QFuture<void>> m_running;
};
