#pragma once

#include "engine/game_view.h"
#include "lifelines/lifeline_rules.h"

#include "widgets/elements.h"

#include <QTimer>
#include <QWidget>

#include <array>

class Label;
class PictureBox;
class QPushButton;
class Shape;

// The audience poll: four percentages drawn as golden bars, revealed after the audience voted.
class PollWindow final : public QWidget {
    Q_OBJECT
public:
    // The votes show after `waitMs`; the window is laid out at `scale` times its design size.
    PollWindow(const PollResult& poll, int waitMs, double scale = 1.0);
    // The room's poll: no waiting cover, the bars follow the phones' votes as they come.
    PollWindow(const RoomPollOpened& poll, double scale = 1.0);
    // The room's votes so far; the final ones let the window be closed.
    void showTally(const RoomTally& tally);
    // Lays the window out anew at `scale` times its design size.
    void setScale(double scale);
    static QSize designSize() { return {twipsToPixels(2520), twipsToPixels(4680)}; }
    // Shows the window in the middle of the main window's screen and brings it forward.
    void showOver(QWidget* main);

    std::array<Label*, 4> shareLabels{};
    std::array<PictureBox*, 4> shareBars{};
    std::array<Shape*, 4> barMasks{};
    Label* lettersLabel = nullptr;
    Label* unitLabel = nullptr;
    Label* waitLabel = nullptr;
    std::array<PictureBox*, 2> panelPictures{};
    Shape* waitCover = nullptr;
    QPushButton* closeButton = nullptr;
    QTimer voteTimer;
    PollResult poll;

protected:
    void changeEvent(QEvent* event) override;

private:
    void setUp(double scale);
    void build();
    void reword();
    void showUnit();
    void showShares();
    void votesIn();

    bool room_ = false;
    RoomTally tally_;
};
