/*
 * Builds and drives the audience-poll window, either for a drawn PollResult or for the room's live
 * votes. Both constructors go through setUp, which stacks the widgets in build, words them in
 * reword and sizes them in setScale. Shares are shown both as numbers and as black masks whose
 * height follows each share. In the drawn poll a single-shot timer calls votesIn after waitMs,
 * which uncovers the figures and shows the close button. In the room poll, showTally replaces the
 * shares and unit caption as tallies arrive, and a final tally triggers the same reveal.
 */
#include "poll_window.h"

#include "core/language.h"
#include "widgets/elements.h"

#include <QEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {
const QColor lightYellow = bgrColour(0xC0FFFF);

// Every poll label gets the same bold type, colour and top-centred alignment; callers vary only
// the name, caption, rectangle, font family and point size.
Label* pollLabel(QWidget* parent, const char* name, const QString& caption, QRect place,
                 const char* family, double points) {
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->setTextColour(lightYellow);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setCaption(caption);
    label->setGeometry(place);
    return label;
}

Shape* blackShape(QWidget* parent, const QString& name, QRect place) {
    auto* shape = new Shape(parent);
    shape->setObjectName(name);
    shape->setFillColour(Qt::black);
    shape->setBorderColour(Qt::black);
    shape->setGeometry(place);
    return shape;
}

// Positions are in twips, index 0..3 being answers A..D; each percentage box starts 15 twips left
// of its bar, e.g. 570 - 15 = 555 for A.
constexpr std::array<int, 4> barLefts{570, 930, 1275, 1635};
// Each percentage is centred over its bar, in a box as wide as the space between the bars.
constexpr int percentWidth = 345;
constexpr std::array<int, 4> percentLefts{barLefts[0] - 15, barLefts[1] - 15, barLefts[2] - 15,
                                          barLefts[3] - 15};
constexpr std::array<int, 4> barTops{750, 750, 765, 765};
constexpr std::array<int, 4> maskLefts{540, 900, 1260, 1620};
constexpr std::array<int, 4> maskTops{750, 720, 735, 750};
} // namespace

// The figures are already set here but sit under waitCover, which build stacks above them, until
// voteTimer fires and votesIn hides it.
PollWindow::PollWindow(const PollResult& result, int waitMs, double scale)
    : QWidget(nullptr), poll(result) {
    setUp(scale);
    voteTimer.setSingleShot(true);
    voteTimer.setInterval(waitMs);
    connect(&voteTimer, &QTimer::timeout, this, [this] { votesIn(); });
    showShares();
    voteTimer.start();
}

// Nothing is awaited in the room poll, so the cover and its text go at once and the bars start
// from an empty RoomTally.
PollWindow::PollWindow(const RoomPollOpened&, double scale) : QWidget(nullptr), room_(true) {
    setUp(scale);
    waitCover->hide();
    waitLabel->hide();
    showTally(RoomTally{});
}

void PollWindow::showTally(const RoomTally& tally) {
    // Shares are copied into poll so that showShares, and any later reword, draw the room's
    // figures.
    tally_ = tally;
    poll.shares = tally.shares;
    showShares();
    showUnit();
    if (tally.final)
        votesIn();
}

// What the figures are: percentages, or the room's votes once phones vote.
void PollWindow::showUnit() {
    QString caption = tr("Valori espressi in percentuale");
    // Only a room poll whose tally is not builtIn shows the voter count: exactly 1 takes the
    // singular text, any other count, 0 included, the plural with a grouped number.
    if (room_ && !tally_.builtIn)
        caption = tally_.voters == 1
                      ? tr("Il pubblico in sala: 1 voto")
                      : tr("Il pubblico in sala: %1 voti").arg(groupedNumber(tally_.voters));
    unitLabel->setCaption(caption);
    unitLabel->setAccessibleName(caption);
}

// Every caption in the language in use; the shares and the room's votes stay.
void PollWindow::reword() {
    setWindowTitle(tr("Il pubblico..."));
    waitLabel->setCaption(tr("ATTENDERE PREGO... Aspetta che tutto il pubblico abbia votato."));
    closeButton->setText(tr("Chiudi"));
    // The letters caption is fixed text, so only the accessible names are renewed from what the
    // labels show.
    for (Label* label : {lettersLabel, waitLabel})
        label->setAccessibleName(label->text());
    closeButton->setAccessibleName(closeButton->text());
    showUnit();
    // The share labels' accessible names are translated too, so they are rebuilt with the same
    // shares.
    showShares();
}

void PollWindow::changeEvent(QEvent* event) {
    // The base class handles the event first; only a language change rewords the window.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        reword();
}

