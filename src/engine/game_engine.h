#pragma once

#include "answering/sounds.h"
#include "core/language.h"
#include "engine/board.h"
#include "engine/game_phases.h"
#include "engine/game_view.h"
#include "engine/room_commands.h"
#include "engine/settings_failure_text.h"
#include "lifelines/lifeline_rules.h"
#include "platform/platform.h"
#include "platform/prompts.h"
#include "scores/score_store.h"

#include <QObject>
#include <QTime>
#include <QTimer>

#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The questions of one game: one drawn record per level.
struct DrawnQuestions {
    std::array<QString, 15> questions;
    std::array<std::array<QString, 4>, 15> answers;
    std::array<int, 15> correct{}; // 1..4 for A..D; anything else names no answer
};

// The question on screen, the one every lifeline, the verdict, the score and the views read.
struct QuestionInPlay {
    int index = 0; // 0..14: the ladder row; its question number is index + 1
    QString question;
    std::array<QString, 4> answers;
    int correct = 0;               // 1..4 for A..D; anything else names no answer
    std::array<bool, 4> removed{}; // by the fifty-fifty
    int number() const { return index + 1; }
};

// One game at a time, from the name prompt to the play-again question. Every command and
// every timer tick passes the command table first; timed phases advance on their timers'
// ticks, never by waiting. The reactions live beside their subsystem: core/ (start-up,
// loading, new game, question display, clock), answering/ (pick, final answer, suspense,
// blink), lifelines/ (fifty-fifty, poll, phone), scores/ (walking away, scoring, end of game).
class GameEngine final : public QObject, public RoomCommands {
    Q_OBJECT
public:
    GameEngine(Platform platform, HostView& host);
    ~GameEngine() override;

    // Start-up: settings, menus, ladder, the first list, theme tune and opening movie.
    void start();

    // Views besides the host's, attached and detached at any moment. One attached mid-game
    // gets the present at once: the board, the question on screen, an open poll.
    void attach(GameObserver& observer);
    void detach(GameObserver& observer);

    // Commands: what the player does.
    void pick(int answer);
    void confirm();
    void withdraw();
    void fiftyFifty();
    void phone();
    void poll();
    void useLifeline(LifelineId id);
    void walkAway();
    void newGame();
    void loadList();
    void setCurrency(Currency currency);
    void setSound(bool on);
    // Everything the game says from now on, and what it shows now, in `language`; the choice
    // is stored.
    void setLanguage(Language language);
    void highScores();
    void help();
    void about();
    void quit();

    // The room: while phones are in it, they are the audience of the poll.
    void phoneJoined(PhoneId phone, const QString& nickname) override;
    void phoneLeft(PhoneId phone) override;
    void roomClosed() override;
    RoomVoteRefusal roomVote(PhoneId phone, int answer) override;
    RoomAnswerRefusal roomAnswer(PhoneId phone, int answer, qint64 sinceShownMs) override;
    // A phone of the room as the game knows it: its name, and its play in this game.
    struct RoomPlayer {
        QString nickname;
        bool playing = false; // in the room at some question of this game
        int score = 0;
        qint64 rightMs = 0;
        int answer = -1; // to the question on screen, 0..3
        qint64 sinceShownMs = 0;
    };
    const RoomPlayer* roomPlayer(PhoneId phone) const;
    int phonesInRoom() const { return int(phones_.size()); }
    // How long the room has to vote, before the pace factor.
    static constexpr int roomPollMs = 15000;

    Phase phase() const { return phase_; }
    const Board& board() const { return board_; }
    // The question on screen (the last one shown, until the next is).
    const QuestionInPlay& inPlay() const { return inPlay_; }
    int level() const { return inPlay_.index; }
    const QString& playerName() const { return playerName_; }
    qint64 clockTicks() const { return clockTicks_; }
    const DrawnQuestions& questions() const { return drawn_; }
    // Prompts that hold a timed phase's next step while they are open; side windows use these.
    Prompts& prompts() { return guardedPrompts_; }
    const Platform& platform() const { return platform_; }

    // The timers, for tests that watch a phase run.
    QTimer suspenseTimer;
    QTimer blinkTimer;
    QTimer chequeTimer;
    QTimer clockTimer;
    QTimer phoneTimer;
    // Runs a timed phase's step that waited for a modal window, once the window has closed.
    QTimer heldStepTimer;
    // Ends the room's poll when its countdown runs out.
    QTimer roomPollTimer;

private:
    enum class Verdict { Right, Wrong, TopPrize };
    enum class HeldStep { None, SuspenseEnd, BlinkEnd, ChequeEnd };

    // Prompts that count how many modal windows are open.
    class GuardedPrompts final : public Prompts {
    public:
        explicit GuardedPrompts(GameEngine& engine) : engine_(engine) {}
        Answer message(const QString& text, const QString& title, Buttons buttons,
                       Icon icon) override;
        QString input(const QString& prompt, const QString& title,
                      const QString& defaultText) override;
        QString openList(const QString& startFolder) override;

    private:
        GameEngine& engine_;
    };
    friend class GuardedPrompts;

    bool acts(Command command) const { return commandActs(command, phase_); }
    void setPhase(Phase phase);
    static QString startInvitation();
    void rewordBoard();
    void publish();
    void enterModal() { ++modalDepth_; }
    void leaveModal();
    // A timed phase that ends while a modal window is open waits for it to close.
    bool holdIfModal(HeldStep step);
    void runHeldStep();

