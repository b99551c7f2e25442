// The engine's answering: the pick, the withdrawal, the final answer, the suspense before the
// verdict and the blink that reveals it.
#include "engine/game_engine.h"

#include "platform/random_source.h"

namespace {
constexpr int blinkTickCount = 49; // the bar changes 49 times; the fiftieth tick ends the blink
} // namespace

void GameEngine::pick(int answer) {
    if (!acts(Command::Pick) || boardRefuses(Command::Pick, board_, answer))
        return;
    pick_ = answer;
    board_.panel.shown = true;
    board_.panel.finalAnswer = true;
    board_.panel.loadingNotice = false;
    board_.panel.progressShown = false;
    board_.bars[answer] = {true, BarColour::Picked};
    setPhase(Phase::Confirming);
    publish();
}

void GameEngine::withdraw() {
    if (!acts(Command::Withdraw))
        return;
    board_.panel.finalAnswer = false;
    board_.panel.shown = false;
    sound(Sound::WrongAnswer);
    hideBars();
    paintBars(BarColour::Rest);
    setPhase(Phase::Asking);
    publish();
}

void GameEngine::confirm() {
    if (!acts(Command::Confirm))
        return;
    board_.panel.finalAnswer = false;
    board_.panel.suspense = true;
    board_.panel.right = board_.panel.wrong = false;
    // Once the answer is final the room's poll can no longer help: it closes with what it has.
    if (roomPoll_ == RoomPoll::Open)
        finishRoomPoll();
    lockRoomAnswers();
    startSuspense();
    if (inPlay_.correct - 1 == pick_) {
        verdict_ = Verdict::Right;
        showAnswers();
    } else {
        verdict_ = Verdict::Wrong;
        board_.panel.shown = false;
        sound(Sound::WrongAnswer);
        board_.panel.shown = true;
        board_.panel.suspense = true;
        // The wrong answer's suspense is drawn anew.
        startSuspense();
    }
    setPhase(Phase::VerdictPending);
    publish();
}

void GameEngine::showAnswers() {
    for (Board::Answer& a : board_.answers) {
        a.enabled = true;
        a.textShown = true;
        a.letterShown = true;
    }
}

void GameEngine::startSuspense() {
    suspenseTicks_ = 0;
    platform_.random->reseed();
    suspenseTarget_ = drawBelow(*platform_.random, 8);
    suspenseTimer.start();
}

// The suspense lasts its drawn target plus two ticks.
void GameEngine::suspenseTick() {
    if (!acts(Command::SuspenseTick))
        return;
    if (suspenseTicks_ <= suspenseTarget_) {
        ++suspenseTicks_;
        return;
    }
    suspenseTimer.stop();
    if (!holdIfModal(HeldStep::SuspenseEnd))
        suspenseEnded();
}

void GameEngine::suspenseEnded() {
    using Kind = VerdictGiven::Kind;
    const bool right = verdict_ != Verdict::Wrong;
    const Kind kind = !right ? Kind::Wrong : inPlay_.number() == 15 ? Kind::TopPrize : Kind::Right;
    const BarColour colour = right ? BarColour::Rest : BarColour::Wrong;
    tell(&GameObserver::verdictGiven,
         VerdictGiven{kind, inPlay_.number(), pick_, inPlay_.correct, colour});
    scoreRoom(false);
    if (right)
        rightVerdict();
    else
        wrongVerdict();
    publish();
}

void GameEngine::rightVerdict() {
    if (inPlay_.number() == 15) {
        topPrize();
        return;
    }
    sound(Sound::RightAnswer);
    board_.panel.right = true;
    setPhase(Phase::Reveal);
    showQuestion(inPlay_.index + 1);
}

void GameEngine::wrongVerdict() {
    board_.panel.wrong = true;
    if (pick_ >= 0 && pick_ < 4)
        board_.bars[pick_] = {true, BarColour::Wrong};
    setPhase(Phase::Reveal);
    startBlink(Verdict::Wrong);
}

void GameEngine::topPrize() {
    sound(Sound::TopPrize);
    board_.panel.right = true;
    board_.clockShown = false;
    clockTimer.stop();
    board_.questionShown = false;
    board_.ladderLights[14] = true;
    board_.currentStep = -1;
    firstGame_ = false;
    board_.panel.shown = false;
    // A call made at the last question gives way to the victory, as at any right answer.
    board_.phoneTextShown = false;
    board_.filmShown = true;
    filmMovie(platform_.gamePath(QStringLiteral("\\vittoria.json")));
    filmPlay();
    setPhase(Phase::TopPrizePending);
    startBlink(Verdict::TopPrize);
}

void GameEngine::startBlink(Verdict after) {
    blinkTicks_ = 0;
    blinkAfter_ = after;
    blinkTimer.start();
}

// The bar of the answered question's correct answer blinks; after a right answer every bar is
// green again first.
void GameEngine::blinkTick() {
    if (!acts(Command::BlinkTick))
        return;
    if (board_.panel.right)
        paintBars(BarColour::Rest);
    if (blinkTicks_ < blinkTickCount) {
        const int k = inPlay_.correct - 1;
        if (k >= 0 && k < 4)
            board_.bars[k].shown = !board_.bars[k].shown;
        ++blinkTicks_;
        publish();
        return;
    }
    blinkTimer.stop();
    if (!holdIfModal(HeldStep::BlinkEnd))
        blinkEnded();
}

void GameEngine::blinkEnded() {
    switch (blinkAfter_) {
    case Verdict::Right:
        finishShowingQuestion();
        // What a phone call changed goes: its text, and the studio comes back.
        board_.phoneTextShown = false;
        board_.filmShown = true;
        filmPlay();
        setPhase(Phase::Asking);
        publish();
        break;
    case Verdict::TopPrize:
        for (Board::Answer& a : board_.answers)
            a.textShown = a.letterShown = false;
        chequeTimer.start();
        publish();
        break;
    case Verdict::Wrong:
        guardedPrompts_.message(wrongAnswerMessage(inPlay_.number(), board_.currency),
                                QStringLiteral("Krel"), Prompts::Buttons::Ok,
                                Prompts::Icon::Information);
        saveHighScore(GameEnded::How::Lost);
        endGame();
        break;
    }
}

void GameEngine::paintBars(BarColour colour) {
    for (Board::Bar& bar : board_.bars)
        bar.colour = colour;
}

void GameEngine::hideBars() {
    for (Board::Bar& bar : board_.bars)
        bar.shown = false;
}

void GameEngine::hideVerdictTexts() {
    board_.panel.finalAnswer = false;
    board_.panel.right = false;
    board_.panel.suspense = false;
    board_.panel.wrong = false;
}
