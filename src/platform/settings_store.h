#pragma once

#include <QString>

#include <memory>

class QSettings;

// Per-user settings of the game. Sections are paths such as "Krel" or "Score\Oggi"
// ('\' and '/' both separate levels); their names match without regard to case.
// Every value is text. Deleting a section deletes everything below it.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual QString read(const QString& section, const QString& key,
                         const QString& defaultValue) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;
    virtual void deleteKey(const QString& section, const QString& key) = 0;
    virtual void deleteSection(const QString& section) = 0;
};

// The store of the real game: an INI file "Krel1.0/Krel1.0.ini" in the user's configuration
// folder (the registry on Windows, where earlier installations kept their scores).
// Each change is flushed at once, so ending the process at any moment loses nothing.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    // For tests and tools: an INI file at an explicit path.
    explicit QtSettingsStore(const QString& iniPath);
    ~QtSettingsStore() override;

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    void write(const QString& section, const QString& key, const QString& value) override;
    void deleteKey(const QString& section, const QString& key) override;
    void deleteSection(const QString& section) override;

    QString fileName() const;

private:
    QString resolveSection(const QString& section) const;
    QString resolveKey(const QString& group, const QString& key) const;

    std::unique_ptr<QSettings> settings_;
};

// Splits "Score\Oggi" or "Score/Oggi" into its levels.
QStringList sectionPath(const QString& section);
