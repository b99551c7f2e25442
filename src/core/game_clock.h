#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QTime>

// Seconds from start to now on a 24-hour dial: a game past midnight still counts forward.
int elapsedSeconds(QTime start, QTime now);

// "hh<sep>mm<sep>ss", the way the game clock shows the time played.
QString clockText(int seconds, QChar separator);

// The separator between hours and minutes in the locale's time format (":" when none).
QChar timeSeparator(const QLocale& locale);
