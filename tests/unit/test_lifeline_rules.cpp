/*
 * Tests the lifeline rules: which sound file plays for each lifeline and verdict at each level,
 * the 50:50 draw, the audience poll shares and bar masks, the phone reply text, and how a position
 * carries over when a phone script is reworded. Randomness comes from ScriptedRandom. Some tests
 * give it a seed for many draws, others a fixed list of values so each draw can be traced. Several
 * tests also count its reseeds, so the number of draws and reseeds per lifeline use is part of
 * what they fix.
 */
#include "answering/sounds.h"
#include "lifelines/lifeline_rules.h"
#include "rule_fakes.h"

#include <QtTest>

class TestLifelineRules : public QObject {
    Q_OBJECT
private slots:
    void bandsPickTheSounds_data();
    void bandsPickTheSounds();
    void verdictSoundsFollowTheLadder();
    void fiftyFiftyRemovesTwoDifferentWrongAnswers();
    void fiftyFiftyLeavesEachWrongAnswerAboutAThird();
    void fiftyFiftyReseedsEveryAttempt();
    void pollFirstQuestions_data();
    void pollFirstQuestions();
    void pollAlwaysAddsUpTo100();
    void pollLastQuestionKeepsSharesNonNegative();
    void pollMaskHeights();
    void phoneText_data();
    void phoneText();
    void callPositionKeepsItsPart_data();
    void callPositionKeepsItsPart();
};

// Levels 0 to 4, 5 to 9 and 10 to 14 form the three bands. The poll has only two sounds, so 10 to
// 14 keeps the middle one. Level 15 gives an empty name for every sound.
void TestLifelineRules::bandsPickTheSounds_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("fifty");
    QTest::addColumn<QString>("poll");
    QTest::addColumn<QString>("callEnd");
    QTest::newRow("0") << 0 << "pafa.mp3"
                       << "pubfa.mp3"
                       << "finfa.mp3";
    QTest::newRow("4") << 4 << "pafa.mp3"
                       << "pubfa.mp3"
                       << "finfa.mp3";
    QTest::newRow("5") << 5 << "pame.mp3"
                       << "pubme.mp3"
                       << "finme.mp3";
    QTest::newRow("9") << 9 << "pame.mp3"
                       << "pubme.mp3"
                       << "finme.mp3";
    QTest::newRow("10") << 10 << "padu.mp3"
                        << "pubme.mp3"
                        << "findu.mp3";
    QTest::newRow("14") << 14 << "padu.mp3"
                        << "pubme.mp3"
                        << "findu.mp3";
    QTest::newRow("15") << 15 << ""
                        << ""
                        << "";
}

void TestLifelineRules::bandsPickTheSounds() {
    QFETCH(int, level);
    QFETCH(QString, fifty);
    QFETCH(QString, poll);
    QFETCH(QString, callEnd);
    QCOMPARE(soundFile(Sound::FiftyFifty, level), fifty);
    QCOMPARE(soundFile(Sound::Poll, level), poll);
    QCOMPARE(soundFile(Sound::CallEnd, level), callEnd);
}

// A right verdict sounds the band of the question it leads to; a wrong one the band of the last
// step won (the first band before any). Rows: the ladder row of the question judged.
void TestLifelineRules::verdictSoundsFollowTheLadder() {
    // Right answers switch sound at indices 4 and 9, one row before the 5 and 10 band edges,
    // because they sound the question they lead to. Wrong answers stay in the first band through
    // index 5 and switch at 6.
    const struct {
        int index;
        const char* right;
        const char* wrong;
    } rows[] = {{0, "corfa.mp3", "wrofa.mp3"}, {3, "corfa.mp3", "wrofa.mp3"},
                {4, "corme.mp3", "wrofa.mp3"}, {5, "corme.mp3", "wrofa.mp3"},
                {6, "corme.mp3", "wrome.mp3"}, {8, "corme.mp3", "wrome.mp3"},
                {9, "cordi.mp3", "wrome.mp3"}, {13, "cordi.mp3", "wrome.mp3"}};
    for (const auto& row : rows) {
        QCOMPARE(soundFile(Sound::RightAnswer, row.index), QLatin1String(row.right));
        QCOMPARE(soundFile(Sound::WrongAnswer, row.index), QLatin1String(row.wrong));
    }
}

