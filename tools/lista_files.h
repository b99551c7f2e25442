#pragma once

#include <QByteArray>
#include <QString>

// Reading and writing list files without ever leaving a partial file behind.
namespace lista {

struct FileBytes {
    QByteArray bytes;
    QString error; // an Italian message naming the file; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Reads the whole file, refusing anything bigger than the game accepts (also when the size is
// not known in advance, as for pipes and devices).
FileBytes readListFile(const QString& path);

// Writes to a temporary file beside the target and renames it over the target only when
// everything was written. Returns an Italian message on failure, empty on success.
QString writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace lista
