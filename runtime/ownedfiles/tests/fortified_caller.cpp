/*
 * Tries an open, closes the descriptor at once and hands back only the outcome.
 */
#include "fortified_caller.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fortified {

namespace {
int answer(int fd)
{
    // -1 stands for a failure that left errno at the 0 set before the open.
    if (fd < 0)
        return errno ? errno : -1;
    ::close(fd);
    return 0;
}
} // namespace

int openFile(const char* path, int flags)
{
    errno = 0;
    return answer(::open(path, flags));
}

int openFileAt(int dirfd, const char* path, int flags)
{
    errno = 0;
    return answer(::openat(dirfd, path, flags));
}

// Settled at compile time, for this file's own build flags.
bool wrapped()
{
#if defined(__USE_FORTIFY_LEVEL) && __USE_FORTIFY_LEVEL > 0 && defined(__va_arg_pack_len)
    return true;
#else
    return false;
#endif
}

} // namespace fortified