    // core/
    // A sound of the question on screen, or of ladder row `index`.
    void sound(Sound sound) { this->sound(sound, inPlay_.index); }
    void sound(Sound sound, int index);
    // The animation player as every view shows it.
    void filmMovie(const QString& path);
    void filmPlay();
    void filmStop();
    void filmFrame(int frame);
    void closePoll();
    QuestionShown questionShownEvent() const;
    // Calls `f` for every observer, the host first; one may detach from inside its handler.
    template <typename F> void forEachObserver(F f) {
        const std::vector<GameObserver*> observers = observers_;
        for (GameObserver* o : observers)
            f(*o);
    }
    template <typename Event> void tell(void (GameObserver::*event)(const Event&), const Event& e) {
        forEachObserver([&](GameObserver& o) { (o.*event)(e); });
    }
    void saveSettings();
    void saveLastList();
    // One change of the settings; a failure is reported to the player.
    void storeSettings(const SettingsStore::Edit& edit);
    void reportSettingsFailure(const SettingsFailure& failure, SettingsChange change);
    QString namePrompt(bool welcome);
    std::optional<DrawnQuestions> loadQuestions();
    enum class DrawOutcome { Drawn, Failed, Shortage };
    DrawOutcome drawQuestions(DrawnQuestions& drawn, int& missingLevel);
    void shortage(int missingLevel);
    bool startGame(const QString& name);
    void showQuestion(int index);
    void finishShowingQuestion();
    void lifelinesForNewGame();
    void startClock();
    void clockTick();
    void showName(const QString& caption) { board_.name = caption; }
    void lightsOff() { board_.ladderLights.fill(false); }

    // answering/
    void startSuspense();
    void startBlink(Verdict after);
    void suspenseTick();
    void blinkTick();
    void suspenseEnded();
    void blinkEnded();
    void rightVerdict();
    void wrongVerdict();
    void topPrize();
    void paintBars(BarColour colour);
    void hideBars();
    void hideVerdictTexts();
    void showAnswers();

    // lifelines/
    bool confirmLifeline(LifelineId id);
    void openRoomPoll();
    void roomPollEnded();
    void finishRoomPoll();
    bool everyPhoneVoted() const;
    void newRoomGame();
    void roomQuestionShown();
    void lockRoomAnswers();
    void scoreRoom(bool walkedAway);
    void rankRoom();
    RoomTally roomTally() const;
    RoomPollOpened roomPollOpenedEvent() const;
    void phoneTick();
    void endPhoneCall();

    // scores/
    void saveHighScore(GameEnded::How how);
    void endGame();
    void resetBoard();
    void endBelongings();
    void chequeTick();
    std::optional<ScoreLists> clearScores();
    void showHighScores();

    Platform platform_;
    HostView& host_;
    std::vector<GameObserver*> observers_; // the host first
    GuardedPrompts guardedPrompts_{*this};
    ScoreStore scores_;
    Board board_;
    Phase phase_ = Phase::NoGame;

    // Game state.
    DrawnQuestions drawn_;
    QuestionInPlay inPlay_;
    int nextIndex_ = 0; // the question a right answer's blink leads to
    int pick_ = -1;
    Verdict verdict_ = Verdict::Right;
    QString playerName_;
    bool firstGame_ = true;
    bool gameStarted_ = false;
    bool scored_ = false;
    qint64 clockTicks_ = 0;
    QTime startTime_;
    int levelSounds_ = 0;

    // Settings as stored (texts written back unchanged).
    QString lastList_;
    QString currencySetting_;
    QString languageSetting_; // empty while the player has not chosen
    QString soundSetting_;
    QString studioMovie_;

    // Timed phases.
    int suspenseTicks_ = 0;
    int suspenseTarget_ = 0;
    int blinkTicks_ = 0;
    Verdict blinkAfter_ = Verdict::Right;
    // A call types on until its text is complete, even past the question it was about. The
    // words are those of the language in use; a change of language re-words them.
    std::optional<PhoneScript> call_;
    bool questionShownOnce_ = false; // until then the board invites to start a game
    PhoneScript::Parts callWords_;
    QString callScript_;
    int phoneChars_ = 0;
    // The poll on screen, for views attached while it is: its figures and when its votes show.
    std::optional<PollResult> openPoll_;
    qint64 pollVotesAtMs_ = 0;
    // The room: who is in it, and the poll it is voting in (votes by phone, for one question).
    std::unordered_set<PhoneId> phones_;
    enum class RoomPoll { None, Open, Closed } roomPoll_ = RoomPoll::None;
    std::unordered_map<PhoneId, int> roomVotes_;
    std::optional<RoomTally> finalTally_;
    qint64 roomPollEndsAtMs_ = 0;
    int roomPollIndex_ = 0; // the question the room's poll is about
    // The room playing along: every phone that has been in the room, and whether the answers
    // to the question on screen are final.
    std::unordered_map<PhoneId, RoomPlayer> players_;
    bool roomLocked_ = false;
    std::optional<RoomLeaderboard> leaderboard_;

    int modalDepth_ = 0;
    HeldStep heldStep_ = HeldStep::None;
};
