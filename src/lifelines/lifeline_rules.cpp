/*
 * Holds the rules behind the lifelines: the fifty-fifty draw, the audience poll's shares, the
 * phone friend's script, and turning the room's votes into percentages. Each draw takes a
 * RandomSource and reseeds it before drawing. The phone call is drawn once into a PhoneScript of
 * indexes and choices. Its text is rebuilt from that script through translate each time it is
 * asked for, and mapPosition carries a typing position from one rendering to another.
 */
#include "lifeline_rules.h"

#include "platform/random_source.h"

#include <QCoreApplication>

#include <algorithm>

// c is the correct answer, 1..4. Both answers are redrawn, with a reseed each time, until they are
// two different answers and neither is c.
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
// Draws among the four answers until it gets one that is not in taken.
int drawAnswerExcept(RandomSource& random, std::initializer_list<int> taken) {
    for (;;) {
        const int x = chooseAmong(random, 4);
        if (std::find(taken.begin(), taken.end(), x) == taken.end())
            return x;
    }
}

// Answers outside 1..4, such as a correct answer the list did not name, are skipped.
void setShare(PollResult& poll, int answer, int share) {
    if (answer >= 1 && answer <= 4)
        poll.shares[answer - 1] = share;
}
} // namespace

PollResult computePoll(int d, int c, RandomSource& random) {
    PollResult poll;
    random.reseed();
    // The correct share is 107 − 7d: for example d = 1 gives 100 and d = 15 gives 2.
    poll.p = 100 - (9 * d - 2 * d - 7);
    // s2 takes part of what the correct share leaves, s3 about half of the rest plus t, and s4
    // whatever remains, so the four sum to 100.
    poll.s2 = drawBelow(random, 100 - poll.p);
    poll.x2 = drawAnswerExcept(random, {c});
    const int t = chooseAmong(random, 2);
    poll.s3 = static_cast<int>((100.0 - poll.p - poll.s2) / 2.0) + t;
    poll.x3 = drawAnswerExcept(random, {c, poll.x2});
    poll.s4 = 100 - poll.p - poll.s2 - poll.s3;
    // Moves 3 points from the correct share so that the last wrong answer shows at least
    // something.
    if (poll.s4 < 1) {
        poll.p -= 3;
        poll.s4 += 3;
    }
    // At the last question the move can take the correct share below zero; the rest of the
    // deficit then comes off the largest wrong share, so every share stays a true percentage.
    if (poll.p < 0) {
        // Example: p = −1 with s2 = 50, s3 = 48, s4 = 3 gives s2 = 49 and p = 0, and the total
        // stays 100.
        int* largest = &poll.s2;
        for (int* s : {&poll.s3, &poll.s4})
            if (*s > *largest)
                largest = s;
        *largest += poll.p;
        poll.p = 0;
    }
    // With c, x2 and x3 taken, this is the one answer left.
    poll.x4 = drawAnswerExcept(random, {c, poll.x2, poll.x3});
    // Shares are stored by answer number minus one, so the figures line up with A..D.
    setShare(poll, c, poll.p);
    setShare(poll, poll.x2, poll.s2);
    setShare(poll, poll.x3, poll.s3);
    setShare(poll, poll.x4, poll.s4);
    return poll;
}

// A 0..100 share becomes the height of the mask, from 2220 down to 0; for example, 40 gives 1332.
double pollMaskHeight(int share) {
    return 2220.0 - share * 2220.0 / 100.0;
}

