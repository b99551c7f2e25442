#pragma once

#include <QByteArray>
#include <QString>

// A file read only when it is a regular file, checked without ever blocking: the open does not
// wait for the writer of a FIFO, and a FIFO, a device, a socket or a folder is never read.
struct RegularFileRead {
    int error = 0;           // errno of a failed open or read; an absent file is no error
    bool notRegular = false; // it exists and is not a regular file
    bool exists = false;
    bool tooLarge = false; // bigger than the limit asked for; nothing is read
    int mode = 0;          // permission bits of the file
    QByteArray bytes;
};
RegularFileRead readRegularFile(const QString& path, qint64 limit = -1);
