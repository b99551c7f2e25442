#include "sounds.h"

#include "answering/prize_ladder.h"

#include <array>

namespace {

// Whose band picks the file.
enum class BandOf {
    Fixed,        // one file whatever the question
    Question,     // the question on screen
    NextQuestion, // the question a right answer leads to
    LastStepWon,  // the step below the question on screen (the first band before any)
};

struct SoundRow {
    Sound sound;
    BandOf bandOf;
    std::array<const char*, 3> files; // easy, middle, hard; a fixed sound has one
};

// clang-format off
constexpr std::array<SoundRow, 10> soundTable{{
    {Sound::ThemeTune,   BandOf::Fixed,        {"sigl.mp3"}},
    {Sound::NewGame,     BandOf::Fixed,        {"domfa.mp3"}},
    {Sound::Question,    BandOf::Question,     {"domfa.mp3", "domme.mp3", "domdu.mp3"}},
    {Sound::FiftyFifty,  BandOf::Question,     {"pafa.mp3", "pame.mp3", "padu.mp3"}},
    {Sound::Poll,        BandOf::Question,     {"pubfa.mp3", "pubme.mp3", "pubme.mp3"}},
    {Sound::PhoneCall,   BandOf::Fixed,        {"tele.mp3"}},
    {Sound::CallEnd,     BandOf::Question,     {"finfa.mp3", "finme.mp3", "findu.mp3"}},
    {Sound::RightAnswer, BandOf::NextQuestion, {"corfa.mp3", "corme.mp3", "cordi.mp3"}},
    {Sound::TopPrize,    BandOf::Fixed,        {"cordi.mp3"}},
    {Sound::WrongAnswer, BandOf::LastStepWon,  {"wrofa.mp3", "wrome.mp3", "wrome.mp3"}},
}};
// clang-format on

constexpr bool everySoundInItsRow() {
    for (int i = 0; i < int(soundTable.size()); ++i)
        if (soundTable[i].sound != Sound(i))
            return false;
    return soundTable.back().sound == Sound::WrongAnswer;
}
static_assert(everySoundInItsRow(), "one row per sound, in the order of the enum");

} // namespace

QString soundFile(Sound sound, int index) {
    const SoundRow& row = soundTable[static_cast<int>(sound)];
    Band band = Band::Easy;
    switch (row.bandOf) {
    case BandOf::Fixed:
        return QLatin1String(row.files[0]);
    case BandOf::Question:
        band = bandOf(index);
        break;
    case BandOf::NextQuestion:
        band = bandOf(index + 1 < int(prizeLadder.size()) ? index + 1 : index);
        break;
    case BandOf::LastStepWon:
        band = index <= 0 ? Band::Easy : bandOf(index - 1);
        break;
    }
    return band == Band::None ? QString() : QLatin1String(row.files[static_cast<int>(band)]);
}
