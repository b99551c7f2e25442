// Any bytes as one frame from a phone, text or binary (the first byte chooses), then the same
// bytes as a nickname. Whatever a frame is read as, it holds only what the room may act on: a
// join whose nickname is one the room would keep, a vote for A..D, an answer A..D to a question
// 1..15, or a refusal with its code.

#include "room/phone_message.h"
#include "fuzz_support.h"

#include <QList>

#include <cstring>

namespace {

constexpr qsizetype frameBytes = 1024;

qsizetype codePoints(const QString& s) {
    return s.toUcs4().size();
}

// A nickname the room keeps: trimmed, 1..16 characters, none of < > & or a control character,
// and kept as it is when cleaned again.
void checkNickname(const QString& nickname, const char* where) {
    if (nickname.isEmpty() || codePoints(nickname) > maxNicknameChars)
        fail(where, QStringLiteral("length: ") + nickname);
    if (nickname != nickname.trimmed())
        fail(where, QStringLiteral("not trimmed: ") + nickname);
    for (const char32_t c : nickname.toUcs4()) {
        if (c == U'<' || c == U'>' || c == U'&' || c < 0x20 || (c >= 0x7F && c < 0xA0) ||
            (c >= 0xD800 && c < 0xE000))
            fail(where, QStringLiteral("a refused character: ") + nickname);
    }
    if (cleanNickname(nickname) != nickname)
        fail(where, QStringLiteral("cleaned again, it changes: ") + nickname);
    // Unpaired surrogates become U+FFFD in toUcs4: count them in UTF-16 as well.
    for (qsizetype i = 0; i < nickname.size(); ++i) {
        if (nickname[i].isHighSurrogate() &&
            (i + 1 == nickname.size() || !nickname[i + 1].isLowSurrogate()))
            fail(where, QStringLiteral("an unpaired high surrogate"));
        if (nickname[i].isLowSurrogate() && (i == 0 || !nickname[i - 1].isHighSurrogate()))
            fail(where, QStringLiteral("an unpaired low surrogate"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const FrameKind kind = (data[0] & 1) ? FrameKind::Binary : FrameKind::Text;
    const QByteArrayView frame = inputBytes(data + 1, size - 1);

    const PhoneMessage m = parsePhoneMessage(frame, kind, frameBytes);
    if (const auto* refusal = std::get_if<Refusal>(&m)) {
        check(!refusalCode(*refusal).isEmpty() && !refusalText(*refusal).isEmpty(),
              "a refusal without its code or text");
        check(frame.size() <= frameBytes || *refusal == Refusal::TooBig,
              "a frame over the limit was read");
        check(kind == FrameKind::Text || *refusal == Refusal::Binary || *refusal == Refusal::TooBig,
              "a binary frame was read");
    } else {
        check(kind == FrameKind::Text && frame.size() <= frameBytes,
              "a binary or oversized frame was read");
        if (const auto* join = std::get_if<JoinRequest>(&m)) {
            if (join->token)
                check(join->nickname.isEmpty(), "a join with a token kept a nickname");
            else
                checkNickname(join->nickname, "a join's nickname");
        } else if (const auto* own = std::get_if<AnswerRequest>(&m)) {
            check(own->number >= 1 && own->number <= 15, "an answer to no question");
            check(own->answer >= 0 && own->answer <= 3, "an answer outside A..D");
        } else {
            const int answer = std::get<VoteRequest>(m).answer;
            check(answer >= 0 && answer <= 3, "a vote outside A..D");
        }
    }

    // The bytes as a nickname typed on a phone, and as UTF-16 straight from a JSON escape.
    const QString typed = QString::fromUtf8(frame);
    QString units(frame.size() / 2, Qt::Uninitialized);
    std::memcpy(units.data(), frame.data(), std::size_t(units.size()) * sizeof(QChar));
    for (const QString& text : {typed, units}) {
        if (const std::optional<QString> clean = cleanNickname(text)) {
            checkNickname(*clean, "a cleaned nickname");
            check(!nicknameKey(*clean).isEmpty(), "a nickname without a key");
        }
    }
    return 0;
}
