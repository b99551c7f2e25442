#pragma once

// One message from a phone in the room (docs/sala.md), read from its frame. Nothing here knows
// of sockets or of the room: a frame goes in, a request or the reason it is refused comes out.

#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

// Why the room refused a phone's message: each has the code the phone is sent.
enum class Refusal {
    Malformed,
    Binary,
    TooBig,
    UnknownType,
    NotJoined,
    AlreadyJoined,
    BadCode,
    LockedOut,
    BadNickname,
    NicknameTaken,
    BadToken,
    RoomFull,
    NoPoll,
    PollOver,
    BadAnswer,
    Locked,
    NoQuestion,
    StaleQuestion,
    Flood,
};

// The `code` field of the `error` message ("bad-code", "room-full", ...).
QLatin1StringView refusalCode(Refusal refusal);
// The `text` field: what the phone shows, in the language in use.
QString refusalText(Refusal refusal);

// `join`: the first message of a connection.
struct JoinRequest {
    QString code;
    // The nickname as the room keeps it (trimmed); empty when a token is given, since a phone
    // that comes back keeps the nickname it had.
    QString nickname;
    std::optional<QString> token;
    // The language the phone's page speaks ("it", "en"); empty when it does not say.
    QString lang;
};

// `vote`: a vote in the room's poll, 0..3 for A..D.
struct VoteRequest {
    int answer = 0;
};

// `answer`: the phone's own answer, 0..3, to question `number` (1..15), the one it was shown.
struct AnswerRequest {
    int number = 0;
    int answer = 0;
};

// What a frame says: a request, or why it is refused. A new type of message is one more
// request struct here and one more row in the parser's table.
using PhoneMessage = std::variant<Refusal, JoinRequest, VoteRequest, AnswerRequest>;

enum class FrameKind { Text, Binary };

// Reads one frame from a phone; frames over `maxBytes` are refused unread.
PhoneMessage parsePhoneMessage(QByteArrayView frame, FrameKind kind, qsizetype maxBytes);

// The nickname as the room keeps it: `text` without surrounding white space, when that is
// 1..16 characters (code points) with no control or formatting character, no unpaired
// surrogate and none of < > &; nothing otherwise.
std::optional<QString> cleanNickname(QStringView text);

// Two nicknames with the same key are the same name to a player (case and compatibility forms
// ignored).
QString nicknameKey(QStringView nickname);

constexpr int maxNicknameChars = 16;
