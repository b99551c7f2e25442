// A phone's frames as the room reads them, nicknames, and the QR code of the room's address.
#include "room/phone_message.h"
#include "room/qr_code.h"

#include <QtTest>

// Registers FrameKind with Qt's meta-type system, which QTest needs in order to use it as a data
// column.
Q_DECLARE_METATYPE(FrameKind)

namespace {

// What a frame reads as, in one line: "join CODE NICKNAME [token TOKEN] [lang LANG]", "vote N",
// "answer NUMBER N" or the refusal's code.
QString describe(const PhoneMessage& m) {
    // A refusal reads as its code alone, so successes and refusals can share the one string column
    // of frames_data.
    if (const auto* r = std::get_if<Refusal>(&m))
        return refusalCode(*r);
    // The token part appears only when the optional holds a value, and the language only when it
    // is non-empty; a join by token reads with an empty nickname, hence the two spaces in "join
    // 1234  token ab12".
    if (const auto* j = std::get_if<JoinRequest>(&m))
        return QStringLiteral("join %1 %2").arg(j->code, j->nickname) +
               (j->token ? QStringLiteral(" token ") + *j->token : QString()) +
               (j->lang.isEmpty() ? QString() : QStringLiteral(" lang ") + j->lang);
    if (const auto* a = std::get_if<AnswerRequest>(&m))
        return QStringLiteral("answer %1 %2").arg(a->number).arg(a->answer);
    // Any remaining alternative is read as a VoteRequest; std::get throws if the variant holds
    // something else.
    return QStringLiteral("vote %1").arg(std::get<VoteRequest>(m).answer);
}

// A join whose frame is exactly `bytes` long, padded inside the nickname field's neighbour.
QByteArray joinOfSize(qsizetype bytes) {
    const QByteArray head = R"({"type":"join","code":"1234","nickname":"Anna","pad":")";
    const QByteArray tail = R"("})";
    // The head is 54 bytes and the tail 2, so joinOfSize(1024) pads with 968 x's and
    // joinOfSize(1025) with 969. The pad key is an unknown field, so only the size can change the
    // result. bytes must be at least 56.
    return head + QByteArray(bytes - head.size() - tail.size(), 'x') + tail;
}

} // namespace

class TestPhoneMessage : public QObject {
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
    void nicknames_data();
    void nicknames();
    void nicknamesMatchWhatever();
    void everyRefusalHasItsCodeAndText();
    void qrSizeFollowsLevelAndMode_data();
    void qrSizeFollowsLevelAndMode();
    void qrHasItsFinderPatterns();
    void qrSvgIsOnePathWithQuietZone();
};

