#include "RecordJournal.h"

#include "Exceptions.h"

#include <QDir>

#include <windows.h>

#include <cerrno>

namespace {
// The errno the create error words its reason by.
int Reason(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    default:
        return EIO;
    }
}

class Handle
{
public:
    explicit Handle(HANDLE handle) : m_handle(handle) {}
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    operator HANDLE() const { return m_handle; }

private:
    HANDLE m_handle;
};

// True when the file holds bytes and the last ends no line (a lone CR does, as in any text read).
bool EndsInsideLine(HANDLE file, LONGLONG size)
{
    if (size <= 0)
        return false;
    OVERLAPPED at{};
    at.Offset = DWORD(size - 1);
    at.OffsetHigh = DWORD((size - 1) >> 32);
    char last = '\n';
    DWORD got = 0;
    return ReadFile(file, &last, 1, &got, &at) && got == 1 && last != '\n' && last != '\r';
}
// Held from the look at the last byte to the end of the write: another writer's line (a second
// window on the same record) can neither land inside this one nor be taken for a cut line.
class AppendLock
{
public:
    explicit AppendLock(HANDLE file) : m_file(file)
    {
        OVERLAPPED whole{};
        m_held = LockFileEx(m_file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole);
    }
    ~AppendLock()
    {
        OVERLAPPED whole{};
        if (m_held)
            UnlockFileEx(m_file, 0, MAXDWORD, MAXDWORD, &whole);
    }

private:
    HANDLE m_file;
    BOOL m_held = FALSE;
};
} // namespace

void AppendRecordLine(const QString &path, const AnsiString &line)
{
    // Appending only: every write lands at the end, whoever else writes; a pipe or a device in
    // the file's place is refused before anything is written.
    const Handle file{CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                                  FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file == INVALID_HANDLE_VALUE)
        throw EFCreateError(path, Reason(GetLastError()));
    if (GetFileType(file) != FILE_TYPE_DISK)
        throw EFCreateError(path, EINVAL);
    const AppendLock lock(file);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size))
        throw EFCreateError(path, EINVAL);
    AnsiString bytes = EndsInsideLine(file, size.QuadPart) ? AnsiString("\r\n") : AnsiString();
    bytes += line + "\r\n";
    // One write for the line: a second writer's line cannot land inside it. On the disk, with
    // the file's new length, before the call returns.
    DWORD written = 0;
    if (!WriteFile(file, bytes.constData(), DWORD(bytes.size()), &written, nullptr) ||
        written != DWORD(bytes.size()) || !FlushFileBuffers(file))
        throw EFCreateError(path, Reason(GetLastError()));
}
