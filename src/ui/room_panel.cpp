/*
 * Draws the join card over the scene's studio: a QR code on white, then the page address, the room
 * code and the phone count, all sized from the panel's own width. show() stores the four values,
 * rewords and repaints. A language change rewords and repaints too. paintEvent rebuilds the whole
 * card from the stored fields each time, so nothing drawn is cached.
 */
#include "ui/room_panel.h"

#include "core/language.h"
#include "ui/scene_widget.h"
#include "widgets/elements.h"

#include <QEvent>
#include <QPainter>

namespace {
// The panel's size at scale 1, at the left of the studio; every size below is a share of its
// width.
constexpr int designWidth = 132;
constexpr int designHeight = 190;
} // namespace

// Parented to the scene's game area, so it moves and scales with the scene, and clicks fall
// through to the scene beneath. Its design box sits 7 units in from the studio's left and is
// centred vertically. scaleWidgets is run again so the new panel takes the scene's current scale
// at once.
RoomPanel::RoomPanel(SceneWidget& scene) : QWidget(scene.gameArea) {
    setObjectName(QStringLiteral("roomPanel"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect studio = SceneWidget::filmPlace();
    setDesignGeometry(this,
                      QRect(studio.left() + 7, studio.top() + (studio.height() - designHeight) / 2,
                            designWidth, designHeight));
    scaleWidgets(scene.gameArea, scene.scale());
    // QWidget::show is named because this class's own show takes room data.
    QWidget::show();
    raise();
}

void RoomPanel::show(const QrMatrix& qr, const QString& url, const QString& code, int phones) {
    qr_ = qr;
    url_ = url;
    code_ = code;
    phones_ = phones;
    reword();
    update();
}

// The name a screen reader hears, in the language in use; the lines are worded as they are drawn.
void RoomPanel::reword() {
    setAccessibleName(
        tr("Sala: %1, codice %2, telefoni %3").arg(url_, code_, groupedNumber(phones_)));
}

void RoomPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        reword();
        update();
    }
}

void RoomPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // u is pixels per design unit: at a width of 264 px, u is 2, so the 6-unit top margin becomes
    // 12 px.
    const double u = width() / double(designWidth);
    paintCard(p, *this, u, 235);

    // The code on white, whole modules of whole pixels: a scanner reads sharp edges best.
    const int modules = qr_.size + 2 * qrQuietModules;
    if (qr_.size > 0) {
        const int side = int(width() - 12 * u);
        // Each module is a whole number of pixels, at least 1. The pixels left over from side are
        // used to centre the square horizontally.
        const int module = qMax(1, side / modules);
        const int drawn = module * modules;
        const QPoint origin(int((width() - drawn) / 2), int(6 * u));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(origin, QSize(drawn, drawn)), Qt::white);
        for (int y = 0; y < qr_.size; ++y)
            for (int x = 0; x < qr_.size; ++x)
                if (qr_.at(x, y))
                    p.fillRect(origin.x() + (x + qrQuietModules) * module,
                               origin.y() + (y + qrQuietModules) * module, module, module,
                               Qt::black);
        p.setRenderHint(QPainter::Antialiasing);
    }

    const auto line = [&](const QString& text, double top, double points, bool bold,
                          const QColor& colour) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(qMax(1, int(points * u)));
        font.setBold(bold);
        p.setFont(font);
        p.setPen(colour);
        // Each line gets a box 1.5 times its font size tall, 4 units in from either edge. Text
        // that is too wide is cut in the middle, so both ends of a long address stay visible.
        const QRectF box(4 * u, top * u, width() - 8 * u, points * 1.5 * u);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(text, Qt::ElideMiddle, int(box.width())));
    };
    const QColor gold(0xF5, 0xD0, 0x5A);
    line(url_, 128, 8.5, false, Qt::white);
    line(tr("Codice sala: %1").arg(code_), 143, 12, true, gold);
    // Only a count of exactly one takes the singular wording; zero and every other count take the
    // plural.
    line(phones_ == 1 ? tr("1 telefono in sala")
                      : tr("%1 telefoni in sala").arg(groupedNumber(phones_)),
         164, 9.5, false, Qt::white);
}
