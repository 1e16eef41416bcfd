/*
 * Builds each exception's whole message while the object is constructed, so a handler only has to
 * show what Message() returns.
 */
#include "Exceptions.h"

#include <cerrno>

EStringListError::EStringListError(int index)
    : Exception(QStringLiteral("ﾘｽﾄのｲﾝﾃﾞｯｸｽが範囲を超えています (%1)").arg(index))
{}

EFOpenError::EFOpenError(const QString &path) : Exception(QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path))
{}

namespace {
// 0 adds nothing, so the message ends after its main sentence. A value not listed, such as EIO,
// still says that writing failed.
QString CreateReason(int error)
{
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
#ifdef EDQUOT // a quota: not on Windows
    case EDQUOT:
#endif
        return QStringLiteral(" (ディスクがいっぱいです)");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral(" (書き込みが許可されていません)");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral(" (フォルダがありません)");
    case EISDIR:
        return QStringLiteral(" (同じ名前のフォルダがあります)");
    case EFBIG:
        return QStringLiteral(" (ファイルが大きすぎます)");
    default:
        return QStringLiteral(" (書き込みに失敗しました)");
    }
}
} // namespace

EFCreateError::EFCreateError(const QString &path, int error)
    : Exception(QStringLiteral("ﾌｧｲﾙ %1 を作成できません").arg(path) + CreateReason(error)), m_error(error)
{}
