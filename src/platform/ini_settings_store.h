#pragma once

#include "platform/file_replace.h"
#include "platform/ini_document.h"
#include "platform/settings_store.h"

// The settings of the game in an INI file (Linux and macOS): "Krel1.0/Krel1.0.ini" in the
// user's configuration folder. It is the file's only writer: every change re-reads the file
// under its lock ("Krel1.0.ini.lock", the lock Qt's own settings classes take too, so a stale
// one left by a killed copy is taken over), applies the edit and replaces the file whole.
// A file that is not a regular file is never opened for reading, nor written over.
class IniSettingsStore final : public SettingsStore {
public:
    IniSettingsStore();
    explicit IniSettingsStore(const QString& path, FileCalls& calls = systemFileCalls());

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    std::optional<SettingsFailure> change(const Edit& edit) override;
    std::optional<SettingsFailure> openFailure() const override { return openFailure_; }

    QString fileName() const { return path_; }
    // How long a change waits for another copy of the game to finish its own.
    int lockWaitMs = 10000;

private:
    SettingsFailure failure(int error) const;
    SettingsFailure failure(SettingsFailure::Reason reason) const;
    void removeLeftovers(const QString& target) const;
    std::optional<SettingsFailure> replaceWithEdit(const Edit& edit, bool& edited);

    QString path_;
    FileCalls& calls_;
    IniDocument document_;
    std::optional<SettingsFailure> openFailure_;
};

// Where the game keeps its settings file on Linux and macOS.
QString defaultSettingsPath();
