#include "settings_store.h"

#include <QSettings>
#include <QStringList>

QStringList sectionPath(const QString& section) {
    QString s = section;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

namespace {
QString findIgnoringCase(const QStringList& existing, const QString& name) {
    for (const QString& e : existing)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}
} // namespace

QtSettingsStore::QtSettingsStore()
#ifdef Q_OS_WIN
    : settings_(std::make_unique<QSettings>(
          QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Krel1.0"),
          QSettings::NativeFormat))
#else
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Krel1.0"), QStringLiteral("Krel1.0")))
#endif
{
}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::fileName() const {
    return settings_->fileName();
}

// Existing groups win over the spelling asked for, so "Score\genera" finds "Score\Genera".
QString QtSettingsStore::resolveSection(const QString& section) const {
    QStringList resolved;
    for (const QString& part : sectionPath(section)) {
        settings_->beginGroup(resolved.join(QLatin1Char('/')));
        const QStringList groups = settings_->childGroups();
        settings_->endGroup();
        resolved << findIgnoringCase(groups, part);
    }
    return resolved.join(QLatin1Char('/'));
}

QString QtSettingsStore::resolveKey(const QString& group, const QString& key) const {
    settings_->beginGroup(group);
    const QStringList keys = settings_->childKeys();
    settings_->endGroup();
    return group + QLatin1Char('/') + findIgnoringCase(keys, key);
}

QString QtSettingsStore::read(const QString& section, const QString& key,
                              const QString& defaultValue) const {
    const QString path = resolveKey(resolveSection(section), key);
    if (!settings_->contains(path))
        return defaultValue;
    const QVariant v = settings_->value(path);
    // A hand-edited INI value with commas comes back as a list; the store only knows text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void QtSettingsStore::write(const QString& section, const QString& key, const QString& value) {
    settings_->setValue(resolveKey(resolveSection(section), key), value);
    settings_->sync();
}

void QtSettingsStore::deleteKey(const QString& section, const QString& key) {
    settings_->remove(resolveKey(resolveSection(section), key));
    settings_->sync();
}

void QtSettingsStore::deleteSection(const QString& section) {
    const QString group = resolveSection(section);
    if (group.isEmpty())
        return;
    settings_->remove(group);
    settings_->sync();
}
