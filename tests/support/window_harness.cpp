#include "window_harness.h"

#include "scores/high_window.h"
#include "widgets/elements.h"

#include <QWidget>

WindowHarness::~WindowHarness() {
    window_.reset();
}

GameEngine& WindowHarness::build(Platform p) {
    p.makeFilm = [this](QWidget* parent) {
        auto film = std::make_unique<FakeFilm>(new QWidget(parent));
        film_ = film.get();
        return film;
    };
    p.showModal = [this](QDialog& dialog) {
        if (auto* high = qobject_cast<HighScoreWindow*>(&dialog)) {
            highAllTime << high->allTimeList->caption();
            highToday << high->todayList->caption();
            if (onHighWindow)
                onHighWindow(*high);
        }
        dialog.close();
    };
    window_ = std::make_unique<MainWindow>(std::move(p));
    return window_->engine();
}
