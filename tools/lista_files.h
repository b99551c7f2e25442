#pragma once

#include "core/question_list.h"

#include <QByteArray>
#include <QString>

// Reading and writing list files without ever leaving a partial file behind.
namespace lista {

struct FileBytes {
    QByteArray bytes;
    QString error; // a message naming the file, in the current language; empty on success
    bool ok() const { return error.isEmpty(); }
};

// A plain text may be bigger than the list it becomes: UTF-8 takes up to three bytes for a
// character that Windows-1252 writes in one. The written list is then held to maxListBytes.
inline constexpr qsizetype maxTextBytes = 3 * maxListBytes + 3;

// Reads the whole file, refusing anything bigger than `limit` (also when the size is not known
// in advance, as for pipes and devices).
FileBytes readListFile(const QString& path, qsizetype limit = maxListBytes);

// Writes a command's output. A regular file, or a path with nothing there yet, is replaced whole:
// a temporary file beside it is written, synced and renamed over it only when all of it was
// written. Anything else that exists (a device, a FIFO) is written in place, as a shell
// redirection would, since renaming over it would replace it; a FIFO waits for its reader. A
// folder is refused. Returns a message in the current language on failure, empty on success.
QString writeOutputFile(const QString& path, const QByteArray& bytes);

} // namespace lista
