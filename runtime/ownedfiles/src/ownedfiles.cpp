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
// Every open in the process passes here, also between fork() and exec() in
// a child of a threaded process, where a lock another thread held stays
// held for ever and the allocator may be unusable. So the look-up takes no
// lock and allocates nothing: the claims are a fixed table of slots made of
// atomics, each with a generation number that a reader checks before and
// after it reads the slot (odd: free or being filled; even: a live claim).
// Only claiming and releasing, which the connection does, take a lock.
//
// The fortified inline wrappers of open() cannot be defined over.
#undef _FORTIFY_SOURCE

#include "runtime/ownedfiles.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace rt {

namespace {

constexpr int kCompanionCount = 4;
const char* const kCompanions[kCompanionCount] = {"", "-wal", "-shm", "-journal"};
constexpr std::size_t kLongestCompanion = 8; // "-journal"
constexpr int kSlots = 64;
constexpr std::size_t kNameWords = (NAME_MAX + 1 + 7) / 8;

// One owned database file (with its companions).
struct Slot {
    std::atomic<std::uint32_t> gen{1};
    std::atomic<std::uint64_t> folderDev{0};
    std::atomic<std::uint64_t> folderIno{0};
    std::atomic<int> folderFd{-1}; // the folder, for looking at the files by name
    std::atomic<std::uint32_t> nameLength{0};
    std::atomic<std::uint64_t> name[kNameWords];
    // Each companion's inode as the claim or the connection last found it
    // (0: none); on the folder's device.
    std::atomic<std::uint64_t> ino[kCompanionCount];
    int count = 0; // the claim's holders; only under writers
};

// Constant-initialised and never destroyed: open() may be called before
// this file's other statics are made and after they are gone.
Slot claimTable[kSlots];
std::atomic<int> liveClaims{0};
std::mutex writers;

int rawOpenAt(int dirfd, const char* path, int flags, mode_t mode)
{
    return int(::syscall(SYS_openat, dirfd, path, flags, mode));
}

void rawClose(int fd)
{
    if (fd >= 0)
        ::syscall(SYS_close, fd);
}

// The slot's name into out (at least kNameWords * 8 bytes), not terminated.
std::uint32_t readName(const Slot& s, char* out)
{
    const std::uint32_t n = s.nameLength.load(std::memory_order_relaxed);
    if (n > NAME_MAX)
        return 0;
    for (std::size_t w = 0; w < (n + 7) / 8; ++w) {
        const std::uint64_t v = s.name[w].load(std::memory_order_relaxed);
        std::memcpy(out + 8 * w, &v, sizeof v);
    }
    return n;
}

// Which companion of the slot's file `base` names, or -1.
int companionNamed(const Slot& s, const char* base, std::size_t length)
{
    char name[kNameWords * 8];
    const std::uint32_t n = readName(s, name);
    if (n == 0 || length < n || length > n + kLongestCompanion || std::memcmp(base, name, n) != 0)
        return -1;
    for (int c = 0; c < kCompanionCount; ++c)
        if (std::strcmp(base + n, kCompanions[c]) == 0)
            return c;
    return -1;
}

// Whether the slot's companion c is, by its name in the folder, the file st.
bool stillThere(const Slot& s, int c, const struct stat& st)
{
    char name[kNameWords * 8 + kLongestCompanion + 1];
    const std::uint32_t n = readName(s, name);
    if (n == 0)
        return false;
    std::strcpy(name + n, kCompanions[c]);
    struct stat now {};
    return ::fstatat(s.folderFd.load(std::memory_order_relaxed), name, &now, 0) == 0 && now.st_dev == st.st_dev &&
           now.st_ino == st.st_ino;
}

// The path an open names, looked at once for all the slots.
struct Target {
    int dirfd;
    const char* path;
    bool exists = false;
    struct stat st {};
    const char* base = nullptr;
    std::size_t baseLength = 0;
    int folderLooked = 0; // 1: found, -1: not there
    struct stat folder {};

