// The engine's lifelines: fifty-fifty, the audience poll and the phone call.
#include "engine/game_engine.h"

#include "lifelines/lifeline_rules.h"

#include <QDateTime>

// A lifeline acts once per game, in its phases, after the player confirms it.
bool GameEngine::confirmLifeline(LifelineId id) {
    const Command command = lifelineRow(id).command;
    if (!acts(command) || boardRefuses(command, board_))
        return false;
    return guardedPrompts_.ask(
               tr("ATTENZIONE:\r\nSei sicuro di voler utilizzare ora questo aiuto?"),
               tr("Conferma")) &&
           acts(command);
}

void GameEngine::useLifeline(LifelineId id) {
    switch (id) {
    case LifelineId::FiftyFifty:
        fiftyFifty();
        break;
    case LifelineId::Phone:
        phone();
        break;
    case LifelineId::Poll:
        poll();
        break;
    }
}

void GameEngine::fiftyFifty() {
    if (!confirmLifeline(LifelineId::FiftyFifty))
        return;
    const auto [a, b] = fiftyFiftyDraw(inPlay_.correct, *platform_.random);
    for (const int removed : {a - 1, b - 1}) {
        inPlay_.removed[removed] = true;
        board_.answers[removed].enabled = false;
    }
    board_.lifeline(LifelineId::FiftyFifty).used = true;
    tell(&GameObserver::answersRemoved, AnswersRemoved{inPlay_.number(), inPlay_.removed});
    if (levelSounds_ >= 1)
        sound(Sound::FiftyFifty);
    publish();
}

void GameEngine::poll() {
    if (!confirmLifeline(LifelineId::Poll))
        return;
    if (phonesInRoom() > 0) {
        openRoomPoll();
        if (levelSounds_ >= 1)
            sound(Sound::Poll);
        board_.lifeline(LifelineId::Poll).used = true;
        publish();
        return;
    }
    // The audience votes on the question on screen. Three seconds of waiting with the sound
    // off, two otherwise.
    const PollResult result = computePoll(inPlay_.number(), inPlay_.correct, *platform_.random);
    const int wait = platform_.interval(board_.soundOn ? 2000 : 3000);
    openPoll_ = result;
    pollVotesAtMs_ = QDateTime::currentMSecsSinceEpoch() + wait;
    forEachObserver([&](GameObserver& o) { o.pollOpened(result, wait); });
    if (levelSounds_ >= 1)
        sound(Sound::Poll);
    board_.lifeline(LifelineId::Poll).used = true;
    publish();
}

void GameEngine::phone() {
    if (!confirmLifeline(LifelineId::Phone))
        return;
    board_.phoneText.clear();
    phoneChars_ = 0;
    filmStop();
    board_.filmShown = false;
    const QString name =
        guardedPrompts_.input(tr("Allora, chi vuoi chiamare?"), tr("Telefonata:"), QString());
    call_ = drawPhoneScript(name, inPlay_.index, inPlay_.correct, *platform_.random);
    callWords_ = call_->parts();
    callScript_ = call_->text();
    sound(Sound::PhoneCall);
    phoneTimer.start();
    board_.lifeline(LifelineId::Phone).used = true;
    board_.phoneTextShown = true;
    publish();
}

// One character a tick; the closing sound comes as the closing line begins.
void GameEngine::phoneTick() {
    if (!acts(Command::PhoneTick))
        return;
    if (callWords_.closingStart() - 1 == phoneChars_ && levelSounds_ >= 1)
        sound(Sound::CallEnd);
    ++phoneChars_;
    board_.phoneText = callScript_.left(phoneChars_);
    if (phoneChars_ >= callScript_.size())
        phoneTimer.stop();
    publish();
}

// A call ends with its game or its list: the text goes and the studio comes back.
void GameEngine::endPhoneCall() {
    if (callScript_.isEmpty() && board_.filmShown)
        return;
    phoneTimer.stop();
    call_.reset();
    callWords_ = {};
    callScript_.clear();
    phoneChars_ = 0;
    board_.phoneTextShown = false;
    board_.filmShown = true;
}
