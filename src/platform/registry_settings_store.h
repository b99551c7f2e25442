#pragma once

#include "platform/settings_store.h"

#include <memory>

class QSettings;

// The settings of the game on Windows: the registry key where earlier installations kept their
// scores, HKEY_CURRENT_USER\Software\VB and VBA Program Settings\Krel1.0. A change is written
// with one sync of Qt's registry writer, which sets each value on its own.
class RegistrySettingsStore final : public SettingsStore {
public:
    RegistrySettingsStore();
    // For tests: any location Qt's native settings accept.
    explicit RegistrySettingsStore(std::unique_ptr<QSettings> settings);
    ~RegistrySettingsStore() override;

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    std::optional<SettingsFailure> change(const Edit& edit) override;

private:
    class Values;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<Values> values_;
};