    Target(int dirfd_, const char* path_) : dirfd(dirfd_), path(path_)
    {
        exists = ::fstatat(dirfd, path, &st, 0) == 0;
        const char* slash = std::strrchr(path, '/');
        base = slash ? slash + 1 : path;
        baseLength = std::strlen(base);
    }

    // The folder that holds the path, by device and inode.
    bool folderFound()
    {
        if (folderLooked == 0)
            folderLooked = lookAtFolder() ? 1 : -1;
        return folderLooked > 0;
    }

private:
    bool lookAtFolder()
    {
        if (base == path)
            return dirfd == AT_FDCWD ? ::stat(".", &folder) == 0 : ::fstat(dirfd, &folder) == 0;
        const std::size_t n = std::size_t(base - 1 - path);
        if (n == 0)
            return ::stat("/", &folder) == 0;
        char name[PATH_MAX];
        if (n >= sizeof name)
            return false;
        std::memcpy(name, path, n);
        name[n] = '\0';
        return ::fstatat(dirfd, name, &folder, 0) == 0;
    }
};

bool inFolderOf(const Slot& s, Target& t)
{
    return t.folderFound() && std::uint64_t(t.folder.st_dev) == s.folderDev.load(std::memory_order_relaxed) &&
           std::uint64_t(t.folder.st_ino) == s.folderIno.load(std::memory_order_relaxed);
}

// Whether the target is one of the slot's files: the same inode as one of
// them (a link, a hard link, another spelling), or a companion's name in
// the slot's folder (also one not made yet).
bool matches(const Slot& s, Target& t)
{
    if (t.exists && std::uint64_t(t.st.st_dev) == s.folderDev.load(std::memory_order_relaxed)) {
        for (int c = 0; c < kCompanionCount; ++c) {
            const std::uint64_t ino = s.ino[c].load(std::memory_order_relaxed);
            // An inode the file had may since belong to another file.
            if (ino != 0 && ino == std::uint64_t(t.st.st_ino) && stillThere(s, c, t.st))
                return true;
        }
    }
    return companionNamed(s, t.base, t.baseLength) >= 0 && inFolderOf(s, t);
}

// Reads the slot as one claim: `look` runs again when a claim or release
// changed the slot meanwhile; a free slot answers false.
template <typename Look>
bool readSlot(const Slot& s, Look look)
{
    for (int tries = 0; tries < 64; ++tries) {
        const std::uint32_t g = s.gen.load(std::memory_order_acquire);
        if (g & 1)
            return false;
        const bool yes = look();
        std::atomic_thread_fence(std::memory_order_acquire);
        if (s.gen.load(std::memory_order_relaxed) == g)
            return yes;
    }
    // Claims and releases without end: in doubt, the file is kept.
    return true;
}

bool ownedTarget(Target& t)
{
    for (const Slot& s : claimTable)
        if (readSlot(s, [&] { return matches(s, t); }))
            return true;
    return false;
}

bool ownedLooked(int dirfd, const char* path)
{
    char links[2][PATH_MAX];
    int next = 0;
    for (int depth = 0; depth < 8; ++depth) {
        Target t(dirfd, path);
        if (ownedTarget(t))
            return true;
        if (t.exists)
            return false;
        // A link to a companion not there yet would create it.
        char* to = links[next];
        next ^= 1;
        const std::size_t prefix = t.base == path ? 0 : std::size_t(t.base - path);
        std::memmove(to, path, prefix); // path may lie in the other buffer, never in this one
        const ssize_t n = ::readlinkat(dirfd, path, to + prefix, sizeof links[0] - prefix - 1);
        if (n <= 0 || std::size_t(n) >= sizeof links[0] - prefix - 1)
            return false;
        to[prefix + std::size_t(n)] = '\0';
        if (to[prefix] == '/')
            std::memmove(to, to + prefix, std::size_t(n) + 1);
        path = to;
    }
    return false;
}

bool owned(int dirfd, const char* path)
{
    if (liveClaims.load(std::memory_order_acquire) == 0 || !path || !*path)
        return false;
    // The look leaves errno as the caller had it.
    const int saved = errno;
    const bool yes = ownedLooked(dirfd, path);
    errno = saved;
    return yes;
}

// The connection opened fd by path: when it is one of the claimed files,
// its inode is kept, so that a link to it made later is known.
void noteOpened(int fd, const char* path)
{
    Target t(AT_FDCWD, path);
    if (::fstat(fd, &t.st) != 0)
        return;
    t.exists = true;
    for (Slot& s : claimTable) {
        readSlot(s, [&] {
            const int c = companionNamed(s, t.base, t.baseLength);
            if (c >= 0 && inFolderOf(s, t) && std::uint64_t(t.st.st_dev) == s.folderDev.load(std::memory_order_relaxed))
                s.ino[c].store(std::uint64_t(t.st.st_ino), std::memory_order_relaxed);
            return false;
        });
    }
}

void lookAtCompanions(Slot& s, int folderFd, const char* name)
{
    char file[NAME_MAX + kLongestCompanion + 1];
    for (int c = 0; c < kCompanionCount; ++c) {
        std::snprintf(file, sizeof file, "%s%s", name, kCompanions[c]);
        struct stat st {};
        const bool there = ::fstatat(folderFd, file, &st, 0) == 0 && std::uint64_t(st.st_dev) == s.folderDev.load(std::memory_order_relaxed);
        s.ino[c].store(there ? std::uint64_t(st.st_ino) : 0, std::memory_order_relaxed);
    }
}

int refused()
{
    errno = EACCES;
    return -1;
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

// ---- the C library's stream calls ---------------------------------------------

using OpenStream = FILE* (*)(const char*, const char*);
using ReopenStream = FILE* (*)(const char*, const char*, FILE*);

std::atomic<OpenStream> nextFopen{nullptr};
std::atomic<OpenStream> nextFopen64{nullptr};
std::atomic<ReopenStream> nextFreopen{nullptr};
std::atomic<ReopenStream> nextFreopen64{nullptr};

[[noreturn]] void missingCall(const char* name)
{
    static const char said[] = "kivu: the C library's own ";
    static const char end[] = "() cannot be found; the program cannot open files and stops.\n";
    (void)!::write(STDERR_FILENO, said, sizeof said - 1);
    (void)!::write(STDERR_FILENO, name, std::strlen(name));
    (void)!::write(STDERR_FILENO, end, sizeof end - 1);
    std::abort();
}

// The C library's own call `name`, which the one defined here stands for.
template <typename F>
F libraryCall(std::atomic<F>& found, const char* name)
{
    F f = found.load(std::memory_order_acquire);
    if (f)
        return f;
    f = reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
    if (!f)
        missingCall(name);
    found.store(f, std::memory_order_release);
    return f;
}

// Found when the program loads, not at the first open (which may come in a
// child between fork and exec), and a program without them stops at once.
__attribute__((constructor)) void findLibraryCalls()
{
    libraryCall(nextFopen, "fopen");
    libraryCall(nextFopen64, "fopen64");
    libraryCall(nextFreopen, "freopen");
    libraryCall(nextFreopen64, "freopen64");
}

// A stream opened by the C library's own call, unless its file is one the
// connection keeps.
template <typename Fn, typename... Rest>
FILE* guardedStream(std::atomic<Fn>& next, const char* name, const char* path, Rest... rest)
{
    const Fn call = libraryCall(next, name);
    if (owned(AT_FDCWD, path)) {
        errno = EACCES;
        return nullptr;
    }
    return call(path, rest...);
}

} // namespace

int claimDatabaseFile(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1String("file:")))
        return -1;
    // A link to the file: the connection keeps its companions beside the
    // file the link leads to, under that file's name.
    const QString real = QFileInfo(path).canonicalFilePath();
    const QByteArray encoded = QFile::encodeName(real.isEmpty() ? path : real);
    const int slash = encoded.lastIndexOf('/');
    if (slash < 0 || slash + 1 == encoded.size())
        return -1;
    const QByteArray folder = slash == 0 ? QByteArray("/") : encoded.left(slash);
    const QByteArray name = encoded.mid(slash + 1);
    if (name.size() > NAME_MAX)
        return -1;
    const int fd = rawOpenAt(AT_FDCWD, folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        rawClose(fd);
        return -1;
    }
    std::lock_guard<std::mutex> lock(writers);
    // The same file by another spelling of its folder: the same claim.
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = claimTable[i];
        if (s.count > 0 && s.folderDev.load() == std::uint64_t(st.st_dev) &&
            s.folderIno.load() == std::uint64_t(st.st_ino) &&
            companionNamed(s, name.constData(), std::size_t(name.size())) == 0) {
            ++s.count;
            rawClose(fd);
            lookAtCompanions(s, s.folderFd.load(), name.constData());
            return i;
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = claimTable[i];
        if (s.count != 0)
            continue;
        // Free, so odd: no reader looks at what is written now.
        s.folderDev.store(std::uint64_t(st.st_dev), std::memory_order_relaxed);
        s.folderIno.store(std::uint64_t(st.st_ino), std::memory_order_relaxed);
        s.folderFd.store(fd, std::memory_order_relaxed);
        std::uint64_t words[kNameWords] = {};
        std::memcpy(words, name.constData(), std::size_t(name.size()));
        for (std::size_t w = 0; w < kNameWords; ++w)
            s.name[w].store(words[w], std::memory_order_relaxed);
        s.nameLength.store(std::uint32_t(name.size()), std::memory_order_relaxed);
        lookAtCompanions(s, fd, name.constData());
        s.count = 1;
        s.gen.store(s.gen.load(std::memory_order_relaxed) + 1, std::memory_order_release);
        liveClaims.fetch_add(1, std::memory_order_release);
        return i;
    }
    rawClose(fd);
    return -1;
}

