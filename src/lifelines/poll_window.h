#pragma once

#include "lifelines/lifeline_rules.h"

#include <QTimer>
#include <QWidget>

#include <array>

class Form1;
class Label;
class PictureBox;
class QPushButton;
class Shape;

// The audience poll: four percentages drawn as golden bars, revealed after the audience voted.
class Form2 final : public QWidget {
    Q_OBJECT
public:
    // Loading computes the poll from the question on screen.
    explicit Form2(Form1& game);
    // Shows the window centred over the main window and brings it forward.
    void showOver(QWidget* main);

    std::array<Label*, 6> Percc{};
    std::array<PictureBox*, 4> perc{};
    std::array<Shape*, 4> Shape1{};
    Label* Label1_4 = nullptr;
    std::array<PictureBox*, 2> Image1{};
    Shape* Shape2 = nullptr;
    QPushButton* Command1 = nullptr;
    QTimer Timer1;
    PollResult poll;

private:
    void build();
    void compute(Form1& game);
    void Timer1Tick();
};