// For each correct answer 1 to 4 and 200 seeded draws, the two answers removed are distinct,
// differ from the correct one and lie in 1..4.
void TestLifelineRules::fiftyFiftyRemovesTwoDifferentWrongAnswers() {
    ScriptedRandom random(7);
    for (int c = 1; c <= 4; ++c) {
        for (int i = 0; i < 200; ++i) {
            const auto [a, b] = fiftyFiftyDraw(c, random);
            QVERIFY(a != b && a != c && b != c);
            QVERIFY(a >= 1 && a <= 4 && b >= 1 && b <= 4);
        }
    }
}

// With answer 2 correct, each draw keeps exactly one wrong answer; removing 1 and 4, for example,
// keeps 3. Over 6000 uses, answers 1, 3 and 4 must each be kept within 300 of 2000 times.
void TestLifelineRules::fiftyFiftyLeavesEachWrongAnswerAboutAThird() {
    ScriptedRandom random(11);
    std::array<int, 5> left{};
    const int uses = 6000;
    for (int i = 0; i < uses; ++i) {
        const auto [a, b] = fiftyFiftyDraw(2, random);
        left[10 - 2 - a - b]++; // 1 + 2 + 3 + 4 = 10
    }
    // The correct answer can never be the one left out of the count, since it is never removed.
    QCOMPARE(left[2], 0);
    for (int answer : {1, 3, 4})
        QVERIFY2(qAbs(left[answer] - uses / 3) < uses / 20,
                 qPrintable(QString::number(left[answer])));
}

void TestLifelineRules::fiftyFiftyReseedsEveryAttempt() {
    // Each attempt reseeds and takes two values, so three attempts give three reseeds. The values
    // map as 0.1 → 1, 0.6 → 3, 0.3 → 2, 0.0 → 1 and 0.9 → 4.
    ScriptedRandom random;
    // Attempts: (1,1) same, (3,2) hits the correct answer, (1,4) accepted.
    random.values = {0.1, 0.1, 0.6, 0.3, 0.0, 0.9};
    const auto [a, b] = fiftyFiftyDraw(3, random);
    QCOMPARE(a, 1);
    QCOMPARE(b, 4);
    QCOMPARE(random.reseeds, 3);
}

void TestLifelineRules::pollFirstQuestions_data() {
    // Each row gives the question number d, the values in the order the poll takes them, and the
    // four shares in answer order A to D.
    QTest::addColumn<int>("d");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QList<int>>("shares");
    // Question 1, correct C: S2 = 0, X2 = A, t = 1, X3 = B, S4 = -1 -> moved, X4 = D.
    QTest::newRow("question 1") << 1 << QList<double>{0.5, 0.1, 0.2, 0.3, 0.9}
                                << QList<int>{0, 1, 97, 2};
    // Question 2, correct A: S2 = 3, X2 = B, t = 2, S3 = 4, X3 = C, S4 = 0 -> moved, X4 = D.
    QTest::newRow("question 2 with correction")
        << 2 << QList<double>{0.5, 0.3, 0.9, 0.6, 0.9} << QList<int>{90, 3, 4, 3};
    // Question 2, S2 = 0: S3 = 3 + 1, S4 = 3: no correction.
    QTest::newRow("question 2") << 2 << QList<double>{0.0, 0.3, 0.1, 0.6, 0.9}
                                << QList<int>{93, 0, 4, 3};
}

void TestLifelineRules::pollFirstQuestions() {
    QFETCH(int, d);
    QFETCH(QList<double>, draws);
    QFETCH(QList<int>, shares);
    ScriptedRandom random;
    random.values.assign(draws.begin(), draws.end());
    // The correct answer is C for question 1 and A for question 2, which is where the traced
    // shares put the largest figure.
    const int correct = d == 1 ? 3 : 1;
    const PollResult poll = computePoll(d, correct, random);
    QCOMPARE(QList<int>(poll.shares.begin(), poll.shares.end()), shares);
    // The whole poll costs one reseed, however many values it takes.
    QCOMPARE(random.reseeds, 1);
}

