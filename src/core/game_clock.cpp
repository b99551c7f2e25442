#include "game_clock.h"

namespace {
constexpr int secondsPerDay = 24 * 60 * 60;
}

int elapsedSeconds(QTime start, QTime now) {
    const int s = (now.hour() - start.hour()) * 3600 + (now.minute() - start.minute()) * 60 +
                  (now.second() - start.second());
    return ((s % secondsPerDay) + secondsPerDay) % secondsPerDay;
}

QString clockText(int seconds, QChar separator) {
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(seconds / 3600) + separator + two(seconds / 60 % 60) + separator + two(seconds % 60);
}

QChar timeSeparator(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    for (qsizetype i = 0; i + 1 < format.size(); ++i) {
        const QChar c = format[i];
        if ((c == QLatin1Char('h') || c == QLatin1Char('H')) && format[i + 1] != c &&
            !format[i + 1].isLetter())
            return format[i + 1];
    }
    return QLatin1Char(':');
}
