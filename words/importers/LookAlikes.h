#pragma once
// Characters that Mac and Linux text (and JIS-based dictionaries) write where Windows writes
// its own look-alike: WAVE DASH for FULLWIDTH TILDE, MINUS SIGN for FULLWIDTH HYPHEN-MINUS and
// so on. Code page 932 holds only the Windows form, so each is written as that one.

#include <QList>
#include <QPair>
#include <QString>

struct LookAlikesUsed
{
    int count = 0;
    QList<QPair<QChar, QChar>> pairs; // each once, in the order first met

    // "3 characters written as their Shift-JIS look-alikes: 〜→～ −→－"
    QString summary() const;
};

// text with every such character replaced, one for one, so that positions stay.
QString WithCp932LookAlikes(const QString &text, LookAlikesUsed &used);
