// The engine's lifelines: fifty-fifty, the audience poll and the phone call.
#include "engine/game_engine.h"

#include "lifelines/lifeline_rules.h"
#include "platform/film.h"

// A lifeline acts once per game, in its phases, after the player confirms it.
bool GameEngine::confirmLifeline(Command command, const Board::Lifeline& icon) {
    if (!acts(command) || !icon.shown || !icon.enabled)
        return false;
    return guardedPrompts_.ask(
               QStringLiteral("ATTENZIONE:\r\nSei sicuro di voler utilizzare ora questo aiuto?"),
               QStringLiteral("Conferma")) &&
           acts(command);
}

void GameEngine::fiftyFifty() {
    if (!confirmLifeline(Command::FiftyFifty, board_.fiftyFifty))
        return;
    const auto [a, b] = fiftyFiftyDraw(drawn_.correct[level_], *platform_.random);
    board_.answers[a - 1].enabled = false;
    board_.answers[b - 1].enabled = false;
    board_.fiftyFifty.shown = false;
    if (levelSounds_ >= 1)
        sound(bandSound(fiftyFiftySounds, level_));
    publish();
}

void GameEngine::poll() {
    if (!confirmLifeline(Command::Poll, board_.poll))
        return;
    // The audience votes on the question on screen. Three seconds of waiting with the sound
    // off, two otherwise.
    const PollResult result = computePoll(shownLevel_ + 1, shownCorrect_, *platform_.random);
    view_.openPoll(result, platform_.interval(board_.soundOn ? 2000 : 3000));
    if (levelSounds_ >= 1)
        sound(bandSound(pollSounds, level_));
    board_.poll.shown = false;
    publish();
}

void GameEngine::phone() {
    if (!confirmLifeline(Command::Phone, board_.phone))
        return;
    board_.phoneText.clear();
    phoneChars_ = 0;
    film_.stop();
    board_.filmShown = false;
    const QString name = guardedPrompts_.input(QStringLiteral("Allora, chi vuoi chiamare?"),
                                               QStringLiteral("Telefonata:"), QString());
    phoneScript_ = composePhoneText(name, level_, drawn_.correct[level_], *platform_.random);
    sound(QStringLiteral("tele.mp3"));
    phoneTimer.start();
    board_.phone.shown = false;
    board_.phoneTextShown = true;
    publish();
}

// One character a tick; the closing sound comes as "FINE COMUNICAZIONE." begins.
void GameEngine::phoneTick() {
    if (!acts(Command::PhoneTick))
        return;
    if (phoneScript_.size() - phoneClosingTail == phoneChars_ && levelSounds_ >= 1) {
        const QString closing = bandSound(callEndSounds, level_);
        if (!closing.isEmpty())
            sound(closing);
    }
    ++phoneChars_;
    board_.phoneText = phoneScript_.left(phoneChars_);
    if (phoneChars_ >= phoneScript_.size())
        phoneTimer.stop();
    publish();
}

// A call ends with its game or its list: the text goes and the studio comes back.
void GameEngine::endPhoneCall() {
    if (phoneScript_.isEmpty() && board_.filmShown)
        return;
    phoneTimer.stop();
    phoneScript_.clear();
    phoneChars_ = 0;
    board_.phoneTextShown = false;
    board_.filmShown = true;
}
