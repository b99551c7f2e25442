#pragma once

#include <QByteArray>
#include <QColor>
#include <QLabel>
#include <QWidget>

class QSvgRenderer;

// Colours as the window tables write them: 0xBBGGRR.
QColor bgrColour(quint32 bgr);

// A label whose caption may hold CR LF line breaks; it reports clicks while enabled.
class Label final : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }
    void setTextColour(const QColor& colour);
    QColor textColour() const;
    void setPointSize(double points);
    // Shrinks the font below its design size when the caption would not fit the label's box.
    void setFitToBox(bool fit);
    // Sets the font size the label is drawn at, the largest the fitting may use.
    void setDesignPoints(double points);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitFont();
    QString caption_;
    double designPoints_ = 0;
    bool fit_ = false;
};

// A picture drawn from SVG, crisp at any size, greyed while disabled; reports clicks while
// enabled.
class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;
    void setPicture(const QString& resource);
    void setPictureData(const QByteArray& svg);
    bool hasPicture() const;
    // The picture's own size, for its proportions; empty without a picture.
    QSizeF pictureSize() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A picture is read when it is first drawn or measured: one that stays hidden (the ladder
    // of the other currency) costs nothing at start-up.
    QSvgRenderer& renderer() const;

    mutable QSvgRenderer* renderer_;
    mutable QString pendingResource_;
    mutable QByteArray pendingData_;
    QImage cache_;
};

// A filled rectangle with its own fill and border colours, its corners rounded by a share of
// its height (0 for square corners).
class Shape final : public QWidget {
public:
    explicit Shape(QWidget* parent = nullptr);
    void setFillColour(const QColor& colour);
    void setBorderColour(const QColor& colour);
    void setCornerShare(double share);
    QColor fillColour() const { return fill_; }
    QColor borderColour() const { return border_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::black;
    QColor border_ = Qt::black;
    double cornerShare_ = 0;
};

// One row of the prize ladder, laid over the ladder picture: the step being played is lit across
// the whole row, the steps won are marked.
class LadderRow final : public QWidget {
    Q_OBJECT
public:
    enum class State { Idle, Won, Current };
    explicit LadderRow(QWidget* parent = nullptr);
    void setState(State state);
    State state() const { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    State state_ = State::Idle;
};

// Screen readers see a widget marked with this role as a button (pressing it clicks it) or as
// a static text, named by its accessible name.
enum class AccessibleKind { Button, Text };
void setAccessible(QWidget* widget, AccessibleKind kind, const QString& name);
// Lets screen readers see the roles given by setAccessible; idempotent.
void installAccessibleRoles();

// Scaling a window drawn at its design size: every widget below `root` keeps its design place
// and font size, recorded at the first call, and is laid out at `scale` times them.
void scaleWidgets(QWidget* root, double scale);
// Changes a widget's design place (for widgets the code moves); applies the current scale.
void setDesignGeometry(QWidget* widget, const QRect& design);
double widgetScale(const QWidget* widget);
// Places a window in the middle of the screen that `near` is on (or its own screen).
void centreOnScreen(QWidget* window, const QWidget* near = nullptr);
// Changes a widget's design font size; applies the current scale.
void setDesignPointSize(QWidget* widget, double points);

// Positions in twips, as the window tables give them; 15 twips make a pixel at 96 dpi.
inline int twipsToPixels(double twips) {
    return qRound(twips / 15.0);
}
QRect twipsRect(int left, int top, int width, int height);

class QPainter;
// The gold-edged dark card the room's panels stand on, filling `widget`; `unit` is one design
// pixel in pixels and `opacity` the card's alpha (0..255).
void paintCard(QPainter& p, const QWidget& widget, double unit, int opacity);

template <typename... W> void showAll(W*... widgets) {
    (widgets->show(), ...);
}
template <typename... W> void hideAll(W*... widgets) {
    (widgets->hide(), ...);
}
template <typename... W> void enableAll(W*... widgets) {
    (widgets->setEnabled(true), ...);
}
