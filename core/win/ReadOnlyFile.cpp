#include "ReadOnlyFile.h"

#include <QDir>

#include <windows.h>

#include <algorithm>

ReadOnlyFile::ReadOnlyFile(const QString &path)
{
    // Shared every way, as a text editor that keeps the file open would expect; a folder does
    // not open without backup semantics, and a pipe with no writer fails at once.
    const HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                                      GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    m_handle = reinterpret_cast<intptr_t>(handle);
    LARGE_INTEGER size;
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size)) {
        m_regular = true;
        m_size = size.QuadPart;
    }
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (m_handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

qsizetype ReadOnlyFile::Read(char *into, qsizetype room)
{
    DWORD got = 0;
    const auto part = DWORD(std::min<qsizetype>(room, qsizetype(1) << 30));
    if (!ReadFile(reinterpret_cast<HANDLE>(m_handle), into, part, &got, nullptr))
        return -1;
    return qsizetype(got);
}
