#include "platform.h"

#include <QDir>

#include <algorithm>
#include <cmath>

QString Platform::gamePath(const QString& name) const {
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return QDir(gameFolder).filePath(relative);
}

// A pace of 0 runs every timer as fast as the event loop turns (long soak runs).
int Platform::interval(int milliseconds) const {
    if (pace <= 0)
        return 0;
    return std::max(1, static_cast<int>(std::lround(milliseconds * pace)));
}
