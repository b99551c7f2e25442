#include "core/cipher.h"

#include <QtTest>

class TestCipher : public QObject {
    Q_OBJECT
private slots:
    void keystreamMatchesPublishedVectors_data();
    void keystreamMatchesPublishedVectors();
    void textVectors_data();
    void textVectors();
    void listRoundTripsUnderTheGameKey();
    void emptyKeyContinuesTheKeystream();
    void anySplitAndAlignmentGiveTheSameBytes_data();
    void anySplitAndAlignmentGiveTheSameBytes();
    void oneByteUsesOneKeystreamByte();
    void eachListStartsFromAFreshSchedule();
};

// RFC 6229: keystream of a key, at an offset.
void TestCipher::keystreamMatchesPublishedVectors_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray key40 = QByteArray::fromHex("0102030405");
    QTest::newRow("40-bit at 0") << key40 << 0
                                 << QByteArray::fromHex("b2396305f03dc027ccc3524a0a1118a8");
    QTest::newRow("40-bit at 16") << key40 << 16
                                  << QByteArray::fromHex("6982944f18fc82d589c403a47a0d0919");
    QTest::newRow("56-bit at 0") << QByteArray::fromHex("01020304050607") << 0
                                 << QByteArray::fromHex("293f02d47f37c9b633f2af5285feb46b");
    // Far into the stream, where the state words have been swapped many times over.
    QTest::newRow("40-bit at 240")
        << key40 << 240 << QByteArray::fromHex("28cb1132c96ce286421dcaadb8b69eae");
    QTest::newRow("40-bit at 4096")
        << key40 << 4096 << QByteArray::fromHex("ff25b58995996707e51fbdf08b34d875");
    const QByteArray key128 = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
    QTest::newRow("128-bit at 0") << key128 << 0
                                  << QByteArray::fromHex("9ac7cc9a609d1ef7b2932899cde41b97");
    QTest::newRow("128-bit at 1520")
        << key128 << 1520 << QByteArray::fromHex("b40110c4190b5622a96116b0017ed297");
    const QByteArray key256 =
        QByteArray::fromHex("0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20");
    QTest::newRow("256-bit at 0") << key256 << 0
                                  << QByteArray::fromHex("eaa6bd25880bf93d3f5d1e4ca2611d91");
    QTest::newRow("256-bit at 4096")
        << key256 << 4096 << QByteArray::fromHex("f3e4c0a2e02d1d01f7f0a74618af2b48");
}

void TestCipher::keystreamMatchesPublishedVectors() {
    QFETCH(QByteArray, key);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    QByteArray zeros(offset + expected.size(), '\0');
    modCrypt::Rc4 rc4;
    rc4.crypt(zeros, key);
    QCOMPARE(zeros.mid(offset).toHex(), expected.toHex());
}

void TestCipher::textVectors_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("Key") << QByteArray("Key") << QByteArray("Plaintext")
                         << QByteArray::fromHex("bbf316e8d940af0ad3");
    QTest::newRow("Wiki") << QByteArray("Wiki") << QByteArray("pedia")
                          << QByteArray::fromHex("1021bf0420");
    QTest::newRow("Secret") << QByteArray("Secret") << QByteArray("Attack at dawn")
                            << QByteArray::fromHex("45a01f645fc35b383552544b9bf5");
}

void TestCipher::textVectors() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    modCrypt::Rc4 rc4;
    rc4.crypt(plain, key);
    QCOMPARE(plain.toHex(), cipher.toHex());
}

void TestCipher::listRoundTripsUnderTheGameKey() {
    const QByteArray text = "\"Qual è la capitale d'Italia?\",\"Roma\",\"Milano\",\"Napoli\","
                            "\"Torino\",1,1\r\n";
    const QByteArray sealed = modCrypt::cryptList(text);
    QVERIFY(sealed != text);
    // The game's key gives this keystream; lists written by other RC4 code must match it.
    QCOMPARE(modCrypt::cryptList(QByteArray(8, '\0')).toHex(), QByteArray("08860ec5b1dd3a59"));
    QCOMPARE(modCrypt::cryptList(sealed), text);
}

void TestCipher::emptyKeyContinuesTheKeystream() {
    QByteArray whole(40, 'x');
    modCrypt::Rc4 once;
    once.crypt(whole, QByteArrayView(modCrypt::gameKey));

    QByteArray first(15, 'x'), rest(25, 'x');
    modCrypt::Rc4 twice;
    twice.crypt(first, QByteArrayView(modCrypt::gameKey));
    twice.crypt(rest, QByteArrayView());
    QCOMPARE(first + rest, whole);
}

// Eight bytes are enciphered at a time: pieces of any length, starting at any address, must
// give the bytes of one call over the whole.
void TestCipher::anySplitAndAlignmentGiveTheSameBytes_data() {
    QTest::addColumn<int>("shift");
    QTest::addColumn<QList<int>>("pieces");
    QTest::newRow("aligned, one piece") << 0 << QList<int>{61};
    QTest::newRow("odd start, one piece") << 3 << QList<int>{61};
    QTest::newRow("short pieces") << 1 << QList<int>{1, 7, 2, 9, 0, 15, 27};
    QTest::newRow("pieces around eight") << 5 << QList<int>{8, 7, 9, 16, 17, 4};
}

void TestCipher::anySplitAndAlignmentGiveTheSameBytes() {
    QFETCH(int, shift);
    QFETCH(QList<int>, pieces);
    QByteArray text(61, Qt::Uninitialized);
    for (int k = 0; k < text.size(); ++k)
        text[k] = static_cast<char>(k * 37 + 11);
    const QByteArray whole = modCrypt::cryptList(text);

    QByteArray buffer = QByteArray(shift, '\0') + text;
    modCrypt::Rc4 rc4;
    qsizetype at = shift;
    for (int n = 0; n < pieces.size(); ++n) {
        rc4.crypt(buffer.data() + at, pieces[n],
                  n == 0 ? QByteArrayView(modCrypt::gameKey) : QByteArrayView());
        at += pieces[n];
    }
    QCOMPARE(buffer.mid(shift).toHex(), whole.toHex());
}

void TestCipher::oneByteUsesOneKeystreamByte() {
    QByteArray one(1, 'A');
    modCrypt::Rc4 rc4;
    rc4.crypt(one, QByteArrayView(modCrypt::gameKey));
    QByteArray next(1, '\0');
    rc4.crypt(next, QByteArrayView());
    const QByteArray stream = modCrypt::cryptList(QByteArray(2, '\0'));
    QCOMPARE(static_cast<char>(one[0] ^ 'A'), stream[0]);
    QCOMPARE(next[0], stream[1]);
}

void TestCipher::eachListStartsFromAFreshSchedule() {
    const QByteArray a = modCrypt::cryptList(QByteArray(100, 'a'));
    const QByteArray b = modCrypt::cryptList(QByteArray(7, 'b'));
    QCOMPARE(modCrypt::cryptList(a), QByteArray(100, 'a'));
    QCOMPARE(modCrypt::cryptList(b), QByteArray(7, 'b'));
}

QTEST_GUILESS_MAIN(TestCipher)
#include "test_cipher.moc"
