// A library loaded after the database is open: its opens, compiled as the
// C library's fortified headers make them, answer 0 when the file opened
// and errno when it did not.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
int answer(int fd)
{
    if (fd < 0)
        return errno ? errno : -1;
    ::close(fd);
    return 0;
}
} // namespace

extern "C" {

__attribute__((visibility("default"))) int loaded_open(const char* path, int flags)
{
    errno = 0;
    return answer(::open(path, flags));
}

__attribute__((visibility("default"))) int loaded_openat(int dirfd, const char* path, int flags)
{
    errno = 0;
    return answer(::openat(dirfd, path, flags));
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

// Whether the opens above went through the fortified wrappers.
__attribute__((visibility("default"))) int loaded_fortified()
{
#if defined(__USE_FORTIFY_LEVEL) && __USE_FORTIFY_LEVEL > 0 && defined(__va_arg_pack_len)
    return 1;
#else
    return 0;
#endif
}

} // extern "C"
