#include "Exceptions.h"

EStringListError::EStringListError(int index)
    : Exception(QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (%1)").arg(index))
{}

EFOpenError::EFOpenError(const QString &path) : Exception(QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path))
{}

EFCreateError::EFCreateError(const QString &path)
    : Exception(QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path))
{}
