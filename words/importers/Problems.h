#pragma once
// The problems that keep `make` from writing, however many an input holds: the first hundred
// of each kind kept word for word, in the order found, the rest only counted, so that a list
// with a million bad characters costs no more memory than one with a hundred.

#include <QStringList>
#include <QTextStream>

#include <array>

class Problems
{
public:
    enum Kind { Unheld, EmptySide, LineBreak, TooFew, KindCount };
    static constexpr qsizetype KeptPerKind = 100;

    // message() is called only for a problem that is kept.
    template <typename Message> void add(Kind kind, Message &&message)
    {
        if (m_counts[kind]++ < KeptPerKind)
            m_kept.append(message());
    }
    qint64 count() const;
    bool isEmpty() const { return count() == 0; }
    // The kept problems, then the count of each kind with what clears it.
    void print(QTextStream &out) const;

private:
    QStringList m_kept;
    std::array<qint64, KindCount> m_counts{};
};
