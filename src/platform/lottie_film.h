#pragma once

#include "film.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace rlottie {
class Animation;
}

// Lottie movies rendered with rlottie, frame by frame at the movie's own frame rate, scaled
// to the widget. A missing or invalid file leaves the area empty.
class LottieFilm final : public QWidget, public Film {
public:
    explicit LottieFilm(QWidget* parent = nullptr);
    ~LottieFilm() override;

    QWidget* widget() override { return this; }
    void setMovie(const QString& path) override;
    void play() override;
    void stop() override;
    void rewind() override;
    void gotoFrame(int frame) override;

    double frameRate() const override;
    int frameCount() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    std::unique_ptr<rlottie::Animation> movie_;
    QTimer timer_;
    QImage image_;
    int frame_ = 0;
    int renderedFrame_ = -1;
};
