#pragma once

#include <QString>

class QWidget;

// The animation area of the game: loads a movie and plays it from a frame. A movie plays
// to its end and then again from its first frame.
class Film {
public:
    virtual ~Film() = default;
    virtual QWidget* widget() = 0;
    virtual void setMovie(const QString& path) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void rewind() = 0;
    virtual void gotoFrame(int frame) = 0;
    // Frames a second and frames in all of the movie loaded, where known (0 otherwise).
    virtual double frameRate() const { return 0; }
    virtual int frameCount() const { return 0; }
};