namespace {
const QString lineBreak = QStringLiteral("\r\n");

// Table A: the opening; entries 3 and 4 go on with a person from table B.
const std::array<const char*, 7> openings{
    QT_TRANSLATE_NOOP("PhoneCall", "Dunque... vediamo.. Aspetta che cerco nell'enciclopedia... "),
    QT_TRANSLATE_NOOP("PhoneCall", "Dunque, aspetta che cerco su Internet... vuvuvu... MMH... "),
    QT_TRANSLATE_NOOP("PhoneCall", "Allora, chiedo agli altri... Sì, ma... Ok, hai chiesto "),
    QT_TRANSLATE_NOOP("PhoneCall", "Allora, chiedo agli altri... Sì, ma... Ok, hai chiesto "),
    QT_TRANSLATE_NOOP("PhoneCall",
                      "Sai che non lo so? Lasciami riflettere...... ... E' la.... Sì! Ok, "),
    QT_TRANSLATE_NOOP("PhoneCall",
                      "Aspetta, secondo me è abbastanza facile rispondere... E' senza dubbio la... "
                      "anzi, no no... Ah, sì! "),
    QT_TRANSLATE_NOOP("PhoneCall",
                      "Sì, sono sicuro. O quasi. Diciamo che ho buone probabilità di darti la la "
                      "risposta giusta..."),
};

// Table B: whom the friend asked; the third asks nobody in particular.
const std::array<const char*, 6> persons{
    QT_TRANSLATE_NOOP("PhoneCall", "al nonno, che lui sa tutto? "),
    QT_TRANSLATE_NOOP("PhoneCall", "a Nerio, che è tanto un bravo ragazzo? "),
    nullptr,
    QT_TRANSLATE_NOOP("PhoneCall", "a mamma? Mi posso fidare? va be... "),
    QT_TRANSLATE_NOOP("PhoneCall", "a Oswin, il maggiordomo? Perfetto..."),
    QT_TRANSLATE_NOOP("PhoneCall", "a Ilvana, che è tanto acculturata? "),
};

// Table C: the sentence that names an answer, by band of the call; %1 is the answer named.
struct AnswerSentence {
    // An inclusive band of call levels; the three rows cover 0..14 with no gap.
    int firstLevel, lastLevel;
    int draws;     // 0: no draw, always right
    // Band 5..10 names a wrong answer when the draw among five gives 1; band 11..14 does so when
    // the draw among two gives 2.
    int wrongDraw; // the draw m that names a wrong answer
    const char* right;
    const char* wrongWhenFirst; // names answer 2 when the correct answer is 1
    const char* wrong;          // names c - 1 otherwise
};
const std::array<AnswerSentence, 3> answerSentences{{
    {0, 4, 0, 0, QT_TRANSLATE_NOOP("PhoneCall", " Dovrebbe essere la %1°. In bocca al lu..."),
     nullptr, nullptr},
    {5, 10, 5, 1, QT_TRANSLATE_NOOP("PhoneCall", " Dovrebbe essere la %1°. In bocca al lu..."),
     QT_TRANSLATE_NOOP("PhoneCall", " Dovrebbe essere la 2°. Mi racc..."),
     QT_TRANSLATE_NOOP("PhoneCall", " Dovrebbe essere la %1°. Buona for...")},
    {11, 14, 2, 2, QT_TRANSLATE_NOOP("PhoneCall", " Dovrebbe essere la %1°. Cia..."),
     QT_TRANSLATE_NOOP("PhoneCall", " Dovrebbe essere la 2°. Buona fortu..."),
     QT_TRANSLATE_NOOP("PhoneCall",
                       " Dovrebbe essere la %1°. Salutami tanto quel simpatico faccione di "
                       "Ubaldo Ze...")},
}};

// A null entry, such as the third person, gives an empty string.
QString words(const char* text) {
    return text ? QCoreApplication::translate("PhoneCall", text) : QString();
}

// The closing line: its first character is where the closing sound starts.
QString closingLine() {
    return QCoreApplication::translate("PhoneCall", "FINE COMUNICAZIONE.");
}
} // namespace

