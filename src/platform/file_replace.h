#pragma once

#include "platform/regular_file.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

// The system calls that replacing a file goes through. Tests put failures and pauses between
// them; the game uses SystemFileCalls. Each returns what the system call returns, with errno set.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    // A new file, created exclusively, for writing.
    virtual int create(const QByteArray& path, int mode);
    virtual long write(int fd, const char* data, std::size_t size);
    // Data and metadata on the disk.
    virtual int flush(int fd);
    virtual int close(int fd);
    virtual int rename(const QByteArray& from, const QByteArray& to);
    virtual int remove(const QByteArray& path);
};

FileCalls& systemFileCalls();

// Writes all of `data` to `fd`, going on after interrupted and partial writes. Returns 0, or the
// errno of the write that failed (EIO for one that took nothing and gave no reason).
int writeFully(int fd, QByteArrayView data, FileCalls& calls = systemFileCalls());

// Replaces the file at `path` with `data`: a new file beside it is written in full, flushed to
// the disk, then renamed over the old one, so a reader only ever sees the old file or the new
// one, whole. Every step is checked; on failure the old file is left untouched and the new one
// removed. Returns 0, or the errno of the step that failed. `mode` is given to the new file;
// below 0, it gets the permissions of any new file.
int replaceFile(const QString& path, const QByteArray& data, int mode,
                FileCalls& calls = systemFileCalls());
