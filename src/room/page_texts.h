#pragma once

// Every text the phones' page shows (docs/sala.md), so that the game's language reaches the
// phones: the page looks each one up by its key and fills in its %1, %2 itself. The texts are
// written here in Italian and translated, in the context "PhonePage", when they are sent.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <span>

struct PageText {
    const char* key;
    const char* text; // UTF-8
};

// The table, in Italian.
std::span<const PageText> pageTexts();
// Every key with its text in the language in use.
QJsonObject translatedPageTexts();
// The code of the language in use, as the page's <html lang> and the `join` say it.
QString pageLanguage();
// The `texts` message: the language in use, and every text in it.
QString textsMessage();
// The page as served: `page` (index.html) with its language and its texts filled in.
QByteArray filledPage(const QByteArray& page);
