/*
 * Draws a Lottie animation into the widget. setMovie loads the file and sets the timer interval
 * from the frame rate. play starts the timer, and each tick advances the frame, wrapping at the
 * end. paintEvent renders into a cached image at device pixels only when the frame or the size
 * changed.
 */
#include "lottie_film.h"

#include <QPainter>

#include <rlottie.h>

LottieFilm::LottieFilm(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&timer_, &QTimer::timeout, this, [this] { advance(); });
}

LottieFilm::~LottieFilm() = default;

int LottieFilm::frameCount() const {
    return movie_ ? static_cast<int>(movie_->totalFrame()) : 0;
}

double LottieFilm::frameRate() const {
    return movie_ ? movie_->frameRate() : 0;
}

void LottieFilm::setMovie(const QString& path) {
    timer_.stop();
    movie_ = rlottie::Animation::loadFromFile(path.toStdString());
    frame_ = 0;
    renderedFrame_ = -1;
    if (movie_ && movie_->frameRate() > 0)
        timer_.setInterval(static_cast<int>(1000.0 / movie_->frameRate()));
    update();
}

void LottieFilm::play() {
    if (movie_)
        timer_.start();
}

void LottieFilm::stop() {
    timer_.stop();
}

void LottieFilm::rewind() {
    frame_ = 0;
    update();
}

void LottieFilm::gotoFrame(int frame) {
    if (!movie_)
        return;
    // With 60 frames, asking for frame 100 shows frame 59 and asking for -3 shows frame 0.
    frame_ = qBound(0, frame, qMax(0, frameCount() - 1));
    update();
}

void LottieFilm::advance() {
    if (!movie_ || frameCount() == 0)
        return;
    frame_ = (frame_ + 1) % frameCount();
    // A hidden film keeps counting frames but schedules no repaint.
    if (isVisible())
        update();
}

void LottieFilm::paintEvent(QPaintEvent*) {
    if (!movie_ || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize size = (QSizeF(this->size()) * dpr).toSize();
    // A new size or pixel ratio makes a new image, so the frame must be rendered again.
    if (image_.size() != size) {
        image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        renderedFrame_ = -1;
    }
    if (renderedFrame_ != frame_) {
        image_.fill(Qt::transparent);
        // rlottie draws straight into the image's bytes, and bytesPerLine is the row stride.
        rlottie::Surface surface(
            reinterpret_cast<uint32_t*>(image_.bits()), static_cast<size_t>(image_.width()),
            static_cast<size_t>(image_.height()), static_cast<size_t>(image_.bytesPerLine()));
        movie_->renderSync(static_cast<size_t>(frame_), surface);
        renderedFrame_ = frame_;
    }
    // With the ratio set, the image is drawn at the widget's logical size.
    image_.setDevicePixelRatio(dpr);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
}