void TestPhoneMessage::frames_data() {
    // Each row gives the raw frame, the kind of WebSocket frame it arrived as, and what describe()
    // makes of the parse.
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<FrameKind>("kind");
    QTest::addColumn<QString>("reads");
    const FrameKind text = FrameKind::Text;
    QTest::newRow("join") << QByteArray(R"({"type":"join","code":"0042","nickname":"Anna"})")
                          << text << "join 0042 Anna";
    QTest::newRow("join, spaces around the nickname")
        << QByteArray(R"({"type":"join","code":"1234","nickname":"  Anna Maria "})") << text
        << "join 1234 Anna Maria";
    // Given a token, the nickname field is not checked at all, so even a markup nickname does not
    // cause bad-nickname.
    QTest::newRow("join with a token: the nickname is not read")
        << QByteArray(R"({"type":"join","code":"1234","nickname":"<b>","token":"ab12"})") << text
        << "join 1234  token ab12";
    // A JSON null token counts as no token, leaving an ordinary join by nickname.
    QTest::newRow("join, null token")
        << QByteArray(R"({"type":"join","code":"1234","nickname":"Anna","token":null})") << text
        << "join 1234 Anna";
    QTest::newRow("join in the page's language")
        << QByteArray(R"({"type":"join","code":"1234","nickname":"Anna","lang":"en"})") << text
        << "join 1234 Anna lang en";
    QTest::newRow("join with a token, in the page's language")
        << QByteArray(R"({"type":"join","code":"1234","token":"ab12","lang":"it"})") << text
        << "join 1234  token ab12 lang it";
    QTest::newRow("join, unknown fields ignored")
        << QByteArray(R"({"nickname":"Bea","extra":[1,2],"type":"join","code":"9999"})") << text
        << "join 9999 Bea";
    QTest::newRow("vote") << QByteArray(R"({"type":"vote","answer":3})") << text << "vote 3";
    // Numbers with no fractional part are accepted as integers even when written as 0.0 or 15.0.
    QTest::newRow("vote 0.0") << QByteArray(R"({"type":"vote","answer":0.0})") << text << "vote 0";
    QTest::newRow("answer") << QByteArray(R"({"type":"answer","number":7,"answer":2})") << text
                            << "answer 7 2";
    QTest::newRow("answer, first and last question")
        << QByteArray(R"({"answer":0,"number":15.0,"type":"answer"})") << text << "answer 15 0";
    // frames() sets the limit at 1024 bytes: a frame of exactly that size is read, and one byte
    // more is too-big.
    QTest::newRow("1024 bytes") << joinOfSize(1024) << text << "join 1234 Anna";

    QTest::newRow("1025 bytes") << joinOfSize(1025) << text << "too-big";
    // A binary frame is refused for its kind, even though its content would be a valid vote.
    QTest::newRow("binary") << QByteArray(R"({"type":"vote","answer":1})") << FrameKind::Binary
                            << "binary";
    // From here to the next blank line, each frame is not a single JSON object carrying the fields
    // its type needs with the right JSON types, so each reads as malformed.
    QTest::newRow("empty") << QByteArray() << text << "malformed";
    QTest::newRow("not JSON") << QByteArray("vote 1") << text << "malformed";
    QTest::newRow("cut short") << QByteArray(R"({"type":"vote","answer":1)") << text << "malformed";
    QTest::newRow("two objects") << QByteArray(R"({"type":"vote","answer":1}{})") << text
                                 << "malformed";
    QTest::newRow("array") << QByteArray(R"([{"type":"vote","answer":1}])") << text << "malformed";
    QTest::newRow("string") << QByteArray(R"("join")") << text << "malformed";
    QTest::newRow("no type") << QByteArray(R"({"answer":1})") << text << "malformed";
    QTest::newRow("type a number") << QByteArray(R"({"type":1})") << text << "malformed";
    QTest::newRow("code a number")
        << QByteArray(R"({"type":"join","code":1234,"nickname":"A"})") << text << "malformed";
    QTest::newRow("no code") << QByteArray(R"({"type":"join","nickname":"Anna"})") << text
                             << "malformed";
    QTest::newRow("nickname a number")
        << QByteArray(R"({"type":"join","code":"1234","nickname":7})") << text << "malformed";
    QTest::newRow("token a number")
        << QByteArray(R"({"type":"join","code":"1234","nickname":"A","token":7})") << text
        << "malformed";
    QTest::newRow("lang a number")
        << QByteArray(R"({"type":"join","code":"1234","token":"ab12","lang":1})") << text
        << "malformed";
    // Invalid UTF-8 makes the whole frame malformed rather than the nickname bad.
    QTest::newRow("bad UTF-8") << QByteArray("{\"type\":\"join\",\"code\":\"1234\",\"nickname\":"
                                             "\"\xff\xfe\"}")
                               << text << "malformed";
    QTest::newRow("answer a string")
        << QByteArray(R"({"type":"vote","answer":"2"})") << text << "malformed";
    QTest::newRow("no answer") << QByteArray(R"({"type":"vote"})") << text << "malformed";
    QTest::newRow("answer without its number")
        << QByteArray(R"({"type":"answer","answer":1})") << text << "malformed";
    QTest::newRow("answer without its answer")
        << QByteArray(R"({"type":"answer","number":1})") << text << "malformed";
    QTest::newRow("answer's number a string")
        << QByteArray(R"({"type":"answer","number":"3","answer":1})") << text << "malformed";
    QTest::newRow("answer's answer a string")
        << QByteArray(R"({"type":"answer","number":3,"answer":"B"})") << text << "malformed";
    // The question number must be a whole number from 1 to 15, and anything else makes the frame
    // malformed; an out-of-range answer, by contrast, is bad-answer.
    QTest::newRow("question 0") << QByteArray(R"({"type":"answer","number":0,"answer":1})") << text
                                << "malformed";
    QTest::newRow("question 16") << QByteArray(R"({"type":"answer","number":16,"answer":1})")
                                 << text << "malformed";
    QTest::newRow("question 2.5") << QByteArray(R"({"type":"answer","number":2.5,"answer":1})")
                                  << text << "malformed";

    // The type is matched exactly, case included, and a type a phone may not send reads as unknown
    // rather than malformed.
    QTest::newRow("unknown type") << QByteArray(R"({"type":"hello"})") << text << "unknown-type";
    QTest::newRow("type in capitals")
        << QByteArray(R"({"type":"JOIN","code":"1","nickname":"A"})") << text << "unknown-type";
    QTest::newRow("a host's command")
        << QByteArray(R"({"type":"confirm"})") << text << "unknown-type";

    // A join missing its nickname is bad-nickname, whereas a join missing its code is malformed.
    QTest::newRow("no nickname") << QByteArray(R"({"type":"join","code":"1234"})") << text
                                 << "bad-nickname";
    QTest::newRow("markup nickname")
        << QByteArray(R"({"type":"join","code":"1234","nickname":"<img src=x>"})") << text
        << "bad-nickname";
    // These escapes are valid JSON, so the frame parses and the nickname check then refuses them.
    QTest::newRow("escaped control character")
        << QByteArray(R"({"type":"join","code":"1234","nickname":"a\u0007b"})") << text
        << "bad-nickname";
    QTest::newRow("escaped lone surrogate")
        << QByteArray(R"({"type":"join","code":"1234","nickname":"a\ud800"})") << text
        << "bad-nickname";

    // Answers run from 0 to 3; numbers out of range, fractional or huge are bad-answer rather than
    // malformed.
    QTest::newRow("answer 4") << QByteArray(R"({"type":"vote","answer":4})") << text
                              << "bad-answer";
    QTest::newRow("answer -1") << QByteArray(R"({"type":"vote","answer":-1})") << text
                               << "bad-answer";
    QTest::newRow("answer 1.5") << QByteArray(R"({"type":"vote","answer":1.5})") << text
                                << "bad-answer";
    // Even a value far beyond an int's range still reads as bad-answer.
    QTest::newRow("answer 1e300") << QByteArray(R"({"type":"vote","answer":1e300})") << text
                                  << "bad-answer";
    QTest::newRow("own answer 4") << QByteArray(R"({"type":"answer","number":3,"answer":4})")
                                  << text << "bad-answer";
    QTest::newRow("own answer 0.5")
        << QByteArray(R"({"type":"answer","number":3,"answer":0.5})") << text << "bad-answer";
}

