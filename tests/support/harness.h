#pragma once

#include "engine_fakes.h"

#include "engine/film_follower.h"
#include "engine/game_engine.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/qtestcase.h>

#include <functional>
#include <memory>

// Everything a board shows, as one line of text, to compare boards.
QString boardText(const Board& b);

// Ticks of a timer the test drives by hand.
void tick(QTimer& timer, int times = 1);

namespace QTest {
// Phases print by name in failed comparisons.
template <> inline char* toString(const Phase& phase) {
    return qstrdup(phaseName(phase));
}
} // namespace QTest

// A view that records what the engine asked of it; its animation player follows the board.
class RecordingView final : public HostView {
public:
    void render(const Board& board) override {
        ++renders;
        if (film)
            followAnimation(*film, board.animation, shownAnimation);
    }
    void renderNow(const Board& board) override {
        ++immediateRenders;
        if (film)
            followAnimation(*film, board.animation, shownAnimation);
    }
    void pollOpened(const PollResult& poll, int waitMs) override {
        polls.push_back(poll);
        pollWaits << waitMs;
        pollOpen = true;
        events << QStringLiteral("openPoll");
    }
    void roomPollOpened(const RoomPollOpened& poll) override {
        roomPolls.push_back(poll);
        pollOpen = true;
        events << QStringLiteral("openRoomPoll");
    }
    void roomTallied(const RoomTally& tally) override {
        tallies.push_back(tally);
        events << (tally.final ? QStringLiteral("finalTally") : QStringLiteral("tally"));
    }
    void questionShown(const QuestionShown& e) override {
        events << QStringLiteral("question %1").arg(e.number);
    }
    void verdictGiven(const VerdictGiven& e) override {
        events << QStringLiteral("verdict %1").arg(e.number);
    }
    void gameEnded(const GameEnded&) override { events << QStringLiteral("gameEnded"); }
    void roomAnswersLocked(const RoomAnswersLocked& e) override {
        locks << e.number;
        events << QStringLiteral("locked %1").arg(e.number);
    }
    void roomScored(const RoomScored& e) override {
        scored.push_back(e);
        events << QStringLiteral("scored %1").arg(e.number);
    }
    void roomLeaderboard(const RoomLeaderboard& e) override {
        leaderboards.push_back(e);
        events << QStringLiteral("leaderboard");
    }
    void pollClosed() override {
        if (pollOpen)
            events << QStringLiteral("closePoll");
        pollOpen = false;
    }
    void showHighScores(const ScoreLists& lists,
                        const std::function<std::optional<ScoreLists>()>& clear) override;
    void openHelp() override { events << QStringLiteral("help"); }
    void openAbout() override { events << QStringLiteral("about"); }

    Film* film = nullptr;
    Board::Animation shownAnimation;
    int renders = 0;
    int immediateRenders = 0;
    std::vector<PollResult> polls;
    std::vector<RoomPollOpened> roomPolls;
    std::vector<RoomTally> tallies;
    QList<int> locks;
    std::vector<RoomScored> scored;
    std::vector<RoomLeaderboard> leaderboards;
    QList<int> pollWaits;
    bool pollOpen = false;
    QStringList events;
    QStringList highAllTime, highToday; // the lists each showing displayed
    // What happens while the high-score window is open (it closes afterwards).
    std::function<void(const std::function<std::optional<ScoreLists>()>&)> onHigh;
};

// A game wired to fakes, playing at a thousand times the normal pace. By default the engine
// runs alone against a recording view; WindowHarness (gui) puts the real main window around it.
class Harness {
public:
    Harness();
    virtual ~Harness();

    GameEngine& make();
    GameEngine& engine() { return *engine_; }
    const Board& board() const { return engine_->board(); }
    Phase phase() const { return engine_->phase(); }
    // The store the game uses instead of `settings` (a real INI file, say).
    SettingsStore* store = nullptr;
    double pace = 0.001;
    FakeFilm& film() { return *film_; }

    // Writes a list (enciphered unless `plain`) into the temporary folder; returns its path.
    QString writeList(const QString& name, const QByteArray& text, bool plain = false);
    QString writeList(const QString& name, const QStringList& lines);
    // One record per level: "domanda L", answers "risposta a".."d", correct answer by level.
    static QStringList oneRecordPerLevel();
    static int correctFor(int level) { return (level % 4) + 1; }

    // Start-up with a known list, then "Nuova Partita" with the given name.
    void startGame(const QString& name = QStringLiteral("Anna"),
                   const QStringList& lines = oneRecordPerLevel());
    // Picks answer i (0..3), confirms it and lets the verdict play out: the next question is
    // shown, the game has ended, or the top prize waits for its cheque.
    void answer(int i);
    void answerRight() { answer(correctFor(engine_->level()) - 1); }
    void answerRight(int times) {
        for (int i = 0; i < times; ++i)
            answerRight();
    }
    void answerWrong() { answer(correctFor(engine_->level()) % 4); }
    // Picks the answer the fixture marks right (or one it marks wrong) and confirms it, without
    // waiting for the verdict.
    void pickAndConfirm(bool right);
    // Lets the game's timed phases run until `done` holds. When nothing is left to wait for,
    // the current test function fails, saying where the game stopped, and `stuck` is set: the
    // harness then waits for nothing more, so the function ends and the next one runs.
    void runUntil(const std::function<bool()>& done);
    bool stuck = false;
    // Sound on in the settings read at start-up, so the sounds played are recorded.
    void soundOn() {
        settings.write(QStringLiteral("Krel"), QStringLiteral("Sound"), QStringLiteral("si"));
    }
    SettingsStore& settingsInUse() { return store ? *store : settings; }
    // The player's home folder as the game sees it.
    QString homeFolder() const { return folder.filePath(QStringLiteral("home")); }

    // The computer's interface languages as the game reads them: Italian, so no test depends on
    // the machine it runs on; a test of the choice sets its own.
    QStringList uiLanguages{QStringLiteral("it-IT")};
    MemorySettings settings;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FakeClock clock;
    ScriptedRandom random;
    QTemporaryDir folder;
    RecordingView view;
    int quits = 0;
    QStringList& highAllTime = view.highAllTime;
    QStringList& highToday = view.highToday;

protected:
    Platform platform();
    // Builds the engine (and whatever surrounds it); the film is set by then.
    virtual GameEngine& build(Platform platform);
    FakeFilm* film_ = nullptr;

private:
    std::unique_ptr<FakeFilm> ownFilm_;
    std::unique_ptr<GameEngine> ownEngine_;
    GameEngine* engine_ = nullptr;
};
