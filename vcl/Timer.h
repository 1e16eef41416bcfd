#pragma once
// The library's timer: a fixed interval and an Enabled switch. Enabling a timer that is
// already running leaves its period running; only a stopped timer starts a fresh period.

#include <QObject>
#include <QTimer>

class TTimer : public QObject
{
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);
    int Interval() const { return m_timer.interval(); }
    void SetInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    bool Enabled() const { return m_timer.isActive(); }
    // Milliseconds until the next tick; -1 while stopped.
    int RemainingTime() const { return m_timer.remainingTime(); }
    void SetEnabled(bool enabled);

Q_SIGNALS:
    void Timer();

private:
    QTimer m_timer;
};
