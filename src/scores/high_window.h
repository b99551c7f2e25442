#pragma once

#include "scores/score_store.h"

#include <QDialog>

#include <functional>
#include <optional>

class Label;
class QPushButton;

// The high-score window: the all-time list on the left, the day's on the right; laid out at
// `scale` times its design size in the middle of the screen.
class HighScoreWindow final : public QDialog {
    Q_OBJECT
public:
    // `clear` asks the player and clears every score, giving the new lists.
    HighScoreWindow(std::function<std::optional<ScoreLists>()> clear, QWidget* owner,
                    double scale = 1.0);
    void showLists(const ScoreLists& lists);

    Label* titleLabel = nullptr;
    Label* introLabel = nullptr;
    Label* allTimeTitle = nullptr;
    Label* todayTitle = nullptr;
    Label* allTimeList = nullptr;
    Label* todayList = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* closeButton = nullptr;
    Label* scoreLabel = nullptr;
    Label* footerLabel = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void reword();

    std::function<std::optional<ScoreLists>()> clear_;
    std::optional<ScoreLists> lists_;
};
