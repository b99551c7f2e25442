#pragma once

#include <QByteArray>

// Question lists made up for measuring: Italian questions as authors write them, every text
// field quoted (some with commas inside), levels spread over 1..15, CR LF line ends.
// The same count and seed always give the same bytes.
enum class ListEncoding { Windows1252, Utf8WithBom };

QByteArray makePlainList(int records, ListEncoding encoding = ListEncoding::Windows1252,
                         unsigned seed = 1);
