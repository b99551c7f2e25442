#include "room/phone_message.h"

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
    const char* text; // UTF-8
};

// Indexed by Refusal.
constexpr RefusalRow refusalRows[] = {
    {Refusal::Malformed, QLatin1StringView("malformed"), "Messaggio non valido."},
    {Refusal::Binary, QLatin1StringView("binary"), "Sono accettati solo messaggi di testo."},
    {Refusal::TooBig, QLatin1StringView("too-big"), "Messaggio troppo lungo."},
    {Refusal::UnknownType, QLatin1StringView("unknown-type"), "Messaggio sconosciuto."},
    {Refusal::NotJoined, QLatin1StringView("not-joined"), "Entra prima nella sala."},
    {Refusal::AlreadyJoined, QLatin1StringView("already-joined"), "Sei già nella sala."},
    {Refusal::BadCode, QLatin1StringView("bad-code"), "Il codice della sala è sbagliato."},
    {Refusal::LockedOut, QLatin1StringView("locked-out"),
     "Troppi codici sbagliati: riprova fra un minuto."},
    {Refusal::BadNickname, QLatin1StringView("bad-nickname"),
     "Il nome deve avere da 1 a 16 caratteri, senza < > &."},
    {Refusal::NicknameTaken, QLatin1StringView("nickname-taken"),
     "Questo nome è già in sala: scegline un altro."},
    {Refusal::BadToken, QLatin1StringView("bad-token"),
     "La sala non riconosce questo telefono: entra di nuovo."},
    {Refusal::RoomFull, QLatin1StringView("room-full"), "La sala è piena"},
    {Refusal::NoPoll, QLatin1StringView("no-poll"), "Non c'è nessuna votazione aperta."},
    {Refusal::PollOver, QLatin1StringView("poll-over"), "La votazione è chiusa."},
    {Refusal::BadAnswer, QLatin1StringView("bad-answer"), "Questa risposta non si può votare."},
    {Refusal::Flood, QLatin1StringView("flood"), "Troppi messaggi: connessione chiusa."},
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

PhoneMessage parseVote(const QJsonObject& o) {
    const QJsonValue v = o.value(QLatin1StringView("answer"));
    if (!v.isDouble())
        return Refusal::Malformed;
    const double d = v.toDouble();
    if (!(d >= 0 && d <= 3) || std::floor(d) != d)
        return Refusal::BadAnswer;
    return VoteRequest{int(d)};
}

struct TypeRow {
    QLatin1StringView type;
    PhoneMessage (*parse)(const QJsonObject&);
};

constexpr TypeRow typeRows[] = {
    {QLatin1StringView("join"), parseJoin},
    {QLatin1StringView("vote"), parseVote},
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
    return QString::fromUtf8(row(refusal).text);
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
