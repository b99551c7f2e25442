#pragma once

#include <QString>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

// Plays one sound at a time; a new sound replaces the one playing. Missing or broken files
// are silent.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& path) = 0;
    // Silences the sound playing, if any.
    virtual void stop() = 0;
};

// The media stack is built at the first sound that actually plays: sound is off by default
// and start-up should not pay for it.
class QtSoundPlayer final : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(const QString& path) override;
    void stop() override;

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};
