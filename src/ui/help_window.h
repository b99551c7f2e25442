#pragma once

#include <QWidget>

#include <array>

class QPlainTextEdit;

extern const std::array<const char*, 52> helpLines;
// The whole help text as the window holds it, every line ended by CR LF.
QString helpText();

// The help window: a short guide to the game in a scrollable, read-only box.
class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    HelpWindow();
    QPlainTextEdit* guideText = nullptr;
};
