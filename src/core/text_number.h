#pragma once

#include <QString>

// The longest leading decimal number of a text, 0 when there is none ("12abc" gives 12),
// the way captions holding numbers are read back.
int leadingNumber(const QString& text);
// Upper-cases the first character, leaving the rest as it is.
QString upperFirst(const QString& text);
