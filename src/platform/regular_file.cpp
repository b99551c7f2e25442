#include "regular_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_WIN
// Windows has no FIFOs among files: a regular file is all a path can open here.
RegularFileRead readRegularFile(const QString& path, qint64 limit) {
    RegularFileRead result;
    const QFileInfo info(path);
    if (!info.exists())
        return result;
    if (!info.isFile()) {
        result.notRegular = true;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = EACCES;
        return result;
    }
    result.exists = true;
    if (limit >= 0 && file.size() > limit) {
        result.tooLarge = true;
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = EIO;
        result.bytes.clear();
    }
    return result;
}
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFileRead readRegularFile(const QString& path, qint64 limit) {
    RegularFileRead result;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            result.error = errno;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        result.notRegular = true;
    } else if (limit >= 0 && st.st_size > limit) {
        result.exists = true;
        result.tooLarge = true;
    } else {
        result.exists = true;
        result.mode = int(st.st_mode & 07777);
        result.bytes.reserve(qsizetype(st.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                result.bytes.append(buffer, n);
                if (limit >= 0 && result.bytes.size() > limit) {
                    result.tooLarge = true;
                    result.bytes.clear();
                    break;
                }
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                result.error = errno;
                result.bytes.clear();
                break;
            }
        }
    }
    ::close(fd);
    return result;
}
#endif
