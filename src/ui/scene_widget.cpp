// The scene: drawing a board, and the host's clicks.
#include "ui/scene_widget.h"

#include "engine/film_follower.h"
#include "platform/film.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QProgressBar>
#include <QPushButton>
#include <QtMath>

// The order matters: the elements must exist before reword names them, and shutOutInput runs after
// buildElements so that it reaches every child.
SceneWidget::SceneWidget(Mode mode, const FilmFactory& makeFilm, QWidget* parent)
    : QWidget(parent), mode_(mode) {
    setObjectName(mode == Mode::Host ? QStringLiteral("scene") : QStringLiteral("mirrorScene"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // The design size is the smallest the scene is drawn at.
    setMinimumSize(designSize());
    resize(designSize());
    buildElements(makeFilm);
    reword();
    if (mode == Mode::Host)
        connectClicks();
    else
        shutOutInput();
}

SceneWidget::~SceneWidget() = default;

void SceneWidget::connectClicks() {
    for (int i = 0; i < 4; ++i)
        connect(answerLabels[i], &Label::clicked, this, [this, i] { emit answerClicked(i); });
    connect(yesButton, &QPushButton::clicked, this, &SceneWidget::finalAnswerClicked);
    connect(noButton, &QPushButton::clicked, this, &SceneWidget::withdrawClicked);
    // Each lifeline button emits the id from its own row of the table.
    for (const LifelineRow& row : lifelineTable) {
        const LifelineId id = row.id;
        connect(lifelineButton(id), &PictureBox::clicked, this,
                [this, id] { emit lifelineClicked(id); });
    }
    connect(walkAwayButton, &PictureBox::clicked, this, &SceneWidget::walkAwayClicked);
}

// A mirror only shows: clicks pass through it and nothing in it takes the keyboard.
void SceneWidget::shutOutInput() {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
    }
}

// Rest, and any value the switch does not list, fall through to the last colour.
QColor SceneWidget::barColour(BarColour colour) {
    switch (colour) {
    case BarColour::Picked:
        return bgrColour(0x00FFFF);
    case BarColour::Wrong:
        return bgrColour(0x0000FF);
    case BarColour::Rest:
        break;
    }
    return bgrColour(0x00FF00);
}

// Dark text on a lit bar: every bar colour is light enough for it.
QColor SceneWidget::answerTextColour(bool onBar) {
    return onBar ? QColor(0x10, 0x10, 0x10) : QColor(Qt::white);
}

// The name label grows around its place to fit the name, staying inside the right-hand column
// (as wide as the lifeline panel).
void SceneWidget::showName(const QString& caption) {
    // An unchanged name costs nothing, since render calls this on every board.
    if (caption == shownName_)
        return;
    shownName_ = caption;
    nameLabel->setCaption(caption);
    // In design units: the font metrics are taken at the scale the label is drawn at.
    const QRect design = designPlace("nameLabel");
    const QRect column = designPlace("lifelinePanel");
    // The advance is measured in pixels at the current scale, then divided back to design units.
    // At scale 2, a 120 px name becomes 60 units and a width of 68.
    const int advance = qCeil(nameLabel->fontMetrics().horizontalAdvance(caption) / scale());
    const int width = qMin(advance + 8, column.width());
    // The box is centred on the label's design centre but kept inside the column. When the width
    // equals the column width, both bounds meet at the column's left edge.
    const int left = qBound(column.left(), design.center().x() - width / 2,
                            column.left() + column.width() - width);
    setDesignGeometry(nameLabel,
                      QRect(left, design.top(), qMax(width, design.width()), design.height()));
}

namespace {
// Setting a caption only when it differs avoids relaying out a label on every board.
void setCaption(Label* label, const QString& caption) {
    if (label->caption() != caption)
        label->setCaption(caption);
}
} // namespace

void SceneWidget::render(const Board& board) {
    setCaption(questionLabel, board.question);
    questionLabel->setVisible(board.questionShown);
    for (int i = 0; i < 4; ++i)
        renderAnswer(i, board.answers[i], board.bars[i]);
    renderLadder(board);
    const Board::Panel& panel = board.panel;
    confirmPanel->setVisible(panel.shown);
    loadingLabel->setVisible(panel.loadingNotice);
    waitLabel->setVisible(panel.loadingNotice);
    loadProgress->setVisible(panel.progressShown);
    loadProgress->setValue(panel.progress);
    for (QWidget* w : {static_cast<QWidget*>(finalAnswerLabel), static_cast<QWidget*>(yesButton),
                       static_cast<QWidget*>(noButton)})
        w->setVisible(panel.finalAnswer);
    suspenseLabel->setVisible(panel.suspense);
    rightLabel->setVisible(panel.right);
    wrongLabel->setVisible(panel.wrong);
    // A used lifeline's icon is gone for the rest of the game.
    for (int i = 0; i < lifelineCount; ++i) {
        // A lifeline that is unused but not enabled still shows its icon, but that icon cannot be
        // clicked.
        lifelineButtons[i]->setVisible(!board.lifelines[i].used);
        lifelineButtons[i]->setEnabled(board.lifelines[i].enabled);
    }
    walkAwayButton->setEnabled(board.walkAwayEnabled);
    setCaption(phoneLabel, board.phoneText);
    // The design's dot is drawn black; a call is typed in the highlight colour.
    phoneLabel->setTextColour(board.phoneText == QLatin1String(".")
                                  ? QColor(Qt::black)
                                  : palette().color(QPalette::HighlightedText));
    phoneLabel->setVisible(board.phoneTextShown);
    film_->widget()->setVisible(board.filmShown);
    followAnimation(*film_, board.animation, shownAnimation_);
    showName(board.name);
    setCaption(clockLabel, board.clockText);
    clockLabel->setVisible(board.clockShown);
    creditLabel->setVisible(board.creditShown);
    // Exactly one ladder picture is shown at a time, chosen by the board's currency.
    const bool inEuro = board.currency == Currency::Euro;
    euroLadder->setVisible(inEuro);
    lireLadder->setVisible(!inEuro);
}

void SceneWidget::renderNow(const Board& board) {
    render(board);
    // repaint paints at once instead of waiting for the event loop, so the bar advances even while
    // the caller keeps the loop busy.
    loadProgress->repaint();
}

void SceneWidget::renderAnswer(int i, const Board::Answer& a, const Board::Bar& bar) {
    Label* label = answerLabels[i];
    const double points = a.small ? 8 : 9;
    // The point size is kept on the label as a property, so the label is resized and re-captioned
    // only when the text or its size actually changes.
    if (label->caption() != a.text || label->property("krelAnswerPoints").toDouble() != points) {
        label->setProperty("krelAnswerPoints", points);
        setDesignPointSize(label, points);
        label->setCaption(a.text);
        // The screen reader hears the answer text as it stands; reword does not translate it.
        label->setAccessibleName(a.text);
    }
    label->setVisible(a.textShown);
    label->setEnabled(a.enabled);
    answerLetters[i]->setVisible(a.letterShown);
    answerLetters[i]->setEnabled(a.enabled);
    const QColor colour = barColour(bar.colour);
    answerBars[i]->setFillColour(colour);
    answerBars[i]->setBorderColour(colour);
    answerBars[i]->setVisible(bar.shown);
    for (Label* text : {label, answerLetters[i]}) {
        // A lit bar takes dark text and no shadow; the dark box takes white text with its shadow.
        if (text->textColour() != answerTextColour(bar.shown))
            text->setTextColour(answerTextColour(bar.shown));
        // The shadow keeps white text readable on the dark boxes; dark text needs none.
        if (QGraphicsEffect* shadow = text->graphicsEffect())
            shadow->setEnabled(!bar.shown);
    }
}

void SceneWidget::renderLadder(const Board& board) {
    for (int i = 0; i < 15; ++i) {
        ladderLights[i]->setVisible(board.ladderLights[i]);
        // The current step is marked as current even when its light is also on.
        ladderRows[i]->setState(board.currentStep == i  ? LadderRow::State::Current
                                : board.ladderLights[i] ? LadderRow::State::Won
                                                        : LadderRow::State::Idle);
    }
    // Rows are named on the first board and again only when the currency changes.
    if (rowsNamed_ && rowsCurrency_ == board.currency)
        return;
    rowsCurrency_ = board.currency;
    nameLadderRows();
}

void SceneWidget::nameLadderRows() {
    rowsNamed_ = true;
    for (int i = 0; i < 15; ++i)
        ladderRows[i]->setAccessibleName(
            tr("Domanda %1: %2 %3")
                .arg(i + 1)
                .arg(stepAmount(i + 1, rowsCurrency_), currencyName(rowsCurrency_)));
}

// Both scenes reword; reword itself limits the spoken names to the host's scene.
void SceneWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        reword();
}
