#include "lista_text.h"

#include "core/question_list.h"
#include "lista_tr.h"

#include <vector>

namespace lista {

namespace {

QByteArrayView withoutBom(QByteArrayView bytes) {
    return bytes.startsWith(QByteArrayView(utf8Bom)) ? bytes.sliced(3) : bytes;
}

// Windows-1252 byte of each UTF-16 unit, -1 when there is none. Built from the game's own
// decoder so that what the tool writes is exactly what the game reads back.
const std::vector<qint16>& windows1252Bytes() {
    static const std::vector<qint16> table = [] {
        std::vector<qint16> t(0x10000, -1);
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const QString s = decodeListText(QByteArrayView(&c, 1), false);
            t[s.at(0).unicode()] = static_cast<qint16>(b);
        }
        return t;
    }();
    return table;
}

} // namespace

qsizetype firstInvalidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        unsigned lo = 0x80; // bounds of the first continuation byte
        unsigned hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                lo = 0xA0; // overlong
            else if (c == 0xED)
                hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                lo = 0x90; // overlong
            else if (c == 0xF4)
                hi = 0x8F; // past U+10FFFF
        } else {
            return i;
        }
        if (n - i <= extra)
            return i;
        if (p[i + 1] < lo || p[i + 1] > hi)
            return i;
        for (int k = 2; k <= extra; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        i += 1 + extra;
    }
    return -1;
}

int lineAtOffset(QByteArrayView bytes, qsizetype offset) {
    int line = 1;
    const qsizetype end = qMin(offset, bytes.size());
    for (qsizetype p = 0; p < end; ++p) {
        if (bytes[p] == '\n' ||
            (bytes[p] == '\r' && (p + 1 >= bytes.size() || bytes[p + 1] != '\n')))
            ++line;
    }
    return line;
}

InputText decodeInputText(QByteArrayView bytes) {
    InputText in;
    const bool bom = bytes.startsWith(QByteArrayView(utf8Bom));
    const QByteArrayView body = withoutBom(bytes);
    const qsizetype bad = firstInvalidUtf8(body);
    if (bad < 0) {
        in.text = decodeListText(body, true);
        if (const qsizetype first = body.indexOf(QByteArrayView(utf8Bom)); first >= 0) {
            in.marksDropped = static_cast<int>(body.count(QByteArrayView(utf8Bom)));
            in.firstMarkLine = lineAtOffset(body, first);
        }
        return in;
    }
    const int line = lineAtOffset(body, bad);
    if (bom) {
        in.error = KrelLista::tr("il testo comincia con il segno UTF-8 ma alla riga %1 "
                                 "contiene byte che non sono UTF-8")
                       .arg(line);
        return in;
    }
    in.readAsWindows1252 = true;
    in.firstNonUtf8Line = line;
    in.text = decodeListText(body, false);
    return in;
}

EncodedList encodeListText(const QString& text) {
    const std::vector<qint16>& table = windows1252Bytes();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qint16 b = table[in[i].unicode()];
        if (b < 0)
            return {QByteArray(utf8Bom) + text.toUtf8(), true};
        out[i] = static_cast<char>(b);
    }
    // Windows-1252 bytes that begin like a byte-order mark would be read as UTF-8.
    if (bytes.startsWith(QByteArrayView(utf8Bom)))
        return {QByteArray(utf8Bom) + text.toUtf8(), true};
    return {bytes, false};
}

QByteArray listTextToUtf8(QByteArrayView plain) {
    const bool utf8 = plain.startsWith(QByteArrayView(utf8Bom));
    const QByteArrayView body = withoutBom(plain);
    if (utf8 && firstInvalidUtf8(body) < 0 && !body.contains(QByteArrayView(utf8Bom)))
        return body.toByteArray();
    return decodeListText(body, utf8).toUtf8();
}

bool looksBinary(QByteArrayView bytes) {
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            ++controls;
    }
    return controls > 0 && controls * 50 > bytes.size();
}

} // namespace lista
