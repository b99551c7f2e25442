/*
 * Draws the room's leaderboard as a card over the studio of a scene's game area. The constructor
 * places it in design coordinates relative to the scene's film place. show() keeps a copy of the
 * board and builds one text line for each entry, up to shownEntries. paintEvent draws from that
 * copy, with every size scaled by the panel's width over designWidth. The panel lets mouse input
 * pass through to the scene beneath, and a language change rewords its accessible name and
 * repaints the drawn title.
 */
#include "ui/leaderboard_panel.h"

#include "ui/scene_widget.h"
#include "widgets/elements.h"

#include <QEvent>
#include <QPainter>

namespace {
// Over the studio, right of the room's QR panel, at scale 1; sizes are shares of its width.
constexpr int designWidth = 250;
} // namespace

LeaderboardPanel::LeaderboardPanel(SceneWidget& scene) : QWidget(scene.gameArea) {
    setObjectName(QStringLiteral("leaderboardPanel"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect studio = SceneWidget::filmPlace();
    // The card is 6 units in from the studio's right edge with a 4-unit margin top and bottom; for
    // example, a studio 300 high gives a card 292 high.
    setDesignGeometry(this, QRect(studio.right() - designWidth - 6, studio.top() + 4, designWidth,
                                  studio.height() - 8));
    scaleWidgets(scene.gameArea, scene.scale());
    raise();
}

void LeaderboardPanel::show(const RoomLeaderboard& board) {
    board_ = board;
    lines_.clear();
    // Only the first shownEntries entries become lines, so a board of 14 gives 10 lines and a
    // board of 3 gives 3.
    for (std::size_t i = 0; i < board.entries.size() && i < std::size_t(shownEntries); ++i) {
        const RoomLeaderboard::Entry& e = board.entries[i];
        // One pass, so a nickname such as "%1" stays as typed.
        lines_ << QStringLiteral("%1. %2 %3")
                      .arg(QString::number(e.rank), e.nickname, QString::number(e.score));
    }
    reword();
    QWidget::show();
    raise();
    update();
}

// The name a screen reader hears, in the language in use; the title is worded as it is drawn.
void LeaderboardPanel::reword() {
    setAccessibleName(tr("Classifica della sala: ") + lines_.join(QStringLiteral(", ")));
}

void LeaderboardPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        reword();
        update();
    }
}

void LeaderboardPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Every size below is a share of the 250-unit design width; a panel 500 pixels wide gives u =
    // 2, so the title is 28 pixels high.
    const double u = width() / double(designWidth);
    const QColor gold(0xF5, 0xD0, 0x5A);
    paintCard(p, *this, u, 240);

    QFont title(QStringLiteral("Tahoma"));
    // qMax keeps the pixel size at 1 or more, which setPixelSize needs, even when the panel is
    // very narrow.
    title.setPixelSize(qMax(1, int(14 * u)));
    title.setBold(true);
    p.setFont(title);
    p.setPen(gold);
    p.drawText(QRectF(0, 6 * u, width(), 20 * u), Qt::AlignCenter, tr("Classifica della sala"));

    QFont row(QStringLiteral("Tahoma"));
    row.setPixelSize(qMax(1, int(11 * u)));
    const QFontMetrics metrics(row);
    // The height below the 34-unit heading is always split into shownEntries rows, even when fewer
    // entries are shown, so rows keep the same places; at u = 1 and a height of 300, each row is
    // 26.6 high.
    const double rowHeight = (height() - 34 * u) / shownEntries;
    const std::size_t shown = std::min(board_.entries.size(), std::size_t(shownEntries));
    for (std::size_t i = 0; i < shown; ++i) {
        const RoomLeaderboard::Entry& e = board_.entries[i];
        const double top = 30 * u + double(i) * rowHeight;
        // The first entry is drawn bold and in gold, and the rest in white.
        row.setBold(i == 0);
        p.setFont(row);
        p.setPen(i == 0 ? gold : QColor(Qt::white));
        const QRectF rank(10 * u, top, 26 * u, rowHeight);
        const QRectF score(width() - 50 * u, top, 40 * u, rowHeight);
        // The name column fills the space between rank and score, with a 4-unit gap on each side.
        const QRectF name(rank.right() + 4 * u, top, score.left() - rank.right() - 8 * u,
                          rowHeight);
        p.drawText(rank, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1.").arg(e.rank));
        // The nickname is elided to the column's width so that a long one cannot overrun the
        // score.
        p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(e.nickname, Qt::ElideRight, int(name.width())));
        p.drawText(score, Qt::AlignRight | Qt::AlignVCenter, QString::number(e.score));
    }
}
