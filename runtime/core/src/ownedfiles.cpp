// The owned files and the guard that keeps every other part of the process
// off them.
//
// Record locks on this system belong to the process and the file, not to
// the descriptor: whoever in the process opens the database's file, its
// -wal or its -shm and closes the descriptor again (a file dialog looking at
// a file's type, a completer, a picture loader) drops every lock the
// connection holds, and another client then believes itself alone. So the
// process's own open calls are replaced here: an open of an owned file is
// refused (EACCES) to everything but the connection, which opens its files
// through openOwnedFile(). The files are told apart by device and inode,
// and, for a file not there yet (the -wal, the -journal), by the folder's
// device and inode and the name, so no spelling, link or relative path
// reaches them.
//
// The fortified inline wrappers of open() cannot be defined over.
#undef _FORTIFY_SOURCE

#include "runtime/ownedfiles.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace rt {

namespace {

const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};

struct Owned {
    std::string folder; // absolute, as the connection named it
    std::string name;   // the database file's name
    dev_t folderDev = 0;
    ino_t folderIno = 0;
    int count = 0;
};

// Never destroyed: a connection still open when the program ends is closed
// by a destructor that may run after every other static is gone.
struct Registry {
    std::mutex mutex;
    std::vector<Owned> files;
    std::atomic<int> active{0};
};

Registry& registry()
{
    static Registry* r = new Registry;
    return *r;
}

bool statAt(int dirfd, const char* path, struct stat& st)
{
    return ::fstatat(dirfd, path, &st, 0) == 0;
}

// The folder that holds path (relative to dirfd), by device and inode.
bool folderOf(int dirfd, const char* path, struct stat& st, const char*& base)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash) {
        base = path;
        return dirfd == AT_FDCWD ? ::stat(".", &st) == 0 : ::fstat(dirfd, &st) == 0;
    }
    base = slash + 1;
    if (slash == path)
        return ::stat("/", &st) == 0;
    char folder[PATH_MAX];
    const std::size_t n = std::size_t(slash - path);
    if (n >= sizeof folder)
        return false;
    std::memcpy(folder, path, n);
    folder[n] = '\0';
    return statAt(dirfd, folder, st);
}

bool sameName(const Owned& o, const char* base)
{
    const std::size_t n = o.name.size();
    if (std::strncmp(base, o.name.data(), n) != 0)
        return false;
    for (const char* c : kCompanions)
        if (std::strcmp(base + n, c) == 0)
            return true;
    return false;
}

bool sameFile(const Owned& o, const struct stat& target)
{
    std::string path = o.folder + '/' + o.name;
    const std::size_t n = path.size();
    for (const char* c : kCompanions) {
        path.resize(n);
        path += c;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino)
            return true;
    }
    return false;
}

bool ownedNow(Registry& r, int dirfd, const char* path)
{
    struct stat target {};
    const bool exists = statAt(dirfd, path, target);
    struct stat folder {};
    const char* base = nullptr;
    const bool inFolder = folderOf(dirfd, path, folder, base);
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const Owned& o : r.files) {
        if (exists && sameFile(o, target))
            return true;
        if (inFolder && folder.st_dev == o.folderDev && folder.st_ino == o.folderIno && sameName(o, base))
            return true;
    }
    return false;
}

bool ownedLooked(Registry& r, int dirfd, const char* path);

bool owned(int dirfd, const char* path)
{
    Registry& r = registry();
    if (r.active.load(std::memory_order_acquire) == 0 || !path || !*path)
        return false;
    // The look leaves errno as the caller had it.
    const int saved = errno;
    const bool yes = ownedLooked(r, dirfd, path);
    errno = saved;
    return yes;
}

bool ownedLooked(Registry& r, int dirfd, const char* path)
{
    std::string link;
    for (int depth = 0; depth < 8; ++depth) {
        if (ownedNow(r, dirfd, path))
            return true;
        // A link to a companion not there yet would create it.
        struct stat st {};
        if (statAt(dirfd, path, st))
            return false;
        char to[PATH_MAX];
        const ssize_t n = ::readlinkat(dirfd, path, to, sizeof to - 1);
        if (n <= 0)
            return false;
        to[n] = '\0';
        const char* slash = std::strrchr(path, '/');
        std::string next = to[0] == '/' || !slash ? std::string() : std::string(path, std::size_t(slash - path + 1));
        next += to;
        link = std::move(next);
        path = link.c_str();
    }
    return false;
}

int refused()
{
    errno = EACCES;
    return -1;
}

int rawOpenAt(int dirfd, const char* path, int flags, mode_t mode)
{
    return int(::syscall(SYS_openat, dirfd, path, flags, mode));
}

bool takesMode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

int guardedOpenAt(int dirfd, const char* path, int flags, mode_t mode)
{
    if (owned(dirfd, path))
        return refused();
    return rawOpenAt(dirfd, path, flags, mode);
}

