#pragma once

#include <QDialog>

class Form1;
class Label;
class QPushButton;

// The high-score window: the all-time list on the left, the day's on the right.
class High final : public QDialog {
    Q_OBJECT
public:
    explicit High(Form1* owner);
    void showLists(const QString& allTime, const QString& today);

    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label4 = nullptr;
    Label* Label5 = nullptr;
    Label* generali = nullptr;
    Label* giornata = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    Label* score = nullptr;
    Label* mio55 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void clearScores();
    Form1* owner_;
};