void TestPhoneMessage::frames() {
    QFETCH(QByteArray, frame);
    QFETCH(FrameKind, kind);
    QFETCH(QString, reads);
    // The third argument is the same 1024-byte limit that the size rows assume.
    QCOMPARE(describe(parsePhoneMessage(frame, kind, 1024)), reads);
}

void TestPhoneMessage::nicknames_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("kept");                           // empty: refused
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units
    QTest::newRow("plain") << "Anna"
                           << "Anna";
    QTest::newRow("accents and other scripts")
        << QString::fromUtf8("Zoë 日本") << QString::fromUtf8("Zoë 日本");
    // Spaces and tabs are trimmed only at the ends; the kept value is the trimmed name.
    QTest::newRow("trimmed") << " \tBea  "
                             << "Bea";
    // The limit is 16 characters counted as code points: 16 emoji are 32 UTF-16 units and pass,
    // and 17 emoji are refused.
    QTest::newRow("16 letters") << QString(16, QLatin1Char('a')) << QString(16, QLatin1Char('a'));
    QTest::newRow("16 emoji are 16 characters") << emoji.repeated(16) << emoji.repeated(16);
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9");
    // The joiner between emoji is kept, although a zero-width space further down is refused.
    QTest::newRow("emoji joined by ZWJ") << family << family;

    // Every row from here is refused: kept is empty and cleanNickname must return no value.
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("only spaces") << "    " << QString();
    QTest::newRow("17 letters") << QString(17, QLatin1Char('a')) << QString();
    QTest::newRow("17 emoji") << emoji.repeated(17) << QString();
    // The characters <, > and & are refused outright, not escaped.
    QTest::newRow("<") << "a<b" << QString();
    QTest::newRow(">") << "a>b" << QString();
    QTest::newRow("&") << "Tom&Jerry" << QString();
    // A tab or newline inside the name is refused like any other control character.
    QTest::newRow("tab inside") << "a\tb" << QString();
    QTest::newRow("newline inside") << "a\nb" << QString();
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                         << QString();
    QTest::newRow("DEL") << "a\x7f"
                            "b"
                         << QString();
    QTest::newRow("C1 control") << QString(QStringLiteral("a") + QChar(0x85) + QStringLiteral("b"))
                                << QString();
    QTest::newRow("right-to-left override")
        << QString(QChar(0x202E) + QStringLiteral("anna")) << QString();
    QTest::newRow("zero-width space")
        << QString(QStringLiteral("an") + QChar(0x200B) + QStringLiteral("na")) << QString();
    QTest::newRow("line separator")
        << QString(QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b")) << QString();
    // Noncharacters, and surrogates that do not form a valid pair, are refused wherever they sit,
    // including a high surrogate with nothing after it.
    QTest::newRow("noncharacter") << QString(QStringLiteral("a") + QChar(0xFFFF)) << QString();
    QTest::newRow("lone high surrogate")
        << QString(QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b")) << QString();
    QTest::newRow("lone low surrogate")
        << QString(QChar(0xDE00) + QStringLiteral("ab")) << QString();
    QTest::newRow("surrogates reversed") << QString(QChar(0xDE00)) + QChar(0xD83D) << QString();
    QTest::newRow("high surrogate last")
        << QString(QStringLiteral("ab") + QChar(0xD83D)) << QString();
}

void TestPhoneMessage::nicknames() {
    QFETCH(QString, given);
    QFETCH(QString, kept);
    const std::optional<QString> clean = cleanNickname(given);
    // Checking has_value as well as the value means an accepted empty string would still fail the
    // row.
    QCOMPARE(clean.value_or(QString()), kept);
    QCOMPARE(clean.has_value(), !kept.isEmpty());
}

// Names a player reads as the same are the same name in the room.
void TestPhoneMessage::nicknamesMatchWhatever() {
    // The key folds letter case and full-width forms, yet two different names still get different
    // keys.
    QCOMPARE(nicknameKey(u"ANNA"), nicknameKey(u"anna"));
    QCOMPARE(nicknameKey(QString::fromUtf8("Ｂｅａ")), nicknameKey(u"bea")); // full-width
    QCOMPARE(nicknameKey(QString::fromUtf8("Zoe\xCC\x88")), nicknameKey(QString::fromUtf8("zoë")));
    QVERIFY(nicknameKey(u"Anna") != nicknameKey(u"Anne"));
}

void TestPhoneMessage::everyRefusalHasItsCodeAndText() {
    // The list follows the enum's order: the loop casts each index to a Refusal up to Flood, so a
    // new refusal needs its code inserted here at its position.
    const QStringList codes{"malformed",    "binary",         "too-big",    "unknown-type",
                            "not-joined",   "already-joined", "bad-code",   "locked-out",
                            "bad-nickname", "nickname-taken", "bad-token",  "room-full",
                            "no-poll",      "poll-over",      "bad-answer", "locked",
                            "no-question",  "stale-question", "flood"};
    for (int i = 0; i <= int(Refusal::Flood); ++i) {
        QCOMPARE(QString(refusalCode(Refusal(i))), codes[i]);
        // Every refusal must also carry non-empty text for the phone to show.
        QVERIFY(!refusalText(Refusal(i)).isEmpty());
    }
    QCOMPARE(refusalText(Refusal::RoomFull), QString::fromUtf8("La sala è piena"));
}

// Level M and 8-bit mode: 26 bytes fit version 2 (25 modules) at level M but 27 do not; 40
// digits would fit version 2 in numeric mode, in 8-bit mode they need version 3 (29 modules).
void TestPhoneMessage::qrSizeFollowsLevelAndMode_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("size");
    // The room address is 24 bytes, which fits version 2.
    QTest::newRow("room address") << QByteArray("http://127.0.0.120:8765/") << 25;
    QTest::newRow("26 bytes") << QByteArray(26, 'a') << 25;
    QTest::newRow("27 bytes") << QByteArray(27, 'a') << 29;
    QTest::newRow("40 digits") << QByteArray("1234567890").repeated(4) << 29;
    // The text is taken by its length, not up to a NUL; these 5 bytes give version 1, with 21
    // modules.
    QTest::newRow("NUL inside") << QByteArray("ab\0cd", 5) << 21;
    // Both an empty text and one that no QR version can hold give size 0 and no modules.
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("too long for any QR code") << QByteArray(3000, 'a') << 0;
}

