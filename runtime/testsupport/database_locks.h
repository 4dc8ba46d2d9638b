#pragma once
// The record locks this process holds on a file, as the kernel lists them
// in /proc/locks ("1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128").
// A connection to an embedded database holds some on its -shm file for as
// long as it is open; a descriptor on the file closed anywhere else in the
// process drops them all.
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

inline int locksHeldOn(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QString pid = QString::number(::getpid());
    const QString inode = QStringLiteral(":%1").arg(qulonglong(st.st_ino));
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList f = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A waiting lock is listed with "->" after the number.
        if (f.size() >= 6 && f.value(1) == QLatin1String("POSIX") && f.value(4) == pid && f.value(5).endsWith(inode))
            ++held;
    }
    return held;
}

} // namespace testsupport
