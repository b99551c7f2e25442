#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text encodings of question lists, as the list tool reads and writes them.
namespace lista {

inline constexpr char utf8Bom[] = "\xEF\xBB\xBF";

// Offset of the first byte that is not well-formed UTF-8 (overlong forms, surrogates and code
// points past U+10FFFF included), or -1 when every byte is.
qsizetype firstInvalidUtf8(QByteArrayView bytes);

// Line (from 1) holding the byte at offset, counting line ends the way the list reader does.
int lineAtOffset(QByteArrayView bytes, qsizetype offset);

// An author's plain list: UTF-8 with or without a byte-order mark, or Windows-1252 when the
// bytes are not UTF-8. A byte-order mark in front of bytes that are not UTF-8 is an error.
struct InputText {
    QString text;
    bool readAsWindows1252 = false;
    int firstNonUtf8Line = 0; // where UTF-8 failed, when read as Windows-1252
    // U+FEFF is never text in a list: every one past the leading mark (a doubled mark, the
    // mark of a second file joined on) is dropped, and the author told.
    int marksDropped = 0;
    int firstMarkLine = 0;
    QString error; // set when the text cannot be read at all
};
InputText decodeInputText(QByteArrayView bytes);

// The bytes the game reads: Windows-1252 when every character has a byte there, so that older
// copies of the game read the list too; otherwise UTF-8 behind a byte-order mark.
struct EncodedList {
    QByteArray bytes;
    bool utf8 = false;
};
EncodedList encodeListText(const QString& text);

// A deciphered list as UTF-8 without a byte-order mark, as the game reads it. Well-formed UTF-8
// without U+FEFF passes unchanged; anything else is converted the way the game decodes it.
QByteArray listTextToUtf8(QByteArrayView plain);

// True when the bytes hold many control characters: the file was probably not enciphered
// (or not a list at all).
bool looksBinary(QByteArrayView bytes);

} // namespace lista