void releaseDatabaseFile(int claim)
{
    if (claim < 0 || claim >= kSlots)
        return;
    std::lock_guard<std::mutex> lock(writers);
    Slot& s = claimTable[claim];
    if (s.count <= 0 || --s.count > 0)
        return;
    // Odd first: a reader of the slot from now on reads it again or skips it.
    s.gen.store(s.gen.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    liveClaims.fetch_sub(1, std::memory_order_release);
    rawClose(s.folderFd.exchange(-1, std::memory_order_relaxed));
    s.nameLength.store(0, std::memory_order_relaxed);
}

bool isOwnedFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    return owned(AT_FDCWD, QFile::encodeName(path).constData());
}

QString ownedFileWriteRefusal()
{
    return QStringLiteral("这是本程序正在使用的数据库文件，不能保存到这个文件，请另选文件名。");
}

int openOwnedFile(const char* path, int flags, int mode)
{
    const int fd = rawOpenAt(AT_FDCWD, path, flags, mode_t(mode));
    if (fd >= 0 && liveClaims.load(std::memory_order_acquire) > 0) {
        const int saved = errno;
        noteOpened(fd, path);
        errno = saved;
    }
    return fd;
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
    return rt::guardedStream(rt::nextFopen, "fopen", path, how);
}

FILE* fopen64(const char* path, const char* how)
{
    return rt::guardedStream(rt::nextFopen64, "fopen64", path, how);
}

FILE* freopen(const char* path, const char* how, FILE* stream)
{
    return rt::guardedStream(rt::nextFreopen, "freopen", path, how, stream);
}

FILE* freopen64(const char* path, const char* how, FILE* stream)
{
    return rt::guardedStream(rt::nextFreopen64, "freopen64", path, how, stream);
}

} // extern "C"
