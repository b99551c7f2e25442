#pragma once

#include "engine/game_engine.h"
#include "engine/game_view.h"
#include "platform/platform.h"
#include "widgets/elements.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class AboutWindow;
class Film;
class HelpWindow;
class HighScoreWindow;
class PollWindow;
class QAction;
class QMenu;
class QProgressBar;
class QPushButton;

// The main window: the game area, its menus and its side windows. It draws what the engine
// shows and turns clicks into the engine's commands; it holds no rules.
class MainWindow final : public QMainWindow, public HostView {
    Q_OBJECT
public:
    explicit MainWindow(Platform platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: settings, menus, ladder, the first list, theme tune and opening movie.
    void start() { engine_->start(); }
    GameEngine& engine() { return *engine_; }

    // The game area, bottom first.
    QWidget* gameArea = nullptr;
    PictureBox* background = nullptr;
    Label* phoneLabel = nullptr;
    PictureBox* lifelinePanel = nullptr;
    PictureBox* fiftyFiftyButton = nullptr;
    PictureBox* phoneButton = nullptr;
    PictureBox* pollButton = nullptr;
    PictureBox* euroLadder = nullptr;
    PictureBox* lireLadder = nullptr;
    std::array<PictureBox*, 15> ladderLights{};
    std::array<LadderRow*, 15> ladderRows{};
    PictureBox* walkAwayButton = nullptr;
    std::array<Shape*, 4> answerBars{};
    std::array<Label*, 4> answerLetters{};
    std::array<Label*, 4> answerLabels{};
    Label* questionLabel = nullptr;
    Label* nameLabel = nullptr;
    Label* clockLabel = nullptr;
    Label* creditLabel = nullptr;
    // The panel over the animation: the loading notice, the final-answer prompt and verdicts.
    QWidget* confirmPanel = nullptr;
    Label* loadingLabel = nullptr;
    Label* waitLabel = nullptr;
    QProgressBar* loadProgress = nullptr;
    Label* finalAnswerLabel = nullptr;
    QPushButton* yesButton = nullptr;
    QPushButton* noButton = nullptr;
    Label* suspenseLabel = nullptr;
    Label* rightLabel = nullptr;
    Label* wrongLabel = nullptr;

    QAction* newGameAction = nullptr;
    QAction* loadListAction = nullptr;
    QAction* lireAction = nullptr;
    QAction* euroAction = nullptr;
    QMenu* soundMenu = nullptr;
    QAction* soundOnAction = nullptr;
    QAction* soundOffAction = nullptr;
    QAction* highScoresAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* helpAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* fullScreenAction = nullptr;

    // The colours of the answer bars: resting (green), picked (yellow), wrong (red).
    static QColor barColour(BarColour colour);
    // The colour of an answer's text, on its lit bar or on the dark box.
    static QColor answerTextColour(bool onBar);

    Film& film() { return *film_; }
    PollWindow* pollWindow() const;
    HighScoreWindow* highScoreWindow() const;
    AboutWindow* aboutWindow() const;
    HelpWindow* helpWindow() const;

    // The scene's size at scale 1, and the scale it is drawn at in an area of this size.
    static QSize designSize();
    static double scaleFor(QSize available);
    double scale() const { return widgetScale(gameArea); }

    // HostView
    void render(const Board& board) override;
    void renderNow(const Board& board) override;
    void pollOpened(const PollResult& poll, int waitMs) override;
    void pollClosed() override;
    void showHighScores(const ScoreLists& lists,
                        const std::function<std::optional<ScoreLists>()>& clear) override;
    void openHelp() override;
    void openAbout() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildElements();
    void connectElements();
    void buildMenus();
    void buildKeys();
    void placeGameArea();
    void showName(const QString& caption);
    void renderAnswer(int i, const Board::Answer& answer, const Board::Bar& bar);
    void renderLadder(const Board& board);

    Platform platform_;
    std::unique_ptr<Film> film_;
    Board::Animation shownAnimation_;
    std::unique_ptr<GameEngine> engine_;
    QPointer<PollWindow> poll_;
    QPointer<HighScoreWindow> high_;
    QPointer<AboutWindow> about_;
    QPointer<HelpWindow> help_;
    QString shownName_;
    Currency rowsCurrency_ = Currency::Lire;
    bool rowsNamed_ = false;
};
