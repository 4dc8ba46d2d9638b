// A library loaded after the database is open: its opens, the fortified
// ones of fortified_caller.cpp built into it and a stream's, answer 0 when
// the file opened and errno when it did not.
#include "fortified_caller.h"

#include <cerrno>
#include <cstdio>

extern "C" {

__attribute__((visibility("default"))) int loaded_open(const char* path, int flags)
{
    return fortified::openFile(path, flags);
}

__attribute__((visibility("default"))) int loaded_openat(int dirfd, const char* path, int flags)
{
    return fortified::openFileAt(dirfd, path, flags);
}

__attribute__((visibility("default"))) int loaded_fopen(const char* path)
{
    errno = 0;
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return errno ? errno : -1;
    std::fclose(f);
    return 0;
}

__attribute__((visibility("default"))) int loaded_fortified()
{
    return fortified::wrapped() ? 1 : 0;
}

} // extern "C"
