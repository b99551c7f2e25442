// The main window: construction, drawing the board and the side windows.
#include "ui/main_window.h"

#include "engine/film_follower.h"
#include "lifelines/poll_window.h"
#include "platform/film.h"
#include "scores/high_window.h"
#include "ui/about_window.h"
#include "ui/help_window.h"

#include <QAction>
#include <QGraphicsEffect>
#include <QIcon>
#include <QProgressBar>
#include <QPushButton>
#include <QtMath>

MainWindow::MainWindow(Platform platform, QWidget* parent)
    : QMainWindow(parent), platform_(std::move(platform)) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("\"Krel - Vuoi essere gransorteo?\" 4.1"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    installAccessibleRoles();
    buildElements();
    engine_ = std::make_unique<GameEngine>(platform_, *this);
    connectElements();
    buildMenus();
    buildKeys();
    adjustSize();
    setMinimumSize(size());
    render(engine_->board());
}

MainWindow::~MainWindow() {
    delete poll_;
    delete about_;
    delete help_;
    engine_.reset();
}

PollWindow* MainWindow::pollWindow() const {
    return poll_;
}
HighScoreWindow* MainWindow::highScoreWindow() const {
    return high_;
}
AboutWindow* MainWindow::aboutWindow() const {
    return about_;
}
HelpWindow* MainWindow::helpWindow() const {
    return help_;
}

QColor MainWindow::barColour(BarColour colour) {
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

// The name label grows around its place to fit the name, staying inside the game area.
void MainWindow::showName(const QString& caption) {
    if (caption == shownName_)
        return;
    shownName_ = caption;
    nameLabel->setCaption(caption);
    // In design units: the font metrics are taken at the scale the label is drawn at.
    const QRect design = twipsRect(8550, 435, 135, 345);
    const int limit = twipsToPixels(9915 - 7230);
    const int advance = qCeil(nameLabel->fontMetrics().horizontalAdvance(caption) / scale());
    const int width = qMin(advance + 8, limit);
    const int left =
        qBound(twipsToPixels(7230), design.center().x() - width / 2, twipsToPixels(9915) - width);
    setDesignGeometry(nameLabel,
                      QRect(left, design.top(), qMax(width, design.width()), design.height()));
}

namespace {
void setCaption(Label* label, const QString& caption) {
    if (label->caption() != caption)
        label->setCaption(caption);
}
void showLifeline(PictureBox* icon, const Board::Lifeline& state) {
    icon->setVisible(!state.used);
    icon->setEnabled(state.enabled);
}
} // namespace

void MainWindow::render(const Board& board) {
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
    showLifeline(fiftyFiftyButton, board.lifeline(LifelineId::FiftyFifty));
    showLifeline(phoneButton, board.lifeline(LifelineId::Phone));
    showLifeline(pollButton, board.lifeline(LifelineId::Poll));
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
    const bool inEuro = board.currency == Currency::Euro;
    euroLadder->setVisible(inEuro);
    lireLadder->setVisible(!inEuro);
    euroAction->setChecked(inEuro);
    lireAction->setChecked(!inEuro);
    soundOnAction->setChecked(board.soundOn);
    soundOffAction->setChecked(!board.soundOn);
    newGameAction->setEnabled(board.newGameEnabled);
    loadListAction->setEnabled(board.loadListEnabled);
}

// Dark text on a lit bar: every bar colour is light enough for it.
QColor MainWindow::answerTextColour(bool onBar) {
    return onBar ? QColor(0x10, 0x10, 0x10) : QColor(Qt::white);
}

void MainWindow::renderAnswer(int i, const Board::Answer& a, const Board::Bar& bar) {
    Label* label = answerLabels[i];
    const double points = a.small ? 8 : 9;
    if (label->caption() != a.text || label->property("krelAnswerPoints").toDouble() != points) {
        label->setProperty("krelAnswerPoints", points);
        setDesignPointSize(label, points);
        label->setCaption(a.text);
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
        if (text->textColour() != answerTextColour(bar.shown))
            text->setTextColour(answerTextColour(bar.shown));
        // The shadow keeps white text readable on the dark boxes; dark text needs none.
        if (QGraphicsEffect* shadow = text->graphicsEffect())
            shadow->setEnabled(!bar.shown);
    }
}

void MainWindow::renderLadder(const Board& board) {
    for (int i = 0; i < 15; ++i) {
        ladderLights[i]->setVisible(board.ladderLights[i]);
        ladderRows[i]->setState(board.currentStep == i  ? LadderRow::State::Current
                                : board.ladderLights[i] ? LadderRow::State::Won
                                                        : LadderRow::State::Idle);
    }
    if (rowsNamed_ && rowsCurrency_ == board.currency)
        return;
    rowsNamed_ = true;
    rowsCurrency_ = board.currency;
    const QString unit =
        board.currency == Currency::Euro ? QStringLiteral("Euro") : QStringLiteral("Lire");
    for (int i = 0; i < 15; ++i)
        ladderRows[i]->setAccessibleName(QStringLiteral("Domanda %1: %2 %3")
                                             .arg(i + 1)
                                             .arg(stepAmount(i + 1, board.currency), unit));
}

void MainWindow::renderNow(const Board& board) {
    render(board);
    loadProgress->repaint();
}

void MainWindow::pollOpened(const PollResult& result, int waitMs) {
    pollClosed();
    poll_ = new PollWindow(result, waitMs, scale());
    poll_->showOver(this);
}

void MainWindow::pollClosed() {
    if (poll_)
        poll_->close();
    delete poll_;
}

void MainWindow::showHighScores(const ScoreLists& lists,
                                const std::function<std::optional<ScoreLists>()>& clear) {
    // One high-score window at a time: a request while one is open brings it forward.
    if (high_) {
        high_->showLists(lists);
        high_->raise();
        return;
    }
    high_ = new HighScoreWindow(clear, this, scale());
    high_->showLists(lists);
    if (platform_.showModal)
        platform_.showModal(*high_);
    else
        high_->exec();
    delete high_;
}

void MainWindow::openHelp() {
    if (!help_)
        help_ = new HelpWindow(scale());
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::openAbout() {
    if (!about_)
        about_ = new AboutWindow(
            [this] {
                engine_->prompts().message(QString::fromUtf8(licenceText),
                                           QStringLiteral("Licenza d'uso"), Prompts::Buttons::Ok,
                                           Prompts::Icon::Information);
            },
            scale());
    about_->show();
    about_->raise();
    about_->activateWindow();
}
