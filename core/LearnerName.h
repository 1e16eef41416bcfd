#pragma once
// Who a record belongs to. Learners type their names by hand, so "佐藤 健", "佐藤　健" and
// "佐藤健" (or "Tanaka Ren" and "ＴＡＮＡＫＡ　Ｒｅｎ") are one learner: names are compared after
// Unicode NFKC with every space removed and letter case folded. The name box's own text, left
// unchanged, names no one.

#include <QString>

// The name field's text before the learner types into it.
inline constexpr char NamePlaceholder[] = "NAME";

// The form two names are compared in; empty for no name (blank, or the placeholder as it stands).
QString LearnerKey(const QString &typed);

// True when the stamp names no one.
inline bool IsNameless(const QString &typed)
{
    return LearnerKey(typed).isEmpty();
}
