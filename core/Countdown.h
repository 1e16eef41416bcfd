#pragma once
// The countdown of the question on screen: the seconds it has and the ticks counted so far,
// the one place those seconds live. The seconds may be the largest int: the tick after the
// one at which the time is up is told by equality before counting, so no sum passes the int
// range.

class Countdown
{
public:
    enum class Step {
        Counted, // one second less
        TimeUp,  // the last second has gone: the question is timed out
        MoveOn,  // the pause after the time-out is over
    };

    explicit Countdown(int seconds = 0, int ticks = 0) : m_seconds(seconds), m_ticks(ticks) {}

    int Seconds() const { return m_seconds; }
    int Ticks() const { return m_ticks; }
    int Left() const { return m_seconds - m_ticks; }
    bool Over() const { return m_ticks == m_seconds; }
    void Restart() { m_ticks = 0; }

    Step Tick()
    {
        if (Over())
            return Step::MoveOn;
        ++m_ticks;
        return Over() ? Step::TimeUp : Step::Counted;
    }

private:
    int m_seconds;
    int m_ticks;
};
