#include "rule_fakes.h"

QString MemorySettings::path(const QString& section, const QString& key) {
    return (sectionPath(section).join(QLatin1Char('/')) + QLatin1Char('/') + key).toLower();
}

QString MemorySettings::read(const QString& section, const QString& key,
                             const QString& defaultValue) const {
    return values_.value(path(section, key), defaultValue);
}

std::optional<SettingsFailure> MemorySettings::change(const Edit& edit) {
    ++changes;
    const auto before = values_;
    const qsizetype written = writes.size();
    edit(*this);
    if (failure) {
        values_ = before;
        writes.resize(written);
    }
    return failure;
}

void MemorySettings::write(const QString& section, const QString& key, const QString& value) {
    values_[path(section, key)] = value;
    writes << sectionPath(section).join(QLatin1Char('/')) + QLatin1Char('/') + key +
                  QLatin1Char('=') + value;
}

void MemorySettings::deleteKey(const QString& section, const QString& key) {
    values_.remove(path(section, key));
}

void MemorySettings::deleteSection(const QString& section) {
    const QString prefix = sectionPath(section).join(QLatin1Char('/')).toLower() + QLatin1Char('/');
    for (auto it = values_.begin(); it != values_.end();)
        it = it.key().startsWith(prefix) ? values_.erase(it) : std::next(it);
}

bool MemorySettings::has(const QString& section, const QString& key) const {
    return values_.contains(path(section, key));
}

double ScriptedRandom::uniform() {
    ++draws;
    if (!values.empty()) {
        const double v = values.front();
        values.pop_front();
        return v;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}