void PollWindow::setUp(double scale) {
    setObjectName(QStringLiteral("PollWindow"));
    // Closing, also through closeButton, deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown on top but never made active: the keys stay with the game, and the window closes
    // with its game or by a click.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    // build must come first: reword, setScale and the showShares they call all reach the widgets
    // it creates.
    build();
    reword();
    setScale(scale);
}

void PollWindow::setScale(double scale) {
    // The 2520 by 4680 twip design size is scaled and rounded, then the children are scaled, and
    // the masks are placed again because their height depends on the share rather than on the
    // layout alone.
    setFixedSize(qRound(twipsToPixels(2520) * scale), qRound(twipsToPixels(4680) * scale));
    scaleWidgets(this, scale);
    showShares();
}

// Created bottom first, so the stacking runs from the panel up to the waiting text.
void PollWindow::build() {
    panelPictures[0] = new PictureBox(this);
    panelPictures[0]->setPicture(QStringLiteral(":/pictures/poll_panel.svg"));
    panelPictures[0]->setGeometry(twipsRect(510, 195, 1515, 3075));
    panelPictures[1] = new PictureBox(this);
    panelPictures[1]->setPicture(QStringLiteral(":/pictures/poll_grid.svg"));
    panelPictures[1]->setGeometry(twipsRect(495, 195, 1515, 2805));
    for (int i = 0; i < 2; ++i)
        panelPictures[i]->setObjectName(QStringLiteral("panelPicture%1").arg(i));
    for (int i = 0; i < 4; ++i)
        shareLabels[i] =
            pollLabel(this, "shareLabel", QStringLiteral("67"),
                      twipsRect(percentLefts[i], 495, percentWidth, 255), "Verdana", 9);
    for (int i = 0; i < 4; ++i) {
        shareBars[i] = new PictureBox(this);
        shareBars[i]->setObjectName(QStringLiteral("shareBar%1").arg(i));
        shareBars[i]->setPicture(QStringLiteral(":/pictures/poll_bar.svg"));
        shareBars[i]->setGeometry(twipsRect(barLefts[i], barTops[i], 315, 2205));
    }
    for (int i = 0; i < 4; ++i)
        barMasks[i] = blackShape(this, QStringLiteral("barMask%1").arg(i),
                                 twipsRect(maskLefts[i], maskTops[i], 360, 2235));
    unitLabel =
        pollLabel(this, "unitLabel", QString(), twipsRect(300, 3450, 2025, 510), "Tahoma", 9.75);
    lettersLabel = pollLabel(this, "lettersLabel", QStringLiteral("A    B   C    D"),
                             twipsRect(615, 3000, 1650, 405), "Verdana", 9.75);
    lettersLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lettersLabel->setWordWrap(false);
    // Created after the bars, masks and labels, the cover hides all of them until votesIn;
    // waitLabel, created next, sits above it.
    waitCover = blackShape(this, QStringLiteral("waitCover"), twipsRect(135, 105, 2325, 4005));
    waitLabel =
        pollLabel(this, "waitLabel", QString(), twipsRect(240, 1500, 2025, 1200), "Tahoma", 9.75);
    // The four labels were all created as "shareLabel"; here each gets its own indexed name.
    for (int i = 0; i < 4; ++i)
        shareLabels[i]->setObjectName(QStringLiteral("shareLabel%1").arg(i));
    // Hidden until votesIn, so the window cannot be closed from inside before the votes are in.
    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setGeometry(twipsRect(0, 4200, 2520, 480));
    closeButton->hide();
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void PollWindow::showShares() {
    for (int i = 0; i < 4; ++i) {
        shareLabels[i]->setCaption(QString::number(poll.shares[i]));
        shareLabels[i]->setAccessibleName(
            tr("%1: %2 per cento").arg(QChar(u'A' + i)).arg(poll.shares[i]));
        // The mask hides the top of its bar; its height follows the share.
        setDesignGeometry(barMasks[i],
                          QRect(twipsToPixels(maskLefts[i]), twipsToPixels(maskTops[i]),
                                twipsToPixels(360), twipsToPixels(pollMaskHeight(poll.shares[i]))));
    }
}

void PollWindow::votesIn() {
    waitCover->hide();
    waitLabel->hide();
    closeButton->show();
}

void PollWindow::showOver(QWidget* main) {
    // Centring happens only on first showing, so a window the player moved stays put when shown
    // again; raise brings it forward without activating it.
    if (!isVisible())
        centreOnScreen(this, main);
    show();
    raise();
}
