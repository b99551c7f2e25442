/*
 * Reads the number a caption starts with and upper-cases a text's first character, both working on
 * the QString's UTF-16 code units.
 */
#include "text_number.h"

#include <limits>

int leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    // Only one sign is taken, after any leading spaces; a sign with no digits after it gives 0.
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // The value is kept in 64 bits, so it is clamped as soon as it passes the int range:
        // "-99999999999" gives the int minimum.
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

QString upperFirst(const QString& text) {
    if (text.isEmpty())
        return text;
    // A leading surrogate pair is upper-cased as one character.
    const qsizetype n = text[0].isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(n).toUpper() + text.mid(n);
}