template <typename F>
F nextSymbol(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// A stream opened by the C library's own call `next`, unless its file is
// one the connection keeps.
template <typename Fn, typename... Rest>
FILE* guardedStream(Fn next, const char* path, Rest... rest)
{
    if (owned(AT_FDCWD, path)) {
        errno = EACCES;
        return nullptr;
    }
    return next ? next(path, rest...) : nullptr;
}

} // namespace

void claimDatabaseFile(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("file:")))
        return;
    const QByteArray encoded = QFile::encodeName(path);
    const char* slash = std::strrchr(encoded.constData(), '/');
    if (!slash || slash[1] == '\0')
        return;
    Owned o;
    o.folder.assign(encoded.constData(), std::size_t(slash - encoded.constData()));
    if (o.folder.empty())
        o.folder = "/";
    o.name = slash + 1;
    struct stat st {};
    if (::stat(o.folder.c_str(), &st) != 0)
        return;
    o.folderDev = st.st_dev;
    o.folderIno = st.st_ino;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (Owned& e : r.files) {
        if (e.folderDev == o.folderDev && e.folderIno == o.folderIno && e.name == o.name) {
            ++e.count;
            return;
        }
    }
    o.count = 1;
    r.files.push_back(std::move(o));
    r.active.fetch_add(1, std::memory_order_release);
}

void releaseDatabaseFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QByteArray encoded = QFile::encodeName(path);
    const char* slash = std::strrchr(encoded.constData(), '/');
    if (!slash)
        return;
    const std::string folder(encoded.constData(), std::size_t(slash - encoded.constData()));
    const std::string name(slash + 1);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto it = r.files.begin(); it != r.files.end(); ++it) {
        if ((it->folder == folder || (folder.empty() && it->folder == "/")) && it->name == name) {
            if (--it->count <= 0) {
                r.files.erase(it);
                r.active.fetch_sub(1, std::memory_order_release);
            }
            return;
        }
    }
}

bool isOwnedFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    return owned(AT_FDCWD, QFile::encodeName(path).constData());
}

int openOwnedFile(const char* path, int flags, int mode)
{
    return rawOpenAt(AT_FDCWD, path, flags, mode_t(mode));
}

} // namespace rt

// ---- the process's open calls ---------------------------------------------------

extern "C" {

#define KIVU_MODE_ARG(flags)                                                                                     \
    mode_t mode = 0;                                                                                             \
    if (rt::takesMode(flags)) {                                                                                  \
        va_list ap;                                                                                              \
        va_start(ap, flags);                                                                                     \
        mode = mode_t(va_arg(ap, int));                                                                          \
        va_end(ap);                                                                                              \
    }

int open(const char* path, int flags, ...)
{
    KIVU_MODE_ARG(flags)
    return rt::guardedOpenAt(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    KIVU_MODE_ARG(flags)
    return rt::guardedOpenAt(AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    KIVU_MODE_ARG(flags)
    return rt::guardedOpenAt(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    KIVU_MODE_ARG(flags)
    return rt::guardedOpenAt(dirfd, path, flags, mode);
}

#undef KIVU_MODE_ARG

// What a fortified open() without a mode calls.
int __open_2(const char* path, int flags) { return rt::guardedOpenAt(AT_FDCWD, path, flags, 0); }
int __open64_2(const char* path, int flags) { return rt::guardedOpenAt(AT_FDCWD, path, flags, 0); }
int __openat_2(int dirfd, const char* path, int flags) { return rt::guardedOpenAt(dirfd, path, flags, 0); }
int __openat64_2(int dirfd, const char* path, int flags) { return rt::guardedOpenAt(dirfd, path, flags, 0); }

int creat(const char* path, mode_t mode)
{
    return rt::guardedOpenAt(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char* path, mode_t mode)
{
    return rt::guardedOpenAt(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

// The C library opens a stream's file without the calls above.
FILE* fopen(const char* path, const char* how)
{
    static const auto next = rt::nextSymbol<FILE* (*)(const char*, const char*)>("fopen");
    return rt::guardedStream(next, path, how);
}

FILE* fopen64(const char* path, const char* how)
{
    static const auto next = rt::nextSymbol<FILE* (*)(const char*, const char*)>("fopen64");
    return rt::guardedStream(next, path, how);
}

FILE* freopen(const char* path, const char* how, FILE* stream)
{
    static const auto next = rt::nextSymbol<FILE* (*)(const char*, const char*, FILE*)>("freopen");
    return rt::guardedStream(next, path, how, stream);
}

FILE* freopen64(const char* path, const char* how, FILE* stream)
{
    static const auto next = rt::nextSymbol<FILE* (*)(const char*, const char*, FILE*)>("freopen64");
    return rt::guardedStream(next, path, how, stream);
}

} // extern "C"
