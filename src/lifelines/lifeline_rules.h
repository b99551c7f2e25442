#pragma once

#include <QString>

#include <array>
#include <utility>

class RandomSource;

// Level bands that choose the sound of a question or a lifeline.
enum class Band { Easy, Middle, Hard, None };
Band bandOf(int level);

// One sound per band; an empty name means silence.
struct BandSounds {
    const char* easy;
    const char* middle;
    const char* hard;
};
inline constexpr BandSounds questionSounds{"domfa.mp3", "domme.mp3", "domdu.mp3"};
inline constexpr BandSounds fiftyFiftySounds{"pafa.mp3", "pame.mp3", "padu.mp3"};
inline constexpr BandSounds pollSounds{"pubfa.mp3", "pubme.mp3", "pubme.mp3"};
inline constexpr BandSounds callEndSounds{"finfa.mp3", "finme.mp3", "findu.mp3"};
// The file of a band, or an empty text for a level outside 0..14.
QString bandSound(const BandSounds& sounds, int level);

// The two different wrong answers (1..4) that the fifty-fifty removes; c is the correct one.
std::pair<int, int> fiftyFiftyDraw(int c, RandomSource& random);

// The audience poll for question number d (1..15) with correct answer c.
struct PollResult {
    std::array<int, 4> shares{}; // by answer, A to D
    int p = 0, s2 = 0, s3 = 0, s4 = 0;
    int x2 = 0, x3 = 0, x4 = 0;
};
PollResult computePoll(int d, int c, RandomSource& random);
// Height in twips of the black mask over a bar showing share s.
double pollMaskHeight(int share);

// The phone conversation, composed once when the call starts.
QString composePhoneText(const QString& name, int level, int c, RandomSource& random);
inline constexpr int phoneClosingTail = 20; // "FINE COMUNICAZIONE." and one character before it
