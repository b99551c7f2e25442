#include "room/phone_message.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <iterator>

namespace {

struct RefusalRow {
    Refusal refusal;
    QLatin1StringView code;
    const char* text; // UTF-8, translated in the context "Room" when sent
};

// Indexed by Refusal.
constexpr RefusalRow refusalRows[] = {
    {Refusal::Malformed, QLatin1StringView("malformed"),
     QT_TRANSLATE_NOOP("Room", "Messaggio non valido.")},
    {Refusal::Binary, QLatin1StringView("binary"),
     QT_TRANSLATE_NOOP("Room", "Sono accettati solo messaggi di testo.")},
    {Refusal::TooBig, QLatin1StringView("too-big"),
     QT_TRANSLATE_NOOP("Room", "Messaggio troppo lungo.")},
    {Refusal::UnknownType, QLatin1StringView("unknown-type"),
     QT_TRANSLATE_NOOP("Room", "Messaggio sconosciuto.")},
    {Refusal::NotJoined, QLatin1StringView("not-joined"),
     QT_TRANSLATE_NOOP("Room", "Entra prima nella sala.")},
    {Refusal::AlreadyJoined, QLatin1StringView("already-joined"),
     QT_TRANSLATE_NOOP("Room", "Sei già nella sala.")},
    {Refusal::BadCode, QLatin1StringView("bad-code"),
     QT_TRANSLATE_NOOP("Room", "Il codice della sala è sbagliato.")},
    {Refusal::LockedOut, QLatin1StringView("locked-out"),
     QT_TRANSLATE_NOOP("Room", "Troppi codici sbagliati: riprova fra un minuto.")},
    {Refusal::BadNickname, QLatin1StringView("bad-nickname"),
     QT_TRANSLATE_NOOP("Room", "Il nome deve avere da 1 a 16 caratteri, senza < > &.")},
    {Refusal::NicknameTaken, QLatin1StringView("nickname-taken"),
     QT_TRANSLATE_NOOP("Room", "Questo nome è già in sala: scegline un altro.")},
    {Refusal::BadToken, QLatin1StringView("bad-token"),
     QT_TRANSLATE_NOOP("Room", "La sala non riconosce questo telefono: entra di nuovo.")},
    {Refusal::RoomFull, QLatin1StringView("room-full"),
     QT_TRANSLATE_NOOP("Room", "La sala è piena")},
    {Refusal::NoPoll, QLatin1StringView("no-poll"),
     QT_TRANSLATE_NOOP("Room", "Non c'è nessuna votazione aperta.")},
    {Refusal::PollOver, QLatin1StringView("poll-over"),
     QT_TRANSLATE_NOOP("Room", "La votazione è chiusa.")},
    {Refusal::BadAnswer, QLatin1StringView("bad-answer"),
     QT_TRANSLATE_NOOP("Room", "Questa risposta non si può scegliere.")},
    {Refusal::Locked, QLatin1StringView("locked"),
     QT_TRANSLATE_NOOP("Room", "Il concorrente ha già confermato: le risposte sono chiuse.")},
    {Refusal::NoQuestion, QLatin1StringView("no-question"),
     QT_TRANSLATE_NOOP("Room", "Non c'è nessuna domanda a cui rispondere.")},
    {Refusal::StaleQuestion, QLatin1StringView("stale-question"),
     QT_TRANSLATE_NOOP("Room", "Questa domanda non è più in gioco.")},
    {Refusal::Flood, QLatin1StringView("flood"),
     QT_TRANSLATE_NOOP("Room", "Troppi messaggi: connessione chiusa.")},
};
static_assert(std::size(refusalRows) == std::size_t(Refusal::Flood) + 1);

const RefusalRow& row(Refusal refusal) {
    return refusalRows[std::size_t(refusal)];
}

// A field that, when present, must hold a string; `null` counts as absent.
enum class Field { Absent, String, WrongKind };
Field stringField(const QJsonObject& o, QLatin1StringView key, QString& out) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return Field::Absent;
    if (!v.isString())
        return Field::WrongKind;
    out = v.toString();
    return Field::String;
}

