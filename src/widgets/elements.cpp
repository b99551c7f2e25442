/*
 * Building blocks for the game's windows: labels that can shrink their font to fit, SVG pictures
 * rendered into a cached image and greyed while disabled, rounded shapes, ladder rows, and helpers
 * that scale a window drawn at a design size. Scaling keeps each widget's design rectangle and
 * font size in dynamic properties, recorded the first time scaleOne sees the widget. Every later
 * scale therefore starts from the design values, not from the last scaled ones. setDesignGeometry
 * and setDesignPointSize replace those stored values and reapply the scale the widget already
 * carries. Accessibility takes two steps: setAccessible marks a widget with a kind property, and
 * installAccessibleRoles registers a factory that builds an interface only for marked widgets.
 */
#include "elements.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>

#include <utility>

// The low byte is red and the third byte is blue: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor bgrColour(quint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Each value is rounded on its own, so (1500, 750, 3000, 600) becomes (100, 50, 200, 40).
QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

Label::Label(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    // Plain text shows a caption that holds markup characters exactly as typed.
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& caption) {
    caption_ = caption;
    QString shown = caption;
    // CR LF pairs are replaced first; replacing lone CRs first would turn each pair into two line
    // breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
    fitFont();
}

void Label::setFitToBox(bool fit) {
    fit_ = fit;
    // The current font size becomes the largest size fitting may use, so the font must be set
    // before fitting is switched on.
    designPoints_ = font().pointSizeF();
    fitFont();
}

void Label::setDesignPoints(double points) {
    designPoints_ = points;
    // The font is changed only when the size differs, which avoids a needless font change on every
    // scale pass.
    if (font().pointSizeF() != points)
        setPointSize(points);
    fitFont();
}

void Label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fitFont();
}

void Label::fitFont() {
    // Without fitting, or before the label has a size, the font is left as it is.
    if (!fit_ || width() <= 0 || height() <= 0)
        return;
    QFont f = font();
    // The size steps down one point at a time and stops at the first one whose wrapped text fits
    // both ways. With a design size of 14 and a box that fits 11, it tries 14, 13, 12 and 11. If
    // nothing fits, the last size tried (between 6 and 7) stays. A design size below 6 runs no
    // step and leaves the font unchanged.
    for (double points = designPoints_; points >= 6; points -= 1) {
        f.setPointSizeF(points);
        // A height of 10000 lets the text wrap at the label's width without being cut, so the
        // measured height is the height the text really needs.
        const QRect needed = QFontMetrics(f).boundingRect(
            QRect(0, 0, width(), 10000), Qt::TextWordWrap | int(alignment()), text());
        if (needed.height() <= height() && needed.width() <= width())
            break;
    }
    if (f != font())
        setFont(f);
}

void Label::setTextColour(const QColor& colour) {
    // A disabled label is drawn greyed, at half the brightness so it stands apart on the
    // game's dark backgrounds too.
    QPalette p = palette();
    // Active and Inactive both take the colour, so the label looks the same whether or not its
    // window is active; Disabled gets the grey below.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, colour);
        p.setColor(group, QPalette::Text, colour);
    }
    // The grey keeps the colour's brightness and then halves it: white, with value 255, becomes
    // about 127.
    const QColor grey = QColor::fromHsv(0, 0, colour.value()).darker(200);
    p.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    p.setColor(QPalette::Disabled, QPalette::Text, grey);
    setPalette(p);
}

