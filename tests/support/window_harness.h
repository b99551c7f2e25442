#pragma once

#include "harness.h"

#include "ui/main_window.h"

class HighScoreWindow;

// The real main window around the engine; high-score windows are closed by the harness.
class WindowHarness : public Harness {
public:
    ~WindowHarness() override;
    MainWindow& window() { return *window_; }
    // What happens while the high-score window is open; it is closed afterwards.
    std::function<void(HighScoreWindow&)> onHighWindow;

protected:
    GameEngine& build(Platform platform) override;

private:
    std::unique_ptr<MainWindow> window_;
};