PhoneMessage parseJoin(const QJsonObject& o) {
    JoinRequest join;
    if (stringField(o, QLatin1StringView("code"), join.code) != Field::String)
        return Refusal::Malformed;
    if (stringField(o, QLatin1StringView("lang"), join.lang) == Field::WrongKind)
        return Refusal::Malformed;
    QString token;
    switch (stringField(o, QLatin1StringView("token"), token)) {
    case Field::WrongKind:
        return Refusal::Malformed;
    case Field::String:
        // A phone that comes back is known by its token; its nickname field is not read.
        join.token = token;
        return join;
    case Field::Absent:
        break;
    }
    QString nickname;
    if (stringField(o, QLatin1StringView("nickname"), nickname) == Field::WrongKind)
        return Refusal::Malformed;
    const std::optional<QString> clean = cleanNickname(nickname);
    if (!clean)
        return Refusal::BadNickname;
    join.nickname = *clean;
    return join;
}

// A field that must be a whole number from `low` to `high`.
enum class Whole { InRange, OutOfRange, WrongKind };
Whole wholeField(const QJsonObject& o, QLatin1StringView key, int low, int high, int& out) {
    const QJsonValue v = o.value(key);
    if (!v.isDouble())
        return Whole::WrongKind;
    const double d = v.toDouble();
    if (!(d >= low && d <= high) || std::floor(d) != d)
        return Whole::OutOfRange;
    out = int(d);
    return Whole::InRange;
}

// An answer A..D, as a vote and as a phone's own answer read it.
std::optional<Refusal> answerField(const QJsonObject& o, int& out) {
    switch (wholeField(o, QLatin1StringView("answer"), 0, 3, out)) {
    case Whole::WrongKind:
        return Refusal::Malformed;
    case Whole::OutOfRange:
        return Refusal::BadAnswer;
    case Whole::InRange:
        break;
    }
    return std::nullopt;
}

PhoneMessage parseVote(const QJsonObject& o) {
    VoteRequest vote;
    if (const std::optional<Refusal> refusal = answerField(o, vote.answer))
        return *refusal;
    return vote;
}

PhoneMessage parseAnswer(const QJsonObject& o) {
    AnswerRequest answer;
    // A number that names no question is no answer to one: the page never sends it.
    if (wholeField(o, QLatin1StringView("number"), 1, 15, answer.number) != Whole::InRange)
        return Refusal::Malformed;
    if (const std::optional<Refusal> refusal = answerField(o, answer.answer))
        return *refusal;
    return answer;
}

struct TypeRow {
    QLatin1StringView type;
    PhoneMessage (*parse)(const QJsonObject&);
};

constexpr TypeRow typeRows[] = {
    {QLatin1StringView("join"), parseJoin},
    {QLatin1StringView("vote"), parseVote},
    {QLatin1StringView("answer"), parseAnswer},
};

// Characters no nickname may hold: they draw nothing, move text about, or are markup.
bool refusedInNickname(char32_t c) {
    if (c == U'<' || c == U'>' || c == U'&')
        return true;
    if (QChar::isNonCharacter(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Other_Format:
        // The joiner binds the parts of an emoji; every other format character (direction
        // overrides, invisible marks) would let one name disguise itself as another.
        return c != U'\u200D';
    default:
        return false;
    }
}

} // namespace

QLatin1StringView refusalCode(Refusal refusal) {
    return row(refusal).code;
}

QString refusalText(Refusal refusal) {
    return QCoreApplication::translate("Room", row(refusal).text);
}

PhoneMessage parsePhoneMessage(QByteArrayView frame, FrameKind kind, qsizetype maxBytes) {
    if (frame.size() > maxBytes)
        return Refusal::TooBig;
    if (kind == FrameKind::Binary)
        return Refusal::Binary;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(frame.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return Refusal::Malformed;
    const QJsonObject o = doc.object();
    const QJsonValue type = o.value(QLatin1StringView("type"));
    if (!type.isString())
        return Refusal::Malformed;
    const QString name = type.toString();
    for (const TypeRow& r : typeRows)
        if (name == r.type)
            return r.parse(o);
    return Refusal::UnknownType;
}

std::optional<QString> cleanNickname(QStringView text) {
    const QStringView trimmed = text.trimmed();
    qsizetype chars = 0;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        char32_t c = trimmed[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < trimmed.size() &&
            trimmed[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(trimmed[i], trimmed[i + 1]);
            ++i;
        }
        // A lone half of a pair stays a surrogate and is refused here.
        if (refusedInNickname(c))
            return std::nullopt;
        ++chars;
    }
    if (chars < 1 || chars > maxNicknameChars)
        return std::nullopt;
    return trimmed.toString();
}

QString nicknameKey(QStringView nickname) {
    return nickname.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
}
