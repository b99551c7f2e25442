/*
 * Reads the settings file once when built and answers every read from that in-memory document.
 * Each change takes the lock beside the file, re-reads the file it replaces, runs the edit on a
 * fresh document and writes the whole file back only when the edit changed something. The new
 * document then serves reads. Errors from reading, locking or writing become SettingsFailure
 * reasons that name the settings folder.
 */
#include "ini_settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

QString defaultSettingsPath() {
#ifdef Q_OS_MACOS
    // Qt's settings on macOS look here rather than in the platform's standard folder.
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    // An absolute XDG_CONFIG_HOME is used as it is, an empty one falls back to "~/.config", and a
    // relative one is taken below home: "cfg" gives home + "/cfg".
    const QString base = xdg.startsWith('/') ? QFile::decodeName(xdg)
                         : xdg.isEmpty()     ? QDir::homePath() + QStringLiteral("/.config")
                                             : QDir::homePath() + u'/' + QFile::decodeName(xdg);
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return base + QStringLiteral("/Krel1.0/Krel1.0.ini");
}

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultSettingsPath()) {}

IniSettingsStore::IniSettingsStore(const QString& path, FileCalls& calls)
    : path_(path), calls_(calls) {
    // A failed read is only recorded here and document_ stays default-constructed; a later change
    // may still succeed and clear the failure.
    const RegularFileRead file = readRegularFile(path_);
    if (file.notRegular)
        openFailure_ = failure(SettingsFailure::Reason::NotRegularFile);
    else if (file.error != 0)
        openFailure_ = failure(file.error);
    else
        document_ = IniDocument(file.bytes);
}

QString IniSettingsStore::read(const QString& section, const QString& key,
                               const QString& defaultValue) const {
    return document_.read(section, key, defaultValue);
}

SettingsFailure IniSettingsStore::failure(SettingsFailure::Reason reason) const {
    // The failure names the folder in native separators, not the file, and carries no detail text.
    return SettingsFailure{reason, QDir::toNativeSeparators(QFileInfo(path_).absolutePath()), {}};
}

SettingsFailure IniSettingsStore::failure(int error) const {
    using Reason = SettingsFailure::Reason;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return failure(Reason::NoSpace);
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOTDIR:
    // A missing file or folder part counts as not writable, since the file cannot be created
    // there.
    case ENOENT:
        return failure(Reason::NotWritable);
    case EFBIG:
        return failure(Reason::TooLarge);
    default: {
        // Any errno not listed keeps its system text as the detail.
        SettingsFailure f = failure(Reason::Other);
        f.detail = QString::fromLocal8Bit(std::strerror(error));
        return f;
    }
    }
}

// New files that a copy killed while writing left beside the settings: with the lock held, no
// writer is using them.
void IniSettingsStore::removeLeftovers(const QString& target) const {
    const QFileInfo info(target);
    QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList({info.fileName() + QStringLiteral(".*.tmp")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        folder.remove(name);
}

std::optional<SettingsFailure> IniSettingsStore::change(const Edit& edit) {
    bool edited = false;
    const auto failure = replaceWithEdit(edit, edited);
    // The edit has not run when the failure came before the lock or the read, so it runs once on a
    // copy of the current document and what it writes is dropped.
    if (failure && !edited) {
        IniDocument scratch = document_;
        edit(scratch);
    }
    return failure;
}

std::optional<SettingsFailure> IniSettingsStore::replaceWithEdit(const Edit& edit, bool& edited) {
    using Reason = SettingsFailure::Reason;
    // Only a file that is not regular blocks every change; other open errors are tried again,
    // because the file is read afresh below.
    if (openFailure_ && openFailure_->reason == Reason::NotRegularFile)
        return openFailure_;
    const QFileInfo info(path_);
    // The folder must exist before the lock file can be made in it.
    if (!QDir().mkpath(info.absolutePath()))
        return failure(Reason::NotWritable);
    // A symbolic link stays one: the file it points to is replaced.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path_;
    // The lock stays beside path_, not beside the link's target.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMs)) {
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            return failure(Reason::Busy);
        case QLockFile::PermissionError:
            return failure(Reason::NotWritable);
        default:
            // If errno is 0, EIO stands in so the failure still reports an error.
            return failure(errno != 0 ? errno : EIO);
        }
    }
    removeLeftovers(target);
    // Reading again under the lock keeps changes another copy of the game wrote since this store
    // was built.
    const RegularFileRead current = readRegularFile(target);
    if (current.notRegular)
        return failure(Reason::NotRegularFile);
    if (current.error != 0)
        return failure(current.error);
    IniDocument document(current.bytes);
    edit(document);
    edited = true;
    // An edit that changed nothing leaves the file untouched.
    if (document.changed()) {
        if (const int error = replaceFile(target, document.serialize(),
                                          current.exists ? int(current.mode) : -1, calls_)) {
            // On a failed write, reads go back to what is on disk, not to the edited document.
            document_ = IniDocument(current.bytes);
            return failure(error);
        }
    }
    document_ = std::move(document);
    openFailure_.reset();
    return std::nullopt;
}
