#pragma once

#include "platform/clock.h"
#include "platform/random_source.h"
#include "platform/settings_store.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <random>

// Settings in memory; section names match without regard to case, like the real store. A change
// edits the values themselves; with `failure` set it fails and leaves them as they were.
class MemorySettings final : public SettingsStore, public SettingsValues {
public:
    QString read(const QString& section, const QString& key,
                 const QString& defaultValue) const override;
    std::optional<SettingsFailure> change(const Edit& edit) override;
    std::optional<SettingsFailure> openFailure() const override { return failureAtOpen; }
    void write(const QString& section, const QString& key, const QString& value) override;
    void deleteKey(const QString& section, const QString& key) override;
    void deleteSection(const QString& section) override;

    bool has(const QString& section, const QString& key) const;
    // Every write in order, as "section/key=value".
    QStringList writes;
    // Changes asked for, failed ones included.
    int changes = 0;
    std::optional<SettingsFailure> failure;
    std::optional<SettingsFailure> failureAtOpen;

private:
    static QString path(const QString& section, const QString& key);
    QMap<QString, QString> values_; // lower-cased "section/key" -> value
};

class FakeClock final : public Clock {
public:
    QTime timeOfDay() const override { return time; }
    QDate today() const override { return date; }
    QTime time{10, 0, 0};
    QDate date{2026, 12, 12};
};

// Scripted numbers first, then a seeded generator; counts reseeds.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(unsigned seed = 1) : engine_(seed) {}
    void reseed() override { ++reseeds; }
    double uniform() override;
    std::deque<double> values;
    int reseeds = 0;
    int draws = 0;

private:
    std::mt19937_64 engine_;
};
