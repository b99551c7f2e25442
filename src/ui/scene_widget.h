#pragma once

#include "engine/board.h"
#include "engine/lifeline_table.h"
#include "widgets/elements.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class Film;
class QProgressBar;
class QPushButton;

// The game area as the player sees it: the studio, the question and its answers, the ladder,
// the lifelines, the door and the panel over the animation. It draws any board it is given, at
// any size, scaled and centred; it holds no rules. The host's scene turns clicks into signals;
// a mirror shows the same game and takes no clicks and no keys.
class SceneWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Host, Mirror };
    // Makes the animation player placed in the scene; the scene owns its widget.
    using FilmFactory = std::function<std::unique_ptr<Film>(QWidget* parent)>;

    SceneWidget(Mode mode, const FilmFactory& makeFilm, QWidget* parent = nullptr);
    ~SceneWidget() override;

    void render(const Board& board);
    // Renders and paints the progress at once, from a step that does not return to the event
    // loop.
    void renderNow(const Board& board);

    Mode mode() const { return mode_; }
    Film& film() { return *film_; }
    PictureBox* lifelineButton(LifelineId id) const {
        return lifelineButtons[static_cast<int>(id)];
    }

    // The scene's size at scale 1, and the scale it is drawn at in an area of this size.
    static QSize designSize();
    // Where the studio's animation is at scale 1: what the room's panels are placed over.
    static QRect filmPlace() { return designPlace("film"); }
    static double scaleFor(QSize available);
    double scale() const { return widgetScale(gameArea); }

    // The colours of the answer bars: resting (green), picked (yellow), wrong (red).
    static QColor barColour(BarColour colour);
    // The colour of an answer's text, on its lit bar or on the dark box.
    static QColor answerTextColour(bool onBar);

    // The elements, bottom first.
    QWidget* gameArea = nullptr;
    PictureBox* background = nullptr;
    Label* phoneLabel = nullptr;
    PictureBox* lifelinePanel = nullptr;
    std::array<PictureBox*, lifelineCount> lifelineButtons{}; // in the order of lifelineTable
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

signals:
    // What the player clicked in the host's scene; a mirror never sends these.
    void answerClicked(int answer);
    void finalAnswerClicked();
    void withdrawClicked();
    void lifelineClicked(LifelineId id);
    void walkAwayClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildElements(const FilmFactory& makeFilm);
    void reword();
    bool boardLabel(const Label* label) const;
    void nameLadderRows();
    void connectClicks();
    void shutOutInput();
    void placeGameArea();
    // Where the element table puts an element at scale 1.
    static QRect designPlace(const char* name);
    void showName(const QString& caption);
    void renderAnswer(int i, const Board::Answer& answer, const Board::Bar& bar);
    void renderLadder(const Board& board);

    Mode mode_;
    std::unique_ptr<Film> film_;
    Board::Animation shownAnimation_;
    QString shownName_;
    Currency rowsCurrency_ = Currency::Lire;
    bool rowsNamed_ = false;
};