// Over every question from 1 to 15, every correct answer and 300 seeded polls each, all shares
// stay in 0..100 and the four always add to exactly 100.
void TestLifelineRules::pollAlwaysAddsUpTo100() {
    ScriptedRandom random(3);
    for (int d = 1; d <= 15; ++d) {
        for (int c = 1; c <= 4; ++c) {
            for (int i = 0; i < 300; ++i) {
                const PollResult poll = computePoll(d, c, random);
                int sum = 0;
                for (int s : poll.shares) {
                    QVERIFY(s >= 0 && s <= 100);
                    sum += s;
                }
                QCOMPARE(sum, 100);
            }
        }
    }
}

void TestLifelineRules::pollLastQuestionKeepsSharesNonNegative() {
    ScriptedRandom random;
    // S2 = Int(0.99 * 98) = 97, X2 = 1, t = 2, S3 = 2, X3 = 3, S4 = -1: P would become -1.
    random.values = {0.99, 0.1, 0.9, 0.6, 0.9};
    // The correct answer is B, and its share p is held at 0 instead of -1. s2 drops from 97 to 96
    // so the total still reaches 100.
    const PollResult poll = computePoll(15, 2, random);
    QCOMPARE(poll.p, 0);
    QCOMPARE(poll.shares[1], 0);
    QCOMPARE(poll.shares[0] + poll.shares[2] + poll.shares[3], 100);
    QCOMPARE(poll.s2, 96);
}

// The mask over a bar shrinks by 22.2 per percent: 2220 at 0, 0 at 100, and at 37 it is 2220 -
// 821.4 = 1398.6. QCOMPARE on doubles allows for rounding.
void TestLifelineRules::pollMaskHeights() {
    QCOMPARE(pollMaskHeight(100), 0.0);
    QCOMPARE(pollMaskHeight(0), 2220.0);
    QCOMPARE(pollMaskHeight(37), 2220.0 - 37 * 22.2);
}

// Each row fixes the level, the correct answer and the values to draw; middle is what the friend
// says between the connecting header and the closing line. In the wrong-guess rows the answer
// named is 2 when 1 is right, 3 when 4 is right and 2 when 3 is right. The farewell after the
// guess is cut short.
void TestLifelineRules::phoneText_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QString>("middle");
    const QString head = QStringLiteral("CI STIAMO CONNETTENDO...\r\n\r\nLuca: ");
    QTest::newRow("easy, encyclopaedia") << 2 << 3 << QList<double>{0.0}
                                         << "Dunque... vediamo.. Aspetta che cerco "
                                            "nell'enciclopedia...  Dovrebbe essere la 3°. In "
                                            "bocca al lu...";
    QTest::newRow("asked nobody") << 0 << 1 << QList<double>{0.3, 0.4}
                                  << "Allora, chiedo agli altri... Sì, ma... Ok, hai chiesto  "
                                     "Dovrebbe essere la 1°. In bocca al lu...";
    QTest::newRow("asked grandpa") << 0 << 1 << QList<double>{0.5, 0.0}
                                   << "Allora, chiedo agli altri... Sì, ma... Ok, hai chiesto al "
                                      "nonno, che lui sa tutto?  Dovrebbe essere la 1°. In bocca "
                                      "al lu...";
    QTest::newRow("middle right") << 7 << 1 << QList<double>{0.99, 0.2}
                                  << "Sì, sono sicuro. O quasi. Diciamo che ho buone probabilità "
                                     "di darti la la risposta giusta... Dovrebbe essere la 1°. In "
                                     "bocca al lu...";
    QTest::newRow("middle wrong, first") << 10 << 1 << QList<double>{0.99, 0.1}
                                         << "Sì, sono sicuro. O quasi. Diciamo che ho buone "
                                            "probabilità di darti la la risposta giusta... "
                                            "Dovrebbe essere la 2°. Mi racc...";
    QTest::newRow("middle wrong") << 5 << 4 << QList<double>{0.99, 0.1}
                                  << "Sì, sono sicuro. O quasi. Diciamo che ho buone probabilità "
                                     "di darti la la risposta giusta... Dovrebbe essere la 3°. "
                                     "Buona for...";
    QTest::newRow("hard right") << 11 << 3 << QList<double>{0.65, 0.4}
                                << "Sai che non lo so? Lasciami riflettere...... ... E' la.... "
                                   "Sì! Ok,  Dovrebbe essere la 3°. Cia...";
    QTest::newRow("hard wrong") << 14 << 3 << QList<double>{0.8, 0.5}
                                << "Aspetta, secondo me è abbastanza facile rispondere... E' "
                                   "senza dubbio la... anzi, no no... Ah, sì!  Dovrebbe essere la "
                                   "2°. Salutami tanto quel simpatico faccione di Ubaldo Ze...";
    QTest::newRow("hard wrong, first") << 13 << 1 << QList<double>{0.2, 0.9}
                                       << "Dunque, aspetta che cerco su Internet... vuvuvu... "
                                          "MMH...  Dovrebbe essere la 2°. Buona fortu...";
}