QColor Label::textColour() const {
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void Label::setPointSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void Label::mousePressEvent(QMouseEvent* event) {
    // Only a left press on an enabled label emits clicked; the base handler still runs for every
    // press.
    if (isEnabled() && event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

// The renderer is a child object of the box, so it is deleted with the box.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent), renderer_(new QSvgRenderer(this)) {}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const QString& resource) {
    // The source is only remembered here and loaded on first use. Each setter clears the other
    // source, so the last call wins. Emptying the cache forces a fresh render on the next paint.
    pendingResource_ = resource;
    pendingData_.clear();
    cache_ = {};
    update();
}

void PictureBox::setPictureData(const QByteArray& svg) {
    pendingData_ = svg;
    pendingResource_.clear();
    cache_ = {};
    update();
}

QSvgRenderer& PictureBox::renderer() const {
    // std::exchange passes the pending source to load and empties it in one step, so each picture
    // is loaded only once.
    if (!pendingResource_.isEmpty())
        renderer_->load(std::exchange(pendingResource_, QString()));
    else if (!pendingData_.isEmpty())
        renderer_->load(std::exchange(pendingData_, QByteArray()));
    return *renderer_;
}

bool PictureBox::hasPicture() const {
    return renderer().isValid();
}

QSizeF PictureBox::pictureSize() const {
    return renderer().isValid() ? renderer().viewBoxF().size() : QSizeF();
}

void PictureBox::changeEvent(QEvent* event) {
    // Enabling or disabling changes how the picture is drawn, so the cached image is dropped and
    // rebuilt on the next paint.
    if (event->type() == QEvent::EnabledChange) {
        cache_ = {};
        update();
    }
    QWidget::changeEvent(event);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QSvgRenderer& renderer = this->renderer();
    if (!renderer.isValid())
        return;
    const qreal dpr = devicePixelRatioF();
    // The cache is made in device pixels: a 100 by 40 box at ratio 2 is rendered at 200 by 80, so
    // it stays sharp on high-density screens.
    const QSize size = (QSizeF(this->size()) * dpr).toSize();
    // The render runs only when the needed size differs from the cache. Setting a picture or
    // changing the enabled state empties the cache, which forces a render.
    if (cache_.size() != size) {
        cache_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::transparent);
        QPainter p(&cache_);
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        p.end();
        if (!isEnabled()) {
            // Greyed: grey levels at half strength, as disabled pictures look on the desktop.
            for (int y = 0; y < cache_.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(cache_.scanLine(y));
                for (int x = 0; x < cache_.width(); ++x) {
                    const QRgb c = line[x];
                    // The pixels are premultiplied. The grey is halved, lifted by a quarter of the
                    // alpha, then capped at the alpha so the pixel stays valid. Opaque white (grey
                    // 255, alpha 255) becomes 127 + 63 = 190.
                    const int g = qGray(c) / 2 + qAlpha(c) / 4;
                    line[x] = qRgba(qMin(g, qAlpha(c)), qMin(g, qAlpha(c)), qMin(g, qAlpha(c)),
                                    qAlpha(c));
                }
            }
        }
        // The ratio is set after rendering, so the renderer drew in raw device pixels and
        // drawImage maps them back onto the box's logical size.
        cache_.setDevicePixelRatio(dpr);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), cache_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (isEnabled() && event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

Shape::Shape(QWidget* parent) : QWidget(parent) {}

void Shape::setFillColour(const QColor& colour) {
    fill_ = colour;
    update();
}

void Shape::setBorderColour(const QColor& colour) {
    border_ = colour;
    update();
}

void Shape::setCornerShare(double share) {
    cornerShare_ = share;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // With square corners, the border is drawn one pixel in from the right and bottom edges so it
    // falls inside the widget.
    if (cornerShare_ <= 0) {
        p.fillRect(rect(), fill_);
        p.setPen(border_);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(border_, 1));
    p.setBrush(fill_);
    // The radius follows the height: a share of 0.5 on a 40-pixel bar gives 20, which makes fully
    // round ends.
    const double radius = cornerShare_ * height();
    // The half-pixel inset keeps the one-pixel antialiased pen inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

namespace {
const char* const designRectKey = "krelDesignRect";
const char* const designPointsKey = "krelDesignPoints";
const char* const scaleKey = "krelScale";

// The edges are rounded instead of the width, so widgets that meet at design scale still meet when
// scaled. Left 10 and width 15 at scale 1.5 run from 15 to qRound(37.5) = 38, a width of 23.
QRect scaled(const QRect& r, double scale) {
    const int left = qRound(r.left() * scale);
    const int top = qRound(r.top() * scale);
    return QRect(left, top, qRound((r.left() + r.width()) * scale) - left,
                 qRound((r.top() + r.height()) * scale) - top);
}

void scaleOne(QWidget* w, double scale) {
    // Only the first call records the geometry and font as the design values; later calls leave
    // them as they are.
    if (!w->property(designRectKey).isValid())
        w->setProperty(designRectKey, w->geometry());
    if (!w->property(designPointsKey).isValid()) {
        const double points = w->font().pointSizeF();
        // A font sized in pixels reports -1 points. It is stored as 0, which turns off font
        // scaling for that widget.
        w->setProperty(designPointsKey, points > 0 ? points : 0.0);
    }
    w->setProperty(scaleKey, scale);
    w->setGeometry(scaled(w->property(designRectKey).toRect(), scale));
    const double points = w->property(designPointsKey).toDouble();
    if (points <= 0)
        return;
    // A label takes the scaled size as its design size, so its own fitting can still shrink the
    // font below it.
    if (auto* label = qobject_cast<Label*>(w)) {
        label->setDesignPoints(points * scale);
    } else if (w->font().pointSizeF() != points * scale) {
        QFont f = w->font();
        f.setPointSizeF(points * scale);
        w->setFont(f);
    }
}
} // namespace

void scaleWidgets(QWidget* root, double scale) {
    // findChildren reaches every descendant, not only direct children; widgets that are windows of
    // their own are skipped.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isWindow())
            scaleOne(w, scale);
    }
    // The root records the scale as well, so widgetScale on the root returns it.
    root->setProperty(scaleKey, scale);
}

void setDesignGeometry(QWidget* widget, const QRect& design) {
    widget->setProperty(designRectKey, design);
    // This uses the scale the widget itself last received, or 1 if it was never scaled.
    widget->setGeometry(scaled(design, widgetScale(widget)));
}

void setDesignPointSize(QWidget* widget, double points) {
    widget->setProperty(designPointsKey, points);
    // A widget already scaled gets the new points at its current scale. Otherwise, a label takes
    // them unscaled and any other widget keeps its font until it is next scaled.
    if (widget->property(designRectKey).isValid())
        scaleOne(widget, widgetScale(widget));
    else if (auto* label = qobject_cast<Label*>(widget))
        label->setDesignPoints(points);
}

double widgetScale(const QWidget* widget) {
    const QVariant scale = widget->property(scaleKey);
    return scale.isValid() ? scale.toDouble() : 1.0;
}

LadderRow::LadderRow(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through the row to the ladder picture beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LadderRow::setState(State state) {
    // Repainting happens only when the state really changes.
    if (state == state_)
        return;
    state_ = state;
    update();
}

void LadderRow::paintEvent(QPaintEvent*) {
    // Idle rows paint nothing, so the ladder picture shows through.
    if (state_ == State::Idle)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = height() / 3.0;
    // The current step gets a translucent gold gradient with a light edge; won steps get a faint
    // green fill with no border.
    if (state_ == State::Current) {
        QLinearGradient glow(box.topLeft(), box.bottomLeft());
        glow.setColorAt(0, QColor(255, 214, 90, 150));
        glow.setColorAt(1, QColor(200, 140, 20, 150));
        p.setBrush(glow);
        p.setPen(QPen(QColor(255, 236, 150), 1));
    } else {
        p.setBrush(QColor(90, 200, 120, 60));
        p.setPen(Qt::NoPen);
    }
    p.drawRoundedRect(box, radius, radius);
}

namespace {
const char* const accessibleKindKey = "krelAccessibleKind";

class KrelAccessible final : public QAccessibleWidget {
public:
    KrelAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QString text(QAccessible::Text t) const override {
        // The name is the one setAccessible stored; every other text comes from the base class.
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        // Only the Button role offers the press action.
        return role() == QAccessible::Button ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        // A press calls the widget's clicked signal by name, the same signal a left mouse press
        // emits, and only while the widget is enabled.
        if (action == pressAction() && widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "clicked");
    }
};

QAccessibleInterface* krelAccessibleFactory(const QString&, QObject* object) {
    // Returning null leaves unmarked objects to Qt's other factories and its built-in interfaces.
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant kind = object->property(accessibleKindKey);
    if (!kind.isValid())
        return nullptr;
    // Any kind other than Button becomes static text.
    const auto role = static_cast<AccessibleKind>(kind.toInt()) == AccessibleKind::Button
                          ? QAccessible::Button
                          : QAccessible::StaticText;
    return new KrelAccessible(static_cast<QWidget*>(object), role);
}
} // namespace

void setAccessible(QWidget* widget, AccessibleKind kind, const QString& name) {
    // Given before the widget is first shown, so that no interface is made without it.
    widget->setProperty(accessibleKindKey, static_cast<int>(kind));
    widget->setAccessibleName(name);
}

void installAccessibleRoles() {
    // The static flag keeps the factory from being registered twice by repeated calls.
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(krelAccessibleFactory);
    installed = true;
}

void centreOnScreen(QWidget* window, const QWidget* near) {
    // With no widget given, the window's own screen is used; alignedRect centres the window's
    // current size within that screen's available area.
    const QScreen* screen = near ? near->screen() : window->screen();
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                            screen->availableGeometry()));
}

void paintCard(QPainter& p, const QWidget& widget, double unit, int opacity) {
    p.setRenderHint(QPainter::Antialiasing);
    // The pen width and corner radius grow with unit, and the rectangle is inset by one unit so
    // the 1.5-unit pen stays inside the widget.
    p.setPen(QPen(QColor(0xE8, 0xC0, 0x4A), 1.5 * unit));
    p.setBrush(QColor(4, 10, 48, opacity));
    p.drawRoundedRect(QRectF(widget.rect()).adjusted(unit, unit, -unit, -unit), 6 * unit, 6 * unit);
}
