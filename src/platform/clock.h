#pragma once

#include <QDate>
#include <QTime>

// Time of day and date, so that tests can set the hour the game believes in.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QTime timeOfDay() const = 0;
    virtual QDate today() const = 0;
    int secondsSinceMidnight() const { return timeOfDay().msecsSinceStartOfDay() / 1000; }
};

class SystemClock final : public Clock {
public:
    QTime timeOfDay() const override { return QTime::currentTime(); }
    QDate today() const override { return QDate::currentDate(); }
};
