/*
 * Hands work to Qt's thread pool and brings its progress and result back as queued calls on the
 * window's thread. Each start() has its own cancel flag and generation number, and a returning
 * call is checked against them before it touches the window. Workers hold a pointer to this
 * object, so the destructor waits for them.
 */
#include "WorkBar.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent>

WorkBar::WorkBar(const QString &what, QWidget *parent)
    : QWidget(parent), m_bar(new QProgressBar(this)), m_cancel(new QPushButton(tr("キャンセル"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_cancel);
    m_bar->setObjectName(QStringLiteral("progress"));
    m_bar->setAccessibleName(what);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAccessibleName(tr("%1をキャンセル").arg(what));
    connect(m_cancel, &QPushButton::clicked, this, &WorkBar::cancel);
    setVisible(false);
}

// A worker still running may only finish, never reach back into a window that is gone.
WorkBar::~WorkBar()
{
    if (m_flag)
        *m_flag = true;
    for (QFuture<void> &running : m_running)
        running.waitForFinished();
}

void WorkBar::start(Work work)
{
    if (m_flag)
        *m_flag = true; // the earlier work's result is no longer wanted
    m_flag = std::make_shared<std::atomic<bool>>(false);
    const quint64 generation = ++m_generation;
    m_busy = true;
    m_bar->setRange(0, 0);
    setVisible(true);
    // Replaced work may still be running; its future stays here for the destructor to wait on.
    m_running.removeIf([](const QFuture<void> &running) { return running.isFinished(); });
    const Progress progress = [this, generation](int done, int total) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, done, total] {
                if (generation != m_generation)
                    return;
                m_bar->setRange(0, total);
                m_bar->setValue(done);
            },
            Qt::QueuedConnection);
    };
    m_running.append(QtConcurrent::run([this, work, progress, flag = m_flag, generation] {
        std::function<void()> done = work(progress, *flag);
        QMetaObject::invokeMethod(
            this,
            [this, done, flag, generation] {
                // If work 2 has replaced work 1, 1 != 2 drops the first result; cancel() leaves
                // the number alone, so the flag catches that case.
                if (generation != m_generation || *flag)
                    return;
                // Comes before done(), so that if done() starts new work, its bar is not hidden
                // again.
                finish();
                done();
            },
            Qt::QueuedConnection);
    }));
}

void WorkBar::cancel()
{
    // Until the first start() m_flag is null, and this check keeps it from being dereferenced.
    if (!m_busy)
        return;
    *m_flag = true;
    finish();
    emit cancelled();
}

void WorkBar::finish()
{
    m_busy = false;
    setVisible(false);
}
