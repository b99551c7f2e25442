#pragma once

#include <QWidget>

#include <array>

class QPlainTextEdit;

extern const std::array<const char*, 81> helpLines;
// The whole help text as the window holds it, every line ended by CR LF.
QString helpText();

// The help window: a short guide to the game in a scrollable, read-only box, laid out at `scale`
// times its design size in the middle of the screen.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(double scale = 1.0);
    QPlainTextEdit* guideText = nullptr;
};
