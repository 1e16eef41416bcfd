/*
 * Reduces a typed name to its comparison key, testing for the placeholder before case is folded,
 * so "name" still counts as a name.
 */
#include "LearnerName.h"

QString LearnerKey(const QString &typed)
{
    QString key = typed.normalized(QString::NormalizationForm_KC);
    key.removeIf([](QChar c) { return c.isSpace(); });
    if (key == QLatin1String(NamePlaceholder))
        return QString();
    return key.toCaseFolded();
}
