/*
 * Brings a Film player up to the board's animation, acting only when the board's cue has moved
 * past the one last applied to `shown`.
 */
#include "film_follower.h"

#include "platform/film.h"

#include <QDateTime>

void followAnimation(Film& film, const Board::Animation& now, Board::Animation& shown) {
    if (now.cue == shown.cue)
        return;
    // A zero cue in `shown` means this player has never followed the board.
    const bool joining = shown.cue == 0;
    if (now.movie != shown.movie)
        film.setMovie(now.movie);
    if (joining && now.playing && film.frameRate() > 0 && film.frameCount() > 0) {
        const qint64 elapsed = QDateTime::currentMSecsSinceEpoch() - now.sinceMs;
        // For example, 2000 ms elapsed at 25 fps adds 50 frames; from frame 10 with 40 frames this
        // wraps to frame 20.
        const qint64 frames = qint64(double(qMax<qint64>(0, elapsed)) * film.frameRate() / 1000);
        film.gotoFrame(int((now.frame + frames) % film.frameCount()));
    } else if (now.positionCue > shown.cue) {
        if (now.frame == 0)
            film.rewind();
        else
            film.gotoFrame(now.frame);
    }
    if (now.playing)
        film.play();
    else if (shown.playing)
        film.stop();
    shown = now;
}
