#pragma once

#include <QWidget>

#include <array>

class QPlainTextEdit;

// The help text's sections, in the source language.
extern const std::array<const char*, 7> helpSections;
// The whole help text in the language in use, as the window holds it, every line ended by CR LF.
QString helpText();

// The help window: a short guide to the game in a scrollable, read-only box, laid out at `scale`
// times its design size in the middle of the screen.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(double scale = 1.0);
    QPlainTextEdit* guideText = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void reword();
};
