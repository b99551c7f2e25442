/*
 * Routes replacing a file through FileCalls, a thin layer over POSIX calls that returns their
 * results with errno set. writeFully keeps writing until every byte is taken. replaceFile creates
 * a uniquely named temporary file beside the target, writes it fully, fsyncs it, closes it and
 * renames it over the target, then fsyncs the folder.
 */
#include "file_replace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int FileCalls::create(const QByteArray& path, int mode) {
    // O_EXCL makes an existing name fail with EEXIST, which replaceFile's retry loop depends on.
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

long FileCalls::write(int fd, const char* data, std::size_t size) {
    return long(::write(fd, data, size));
}

int FileCalls::flush(int fd) {
    return ::fsync(fd);
}

int FileCalls::close(int fd) {
    return ::close(fd);
}

int FileCalls::rename(const QByteArray& from, const QByteArray& to) {
    return ::rename(from.constData(), to.constData());
}

int FileCalls::remove(const QByteArray& path) {
    return ::unlink(path.constData());
}

FileCalls& systemFileCalls() {
    static FileCalls calls;
    return calls;
}

int writeFully(int fd, QByteArrayView data, FileCalls& calls) {
    const char* p = data.data();
    std::size_t left = std::size_t(data.size());
    // EINTR retries without advancing; a partial write moves on, e.g. 10 bytes taken 4 then 6; a
    // write of zero bytes ends with EIO so the loop cannot spin.
    while (left > 0) {
        const long n = calls.write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? EIO : errno;
        p += n;
        left -= std::size_t(n);
    }
    return 0;
}

namespace {

// The folder's entry for the new name reaches the disk too; a failure here loses nothing
// already renamed, so it is not reported.
void flushFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

int replaceFile(const QString& path, const QByteArray& data, int mode, FileCalls& calls) {
    const QByteArray target = QFile::encodeName(path);
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    QByteArray temporary;
    int fd = -1;
    // Up to 16 random base-36 names are tried; any error other than EEXIST returns at once, and 16
    // collisions return EEXIST.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder + '/' + QFile::encodeName(info.fileName()) + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = calls.create(temporary, mode < 0 ? 0666 : mode);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    // create() applied the umask; a replacement keeps the old file's permissions exactly.
    if (mode >= 0)
        ::fchmod(fd, mode_t(mode));
    int error = writeFully(fd, data, calls);
    if (error == 0 && calls.flush(fd) != 0)
        error = errno;
    // Close is attempted even after a failed write or flush so the descriptor is released; its
    // error counts only if nothing failed before.
    if (calls.close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && calls.rename(temporary, target) != 0)
        error = errno;
    // Any failure, a failed rename included, removes the temporary file and leaves the target as
    // it was.
    if (error != 0) {
        calls.remove(temporary);
        return error;
    }
    flushFolder(folder);
    return 0;
}
