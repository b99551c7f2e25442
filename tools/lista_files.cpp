#include "lista_files.h"

#include "lista_tr.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include "platform/file_replace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lista {

namespace {

QString tooLarge(const QString& path, qsizetype limit) {
    const QString mib = QString::number(limit / (1024 * 1024));
    if (limit == maxListBytes)
        return KrelLista::tr("il file «%1» è troppo grande: il gioco accetta liste fino a %2 MiB")
            .arg(path, mib);
    return KrelLista::tr("il file «%1» è troppo grande (più di %2 MiB)").arg(path, mib);
}

QString cannotWrite(const QString& path, const QString& why) {
    return KrelLista::tr("impossibile scrivere «%1» (%2)").arg(path, why);
}

QString writeAtomically(const QString& path, const QByteArray& bytes) {
    // Unbuffered, so that every failing write shows here: Qt 6.4's commit() renames the temporary
    // file even when flushing its buffer failed, leaving a cut list in place of the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotWrite(path, file.errorString());
    for (qsizetype done = 0; done < bytes.size();) {
        // After a short write the next one fails and says why (a full disk, a size limit).
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString why = file.errorString();
            file.cancelWriting();
            return cannotWrite(path, why);
        }
        done += written;
    }
#ifdef Q_OS_UNIX
    // commit() syncs too, but ignores a failure: what did not reach the disk must not replace the
    // old file.
    if (::fsync(file.handle()) != 0) {
        const QString why = qt_error_string(errno);
        file.cancelWriting();
        return cannotWrite(path, why);
    }
#endif
    if (!file.commit())
        return cannotWrite(path, file.errorString());
    return {};
}

#ifdef Q_OS_UNIX
// A device or a FIFO is written into, never replaced: a temporary renamed over /dev/null would
// turn it into a plain file for the whole system. Opening a FIFO waits for a reader.
QString writeInPlace(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(native.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return cannotWrite(path, qt_error_string(errno));
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // Became a plain file since it was looked at: replace it whole like any other.
        ::close(fd);
        return writeAtomically(path, bytes);
    }
    int error = writeFully(fd, bytes);
    // Linux closes the descriptor even when close() is interrupted: no retry.
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    return error == 0 ? QString() : cannotWrite(path, qt_error_string(error));
}
#endif

} // namespace

FileBytes readListFile(const QString& path, qsizetype limit) {
    FileBytes result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.error = KrelLista::tr("il file «%1» non esiste").arg(path);
        return result;
    }
    if (info.isDir()) {
        result.error = KrelLista::tr("«%1» è una cartella, non un file").arg(path);
        return result;
    }
    if (info.isFile() && info.size() > limit) {
        result.error = tooLarge(path, limit);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = KrelLista::tr("impossibile leggere «%1» (%2)").arg(path, file.errorString());
        return result;
    }
    if (info.isFile())
        result.bytes.reserve(info.size());
    // Read in pieces: the size of pipes and devices is unknown until their end.
    constexpr qint64 piece = 1 << 20;
    for (;;) {
        const qint64 room = limit + 1 - result.bytes.size();
        const QByteArray chunk = file.read(qMin(piece, room));
        if (file.error() != QFileDevice::NoError) {
            result.bytes.clear();
            result.error =
                KrelLista::tr("impossibile leggere «%1» (%2)").arg(path, file.errorString());
            return result;
        }
        if (chunk.isEmpty())
            break;
        result.bytes += chunk;
        if (result.bytes.size() > limit) {
            result.bytes.clear();
            result.error = tooLarge(path, limit);
            return result;
        }
    }
    return result;
}

QString writeOutputFile(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isDir())
        return KrelLista::tr("impossibile scrivere «%1»: è una cartella").arg(path);
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return writeInPlace(path, bytes);
#endif
    return writeAtomically(path, bytes);
}

} // namespace lista
