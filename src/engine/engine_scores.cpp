// The engine's end of game: walking away, scoring, the cheque and the play-again question.
#include "engine/game_engine.h"

#include "scores/score_rules.h"
#include "scores/walk_away.h"

void GameEngine::walkAway() {
    if (!acts(Command::WalkAway) || boardRefuses(Command::WalkAway, board_))
        return;
    if (!guardedPrompts_.ask(tr("Sei proprio sicuro di volerci lasciare a questo punto?"),
                             tr("Attenzione")) ||
        !acts(Command::WalkAway))
        return;
    if (inPlay_.index == 0) {
        guardedPrompts_.message(tr("Ma non scherzare! Gioca, gioca..."), QStringLiteral("Krel"),
                                Prompts::Buttons::Ok, Prompts::Icon::Exclamation);
        return;
    }
    if (levelSounds_ > 0)
        sound(Sound::WrongAnswer);
    guardedPrompts_.message(walkAwayMessage(inPlay_.index, board_.currency), QStringLiteral("Krel"),
                            Prompts::Buttons::Ok, Prompts::Icon::Exclamation);
    scoreRoom(true);
    saveHighScore(GameEnded::How::WalkedAway);
    endGame();
}

// Scores the game once, from the question on screen and the clock's ticks, and shows both
// tables as they were stored (or, when the store failed, as they would have been, followed by
// the message that this score was not saved).
void GameEngine::saveHighScore(GameEnded::How how) {
    if (scored_)
        return;
    scored_ = true;
    // The steps won: the question on screen's row, all fifteen for the top prize.
    const int won = how == GameEnded::How::Won ? inPlay_.number() : inPlay_.index;
    const qint64 code = scoreCode(gameScore(won, clockTicks_)).value_or(0);
    const auto failure = scores_.record(code, entryName(board_.name));
    tell(&GameObserver::gameEnded, GameEnded{how, inPlay_.number(), code});
    rankRoom();
    showHighScores();
    if (failure)
        reportSettingsFailure(*failure, SettingsChange::GameScore);
}

void GameEngine::highScores() {
    if (!acts(Command::HighScores))
        return;
    if (const auto failure = scores_.refresh())
        reportSettingsFailure(*failure, SettingsChange::Settings);
    showHighScores();
}

void GameEngine::showHighScores() {
    publish();
    enterModal();
    host_.showHighScores(scores_.lists(), [this] { return clearScores(); });
    leaveModal();
}

std::optional<ScoreLists> GameEngine::clearScores() {
    if (!guardedPrompts_.ask(tr("Sei sicuro di voler cancellare tutti i punteggi??"),
                             tr("Attenzione")))
        return std::nullopt;
    if (const auto failure = scores_.clearAll())
        reportSettingsFailure(*failure, SettingsChange::Clearing);
    return scores_.lists();
}

// The cheque arrives fifteen seconds after the victory blink.
void GameEngine::chequeTick() {
    if (!acts(Command::ChequeTick))
        return;
    chequeTimer.stop();
    if (holdIfModal(HeldStep::ChequeEnd))
        return;
    saveHighScore(GameEnded::How::Won);
    endGame();
}

// The decided game is over: the board clears and the player may play again.
void GameEngine::endGame() {
    setPhase(Phase::Ended);
    suspenseTimer.stop();
    blinkTimer.stop();
    chequeTimer.stop();
    heldStep_ = HeldStep::None;
    board_.panel.shown = false;
    hideBars();
    hideVerdictTexts();
    board_.panel.loadingNotice = true;
    const bool again = guardedPrompts_.ask(tr("Desideri giocare ancora?"), QStringLiteral("Krel"));
    QString name;
    if (again)
        name = guardedPrompts_.input(tr("Digita il tuo nome:"), tr("Inserisci il tuo nome:"),
                                     playerName_);
    resetBoard();
    publish();
    if (!name.isEmpty())
        startGame(name);
}

// The board of no game: lifelines, door, clock, question, lights and answers put away, and
// whatever belonged to the game ended.
void GameEngine::resetBoard() {
    endBelongings();
    for (Board::Lifeline& l : board_.lifelines)
        l.enabled = false;
    board_.walkAwayEnabled = false;
    clockTimer.stop();
    board_.clockShown = false;
    board_.creditShown = true;
    board_.questionShown = false;
    lightsOff();
    board_.currentStep = -1;
    for (Board::Answer& a : board_.answers)
        a.textShown = a.letterShown = false;
}

// Ends what belongs to a game: its timers, its phone call, its poll window, its pick and its
// bar colours.
void GameEngine::endBelongings() {
    suspenseTimer.stop();
    blinkTimer.stop();
    chequeTimer.stop();
    heldStep_ = HeldStep::None;
    endPhoneCall();
    closePoll();
    pick_ = -1;
    paintBars(BarColour::Rest);
    hideBars();
}
