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

// The phone conversation, composed once when the call starts.
QString composePhoneText(const QString& name, int level, int c, RandomSource& random);
inline constexpr int phoneClosingTail = 20; // "FINE COMUNICAZIONE." and one character before it
