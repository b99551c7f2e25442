#pragma once

#include "core/question_list.h"

#include <QByteArray>
#include <QString>

// Reading and writing list files without ever leaving a partial file behind.
namespace lista {

struct FileBytes {
    QByteArray bytes;
    QString error; // an Italian message naming the file; empty on success
    bool ok() const { return error.isEmpty(); }
};

// A plain text may be bigger than the list it becomes: UTF-8 takes up to three bytes for a
// character that Windows-1252 writes in one. The written list is then held to maxListBytes.
inline constexpr qsizetype maxTextBytes = 3 * maxListBytes + 3;

// Reads the whole file, refusing anything bigger than `limit` (also when the size is not known
// in advance, as for pipes and devices).
FileBytes readListFile(const QString& path, qsizetype limit = maxListBytes);

// Writes to a temporary file beside the target and renames it over the target only when
// everything was written. Returns an Italian message on failure, empty on success.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace lista
