#pragma once

#include <QString>

class QWidget;

// Modal prompts the game asks through; tests script the answers.
class Prompts {
public:
    enum class Icon { Information, Exclamation, Question, Critical };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Prompts() = default;
    virtual Answer message(const QString& text, const QString& title, Buttons buttons,
                           Icon icon) = 0;
    // The text typed, or an empty text when the player cancels.
    virtual QString input(const QString& prompt, const QString& title,
                          const QString& defaultText) = 0;
    // "Carica le domande:" with the filter of question lists; an empty text on cancel.
    virtual QString openList(const QString& startFolder) = 0;

    bool ask(const QString& text, const QString& title) {
        return message(text, title, Buttons::YesNo, Icon::Question) == Answer::Yes;
    }
};

class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openList(const QString& startFolder) override;

private:
    QWidget* parent_;
};
