#include "elements.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

QColor bgrColour(quint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

Label::Label(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& caption) {
    caption_ = caption;
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
    fitFont();
}

void Label::setFitToBox(bool fit) {
    fit_ = fit;
    designPoints_ = font().pointSizeF();
    fitFont();
}

void Label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fitFont();
}

void Label::fitFont() {
    if (!fit_ || width() <= 0 || height() <= 0)
        return;
    QFont f = font();
    for (double points = designPoints_; points >= 6; points -= 1) {
        f.setPointSizeF(points);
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
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, colour);
        p.setColor(group, QPalette::Text, colour);
    }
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
    if (isEnabled() && event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), renderer_(new QSvgRenderer(this)) {}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const QString& resource) {
    renderer_->load(resource);
    cache_ = {};
    update();
}

void PictureBox::setPictureData(const QByteArray& svg) {
    renderer_->load(svg);
    cache_ = {};
    update();
}

bool PictureBox::hasPicture() const {
    return renderer_->isValid();
}

void PictureBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        cache_ = {};
        update();
    }
    QWidget::changeEvent(event);
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!renderer_->isValid())
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize size = (QSizeF(this->size()) * dpr).toSize();
    if (cache_.size() != size) {
        cache_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::transparent);
        QPainter p(&cache_);
        renderer_->render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        p.end();
        if (!isEnabled()) {
            // Greyed: grey levels at half strength, as disabled pictures look on the desktop.
            for (int y = 0; y < cache_.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(cache_.scanLine(y));
                for (int x = 0; x < cache_.width(); ++x) {
                    const QRgb c = line[x];
                    const int g = qGray(c) / 2 + qAlpha(c) / 4;
                    line[x] = qRgba(qMin(g, qAlpha(c)), qMin(g, qAlpha(c)), qMin(g, qAlpha(c)),
                                    qAlpha(c));
                }
            }
        }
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

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    p.setPen(border_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
