#include "lifeline_rules.h"

#include "platform/random_source.h"

#include <algorithm>

std::pair<int, int> fiftyFiftyDraw(int c, RandomSource& random) {
    for (;;) {
        random.reseed();
        const int a = chooseAmong(random, 4);
        const int b = chooseAmong(random, 4);
        if (a != b && a != c && b != c)
            return {a, b};
    }
}

namespace {
int drawAnswerExcept(RandomSource& random, std::initializer_list<int> taken) {
    for (;;) {
        const int x = chooseAmong(random, 4);
        if (std::find(taken.begin(), taken.end(), x) == taken.end())
            return x;
    }
}

void setShare(PollResult& poll, int answer, int share) {
    if (answer >= 1 && answer <= 4)
        poll.shares[answer - 1] = share;
}
} // namespace

PollResult computePoll(int d, int c, RandomSource& random) {
    PollResult poll;
    random.reseed();
    poll.p = 100 - (9 * d - 2 * d - 7);
    poll.s2 = drawBelow(random, 100 - poll.p);
    poll.x2 = drawAnswerExcept(random, {c});
    const int t = chooseAmong(random, 2);
    poll.s3 = static_cast<int>((100.0 - poll.p - poll.s2) / 2.0) + t;
    poll.x3 = drawAnswerExcept(random, {c, poll.x2});
    poll.s4 = 100 - poll.p - poll.s2 - poll.s3;
    if (poll.s4 < 1) {
        poll.p -= 3;
        poll.s4 += 3;
    }
    // At the last question the move can take the correct share below zero; the rest of the
    // deficit then comes off the largest wrong share, so every share stays a true percentage.
    if (poll.p < 0) {
        int* largest = &poll.s2;
        for (int* s : {&poll.s3, &poll.s4})
            if (*s > *largest)
                largest = s;
        *largest += poll.p;
        poll.p = 0;
    }
    poll.x4 = drawAnswerExcept(random, {c, poll.x2, poll.x3});
    setShare(poll, c, poll.p);
    setShare(poll, poll.x2, poll.s2);
    setShare(poll, poll.x3, poll.s3);
    setShare(poll, poll.x4, poll.s4);
    return poll;
}

double pollMaskHeight(int share) {
    return 2220.0 - share * 2220.0 / 100.0;
}

namespace {
const QString lineBreak = QStringLiteral("\r\n");

// Table A: the opening; entries 3 and 4 go on with a person from table B.
const std::array<QString, 7> openings{
    QStringLiteral("Dunque... vediamo.. Aspetta che cerco nell'enciclopedia... "),
    QStringLiteral("Dunque, aspetta che cerco su Internet... vuvuvu... MMH... "),
    QStringLiteral("Allora, chiedo agli altri... Sì, ma... Ok, hai chiesto "),
    QStringLiteral("Allora, chiedo agli altri... Sì, ma... Ok, hai chiesto "),
    QStringLiteral("Sai che non lo so? Lasciami riflettere...... ... E' la.... Sì! Ok, "),
    QStringLiteral("Aspetta, secondo me è abbastanza facile rispondere... E' senza dubbio la... "
                   "anzi, no no... Ah, sì! "),
    QStringLiteral("Sì, sono sicuro. O quasi. Diciamo che ho buone probabilità di darti la la "
                   "risposta giusta..."),
};

// Table B: whom the friend asked.
const std::array<QString, 6> persons{
    QStringLiteral("al nonno, che lui sa tutto? "),
    QStringLiteral("a Nerio, che è tanto un bravo ragazzo? "),
    QString(),
    QStringLiteral("a mamma? Mi posso fidare? va be... "),
    QStringLiteral("a Oswin, il maggiordomo? Perfetto..."),
    QStringLiteral("a Ilvana, che è tanto acculturata? "),
};

// Table C: the sentence that names an answer, by band of the call.
struct AnswerSentence {
    int firstLevel, lastLevel;
    int draws;     // 0: no draw, always right
    int wrongDraw; // the draw m that names a wrong answer
    const char* rightTail;
    const char* wrongTailWhenFirst; // after "2" when the correct answer is 1
    const char* wrongTail;          // after c - 1 otherwise
};
const std::array<AnswerSentence, 3> answerSentences{{
    {0, 4, 0, 0, "°. In bocca al lu...", "", ""},
    {5, 10, 5, 1, "°. In bocca al lu...", "2°. Mi racc...", "°. Buona for..."},
    {11, 14, 2, 2, "°. Cia...", "2°. Buona fortu...",
     "°. Salutami tanto quel simpatico faccione di Ubaldo Ze..."},
}};

QString answerSentence(int level, int c, RandomSource& random) {
    const QString start = QStringLiteral(" Dovrebbe essere la ");
    for (const AnswerSentence& a : answerSentences) {
        if (level < a.firstLevel || level > a.lastLevel)
            continue;
        int m = 0;
        if (a.draws > 0) {
            random.reseed();
            m = chooseAmong(random, a.draws);
        }
        if (a.draws == 0 || m != a.wrongDraw)
            return start + QString::number(c) + QString::fromUtf8(a.rightTail);
        if (c == 1)
            return start + QString::fromUtf8(a.wrongTailWhenFirst);
        return start + QString::number(c - 1) + QString::fromUtf8(a.wrongTail);
    }
    return start;
}
} // namespace

QString composePhoneText(const QString& name, int level, int c, RandomSource& random) {
    QString text = QStringLiteral("CI STIAMO CONNETTENDO...") + lineBreak + lineBreak + name +
                   QStringLiteral(": ");
    random.reseed();
    const int k = chooseAmong(random, static_cast<int>(openings.size()));
    text += openings[k - 1];
    if (k == 3 || k == 4) {
        random.reseed();
        text += persons[chooseAmong(random, static_cast<int>(persons.size())) - 1];
    }
    text += answerSentence(level, c, random);
    text += lineBreak + lineBreak + QStringLiteral("FINE COMUNICAZIONE.");
    return text;
}

std::array<int, 4> roomShares(const std::array<int, 4>& votes) {
    std::array<int, 4> shares{};
    const long long total = votes[0] + votes[1] + votes[2] + votes[3];
    if (total <= 0)
        return shares;
    std::array<long long, 4> remainders{};
    int given = 0;
    for (int i = 0; i < 4; ++i) {
        shares[i] = int(votes[i] * 100LL / total);
        remainders[i] = votes[i] * 100LL % total;
        given += shares[i];
    }
    for (; given < 100; ++given) {
        int best = 0;
        for (int i = 1; i < 4; ++i)
            if (remainders[i] > remainders[best])
                best = i;
        ++shares[best];
        remainders[best] = -1;
    }
    return shares;
}