// The expected text is the header, the caller's name, the reply, then two CR LF and the closing
// line. reseeds must equal the number of values in the row, so each draw comes with its own reseed
// and the easy row draws only once.
void TestLifelineRules::phoneText() {
    QFETCH(int, level);
    QFETCH(int, correct);
    QFETCH(QList<double>, draws);
    QFETCH(QString, middle);
    ScriptedRandom random;
    random.values.assign(draws.begin(), draws.end());
    const QString text = composePhoneText(QStringLiteral("Luca"), level, correct, random);
    QCOMPARE(text, QStringLiteral("CI STIAMO CONNETTENDO...\r\n\r\nLuca: ") + middle +
                       QStringLiteral("\r\n\r\nFINE COMUNICAZIONE."));
    QCOMPARE(random.reseeds, draws.size());
}

void TestLifelineRules::callPositionKeepsItsPart_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<int>("expected");
    // Worded first as "AB" "CDEF" "GH": header 0..1, body 2..5, closing 6..8.
    const QStringList longer{"A", "CDEFGHIJ", "XYZ"};
    const QStringList shorter{"A", "CD", "XYZ"};
    // Positions keep their offset inside their own part. Position 5, offset 3 in the body, lands
    // at 1 + 3 = 4. Position 6 starts the closing, which now begins at 1 + 8 = 9, and position 8,
    // offset 2 there, lands at 11. Header position 1 is past the new one-letter header and is cut
    // to 1, the same place the body starts.
    QTest::newRow("start") << 0 << longer << 0;
    QTest::newRow("in the header, cut to fit") << 1 << longer << 1;
    QTest::newRow("body start") << 2 << longer << 1;
    QTest::newRow("in the body") << 5 << longer << 4;
    QTest::newRow("closing start") << 6 << longer << 9;
    QTest::newRow("complete") << 8 << longer << 11;
    // Short of the closing line stays short of it: its sound is still to come.
    QTest::newRow("body end, shorter body") << 5 << shorter << 2;
    QTest::newRow("closing start, shorter body") << 6 << shorter << 3;
}

// The old script is always "AB", "CDEF", "GH"; each row supplies only the reworded parts.
void TestLifelineRules::callPositionKeepsItsPart() {
    QFETCH(int, from);
    QFETCH(QStringList, to);
    QFETCH(int, expected);
    const PhoneScript::Parts before{QStringLiteral("AB"), QStringLiteral("CDEF"),
                                    QStringLiteral("GH")};
    const PhoneScript::Parts after{to[0], to[1], to[2]};
    QCOMPARE(PhoneScript::mapPosition(from, before, after), qsizetype(expected));
}

// Same QtTest entry point as the other test files, with the .moc include supplying the meta-object
// code.
QTEST_GUILESS_MAIN(TestLifelineRules)
#include "test_lifeline_rules.moc"
