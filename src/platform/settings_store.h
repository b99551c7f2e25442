#pragma once

#include <QString>

#include <functional>
#include <optional>

// Text values in sections. Sections are paths such as "Krel" or "Score\Oggi" ('\' and '/' both
// separate levels); their names and the keys match without regard to case. Deleting a section
// deletes everything below it.
class SettingsValues {
public:
    virtual ~SettingsValues() = default;
    virtual QString read(const QString& section, const QString& key,
                         const QString& defaultValue) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;
    virtual void deleteKey(const QString& section, const QString& key) = 0;
    virtual void deleteSection(const QString& section) = 0;
};

// Why the settings could not be stored.
struct SettingsFailure {
    enum class Reason {
        NoSpace,        // the disk (or the user's quota) is full
        NotWritable,    // the folder or the file may not be written, or the folder cannot be made
        NotRegularFile, // the settings path is a pipe, a device, a folder...
        Busy,           // another copy of the game held the file too long
        TooLarge,       // the file grew beyond what the system lets this process write
        Other,          // any other system error; `detail` says which
    };
    Reason reason = Reason::Other;
    QString folder; // where the settings file lives
    QString detail; // the system's own words, for Reason::Other
};

// The per-user settings of the game. Reads see the values as last read from or stored in the
// file. Every change is stored whole or not at all: a failed change leaves the file, and what
// reads return, exactly as before, and says why.
class SettingsStore {
public:
    using Edit = std::function<void(SettingsValues&)>;

    virtual ~SettingsStore() = default;
    virtual QString read(const QString& section, const QString& key,
                         const QString& defaultValue) const = 0;
    // Runs `edit` on the values as they are stored now (re-read under the file's lock, so a
    // second copy of the game changes the first copy's result), then stores the result as one
    // replacement of the file. An edit that changes nothing writes nothing. When the change
    // fails, `edit` has still run once, on a copy, so its caller knows what would have been
    // stored.
    virtual std::optional<SettingsFailure> change(const Edit& edit) = 0;
    // Set when the stored settings could not be used at all: the game runs on defaults.
    virtual std::optional<SettingsFailure> openFailure() const { return std::nullopt; }
};

// One value, as one change.
std::optional<SettingsFailure> storeValue(SettingsStore& store, const QString& section,
                                          const QString& key, const QString& value);

// Splits "Score\Oggi" or "Score/Oggi" into its levels.
QStringList sectionPath(const QString& section);