PhoneScript drawPhoneScript(const QString& name, int level, int c, RandomSource& random) {
    PhoneScript script;
    script.friendName = name;
    random.reseed();
    script.opening = chooseAmong(random, static_cast<int>(openings.size()));
    // Only openings 3 and 4 end with a name from the persons table; for any other opening, person
    // keeps its default and parts adds nothing.
    if (script.opening == 3 || script.opening == 4) {
        random.reseed();
        script.person = chooseAmong(random, static_cast<int>(persons.size()));
    }
    for (int row = 0; row < static_cast<int>(answerSentences.size()); ++row) {
        const AnswerSentence& a = answerSentences[row];
        if (level < a.firstLevel || level > a.lastLevel)
            continue;
        int m = 0;
        if (a.draws > 0) {
            random.reseed();
            m = chooseAmong(random, a.draws);
        }
        script.sentenceRow = row;
        if (a.draws == 0 || m != a.wrongDraw)
            script.naming = PhoneScript::Naming::Right;
        else
            script.naming =
                c == 1 ? PhoneScript::Naming::WrongWhenFirst : PhoneScript::Naming::Wrong;
        // The Wrong sentence names the answer one below the correct one, so a correct answer of 3
        // gives "la 2°". When the correct answer is 1, the sentence with the fixed 2 is used
        // instead, since c − 1 would be 0.
        script.named = script.naming == PhoneScript::Naming::Wrong ? c - 1 : c;
        break;
    }
    return script;
}

// Splits the call into header, body and closing, so mapPosition can align positions between two
// renderings.
PhoneScript::Parts PhoneScript::parts() const {
    Parts p;
    p.header = QCoreApplication::translate("PhoneCall", "CI STIAMO CONNETTENDO...") + lineBreak +
               lineBreak;
    p.body = friendName + QStringLiteral(": ") + words(openings.at(opening - 1)) +
             (person > 0 ? words(persons.at(person - 1)) : QString());
    // A level outside every band leaves no sentence row, and the body ends without naming an
    // answer.
    if (sentenceRow >= 0) {
        const AnswerSentence& a = answerSentences.at(sentenceRow);
        if (naming == Naming::WrongWhenFirst)
            p.body += words(a.wrongWhenFirst);
        else
            p.body += words(naming == Naming::Right ? a.right : a.wrong).arg(named);
    }
    p.body += lineBreak + lineBreak;
    p.closing = closingLine();
    return p;
}

QString PhoneScript::text() const {
    const Parts p = parts();
    return p.header + p.body + p.closing;
}

// Finds the part that the position falls in and keeps its offset inside that part, clamped to the
// size of the same part in to. Past the header and body, a position lands in the closing. Example:
// with a from header of 30 and body of 120, and a to header of 28 and body of 100, position 140
// maps to 28 + 99 = 127.
qsizetype PhoneScript::mapPosition(qsizetype position, const Parts& from, const Parts& to) {
    const std::array<qsizetype, 3> fromSizes{from.header.size(), from.body.size(),
                                             from.closing.size()};
    const std::array<qsizetype, 3> toSizes{to.header.size(), to.body.size(), to.closing.size()};
    qsizetype fromStart = 0, toStart = 0;
    for (int part = 0; part < 3; ++part) {
        if (position < fromStart + fromSizes[part] || part == 2) {
            // Short of the closing line stays short of it, so its sound is still to come.
            const qsizetype room = part == 1 ? toSizes[part] - 1 : toSizes[part];
            return toStart +
                   std::clamp<qsizetype>(position - fromStart, 0, std::max<qsizetype>(room, 0));
        }
        fromStart += fromSizes[part];
        toStart += toSizes[part];
    }
    return toStart;
}

// Draws and renders in one step, for callers that do not keep the script.
QString composePhoneText(const QString& name, int level, int c, RandomSource& random) {
    return drawPhoneScript(name, level, c, random).text();
}

// Floors each share and then gives the missing points, one at a time, to the largest remainders,
// each answer at most once. Ties go to the lower answer. Example: votes {1,1,1,0} give
// {34,33,33,0}. With no votes, every share is zero.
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
        // Marking the remainder −1 keeps this answer from getting a second extra point.
        remainders[best] = -1;
    }
    return shares;
}