void TestPhoneMessage::qrSizeFollowsLevelAndMode() {
    QFETCH(QByteArray, text);
    QFETCH(int, size);
    const QrMatrix m = qrMatrix(text);
    QCOMPARE(m.size, size);
    // dark holds one flag per module, size times size of them.
    QCOMPARE(m.dark.size(), std::size_t(size) * std::size_t(size));
}

// The three 7x7 finder patterns sit in their corners: a dark ring, a light ring, a dark 3x3.
void TestPhoneMessage::qrHasItsFinderPatterns() {
    const QrMatrix m = qrMatrix("http://127.0.0.7:8765/");
    QCOMPARE(m.size, 25);
    // These are the origins of the top-left, top-right and bottom-left patterns; a QR code has
    // none at the bottom right.
    for (const auto& [ox, oy] : {std::pair{0, 0}, {m.size - 7, 0}, {0, m.size - 7}}) {
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                // ring is the distance in squares from the pattern's centre (3,3): 0 and 1 form
                // the dark 3x3, 2 is the light ring and 3 is the dark outer ring. For x=1, y=4 the
                // ring is max(2,1)=2, so that module must be light.
                const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
                QCOMPARE(m.at(ox + x, oy + y), ring != 2);
            }
        }
    }
    // Coordinates outside the matrix read as light instead of failing.
    QVERIFY(!m.at(-1, 0));
    QVERIFY(!m.at(0, m.size));
}

void TestPhoneMessage::qrSvgIsOnePathWithQuietZone() {
    QrMatrix m;
    // A 3x3 matrix plus a 4-module quiet zone on each side gives the 11x11 viewBox.
    m.size = 3;
    m.dark = {true,  true,  false, //
              false, false, false, //
              true,  false, true};
    const QByteArray svg = qrSvg(m);
    QVERIFY(svg.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 11 11\""));
    QVERIFY(svg.contains("shape-rendering=\"crispEdges\""));
    // A white rectangle covers the whole image, quiet zone included, behind the dark path.
    QVERIFY(svg.contains("<rect width=\"11\" height=\"11\" fill=\"#fff\"/>"));
    QCOMPARE(svg.count("<path"), 1);
    // A run of two in the first row, then two single modules in the last, 4 modules in.
    QVERIFY(svg.contains("d=\"M4 4h2v1h-2zM4 6h1v1h-1zM6 6h1v1h-1z\""));
}

// A test main without a GUI, since nothing here needs a display.
QTEST_GUILESS_MAIN(TestPhoneMessage)
#include "test_phone_message.moc"
