#pragma once
// A file descriptor closed on every way out of the scope that opened it.

#include <unistd.h>

struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
