#pragma once

#include <QString>

#include <array>
#include <utility>

class RandomSource;

// The two different wrong answers (1..4) that the fifty-fifty removes; c is the correct one.
std::pair<int, int> fiftyFiftyDraw(int c, RandomSource& random);

// The audience poll for question number d (1..15) with correct answer c.
struct PollResult {
    std::array<int, 4> shares{}; // by answer, A to D
    int p = 0, s2 = 0, s3 = 0, s4 = 0;
    int x2 = 0, x3 = 0, x4 = 0;
};
PollResult computePoll(int d, int c, RandomSource& random);
// The room's votes by answer as percentages summing to 100 (largest remainders; ties go to
// the earlier answer); all zero when nobody voted.
std::array<int, 4> roomShares(const std::array<int, 4>& votes);
// Height in twips of the black mask over a bar showing share s.
double pollMaskHeight(int share);

// The phone conversation: drawn once when the call starts, worded in the language in use each
// time it is written out, so a change of language mid-call re-words the same call.
struct PhoneScript {
    enum class Naming { Right, WrongWhenFirst, Wrong };
    // The call as three parts: the connecting line, the friend's words, the closing line.
    struct Parts {
        QString header, body, closing;
        qsizetype closingStart() const { return header.size() + body.size(); }
    };

    QString friendName;
    int opening = 1;      // table A, 1..7
    int person = 0;       // table B, 1..6, or 0 for none
    int sentenceRow = -1; // table C's band, or -1 for none
    Naming naming = Naming::Right;
    int named = 0; // the answer the friend names, 1..4

    Parts parts() const;
    QString text() const;
    // Where typing at `position` of the call worded as `from` goes on in the wording `to`: the
    // same part, as far in as it fits.
    static qsizetype mapPosition(qsizetype position, const Parts& from, const Parts& to);
};
PhoneScript drawPhoneScript(const QString& name, int level, int c, RandomSource& random);
QString composePhoneText(const QString& name, int level, int c, RandomSource& random);
