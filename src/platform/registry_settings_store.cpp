#include "registry_settings_store.h"

#include <QSettings>
#include <QStringList>

namespace {
QString findIgnoringCase(const QStringList& existing, const QString& name) {
    for (const QString& e : existing)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}
} // namespace

// The values as Qt's settings class holds them; existing spellings win over the ones asked for,
// so "Score\genera" finds "Score\Genera".
class RegistrySettingsStore::Values final : public SettingsValues {
public:
    explicit Values(QSettings& settings) : settings_(settings) {}

    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override {
        const QString path = resolveKey(resolveSection(section), key);
        if (!settings_.contains(path))
            return defaultValue;
        const QVariant v = settings_.value(path);
        if (v.typeId() == QMetaType::QStringList)
            return v.toStringList().join(QStringLiteral(", "));
        return v.toString();
    }
    void write(const QString& section, const QString& key, const QString& value) override {
        settings_.setValue(resolveKey(resolveSection(section), key), value);
    }
    void deleteKey(const QString& section, const QString& key) override {
        settings_.remove(resolveKey(resolveSection(section), key));
    }
    void deleteSection(const QString& section) override {
        const QString group = resolveSection(section);
        if (!group.isEmpty())
            settings_.remove(group);
    }

private:
    QString resolveSection(const QString& section) const {
        QStringList resolved;
        for (const QString& part : sectionPath(section)) {
            settings_.beginGroup(resolved.join(QLatin1Char('/')));
            const QStringList groups = settings_.childGroups();
            settings_.endGroup();
            resolved << findIgnoringCase(groups, part);
        }
        return resolved.join(QLatin1Char('/'));
    }
    QString resolveKey(const QString& group, const QString& key) const {
        settings_.beginGroup(group);
        const QStringList keys = settings_.childKeys();
        settings_.endGroup();
        return group + QLatin1Char('/') + findIgnoringCase(keys, key);
    }

    QSettings& settings_;
};

RegistrySettingsStore::RegistrySettingsStore()
    : RegistrySettingsStore(std::make_unique<QSettings>(
          QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Krel1.0"),
          QSettings::NativeFormat)) {}

RegistrySettingsStore::RegistrySettingsStore(std::unique_ptr<QSettings> settings)
    : settings_(std::move(settings)), values_(std::make_unique<Values>(*settings_)) {}

RegistrySettingsStore::~RegistrySettingsStore() = default;

QString RegistrySettingsStore::read(const QString& section, const QString& key,
                                    const QString& defaultValue) const {
    return values_->read(section, key, defaultValue);
}

std::optional<SettingsFailure> RegistrySettingsStore::change(const Edit& edit) {
    edit(*values_);
    settings_->sync();
    if (settings_->status() == QSettings::NoError)
        return std::nullopt;
    return SettingsFailure{SettingsFailure::Reason::NotWritable, settings_->fileName(), {}};
}
