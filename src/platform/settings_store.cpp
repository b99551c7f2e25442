#include "settings_store.h"

#include <QStringList>

QStringList sectionPath(const QString& section) {
    QString s = section;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

std::optional<SettingsFailure> storeValue(SettingsStore& store, const QString& section,
                                          const QString& key, const QString& value) {
    return store.change([&](SettingsValues& values) { values.write(section, key, value); });
}
