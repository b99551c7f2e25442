/*
 * Builds the high-score dialog from a table of label rows, two buttons and a painted divider.
 * Everything is placed in twips and then scaled. Each row's pointer-to-member lets the constructor
 * create a label and lets reword find that same label again later. The clear button calls the
 * supplied function and shows the lists it returns. showLists keeps a copy of them so a language
 * change can rebuild the list text.
 */
#include "high_window.h"

#include "widgets/elements.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {
// One label of the window: the member it is stored in, its object name, its source caption (empty
// when the text is set elsewhere), its twips geometry and its font.
struct HighLabel {
    // Pointer to the HighScoreWindow member that receives the created label, so the table alone
    // ties each row to its field.
    Label* HighScoreWindow::*field;
    const char* name;
    const char* caption;
    int left, top, width, height;
    const char* family;
    double points;
    bool bold;
    bool visible;
};
// clang-format off
// The title has room for the height of its bold line; the lists start below their headings.
const HighLabel labels[] = {
    {&HighScoreWindow::titleLabel, "titleLabel", QT_TRANSLATE_NOOP("HighScoreWindow", ".:: HIGH SCORES ::."), 570, 210, 4365, 495, "Tahoma", 18, true, true},
    {&HighScoreWindow::introLabel, "introLabel", QT_TRANSLATE_NOOP("HighScoreWindow", "Ecco i migliori risultati...."), 255, 780, 5040, 330, "Tahoma", 9.75, false, true},
    {&HighScoreWindow::allTimeTitle, "allTimeTitle", QT_TRANSLATE_NOOP("HighScoreWindow", "CLASSIFICA GENERALE:"), 180, 1110, 2445, 330, "Tahoma", 9.75, false, true},
    {&HighScoreWindow::todayTitle, "todayTitle", QT_TRANSLATE_NOOP("HighScoreWindow", "CLASSIFICA ODIERNA:"), 2940, 1110, 2415, 330, "Tahoma", 9.75, false, true},
    {&HighScoreWindow::allTimeList, "allTimeList", "", 150, 1455, 2505, 2670, "Courier New", 9, false, true},
    {&HighScoreWindow::todayList, "todayList", "", 2865, 1455, 2505, 2670, "Courier New", 9, false, true},
    {&HighScoreWindow::scoreLabel, "scoreLabel", "0", 1080, 2415, 1020, 330, "Tahoma", 8.25, false, false},
    {&HighScoreWindow::footerLabel, "footerLabel", "", 270, 5385, 5040, 345, "Tahoma", 9.75, false, true},
};
// clang-format on
} // namespace

HighScoreWindow::HighScoreWindow(std::function<std::optional<ScoreLists>()> clear, QWidget* owner,
                                 double scale)
    : QDialog(owner), clear_(std::move(clear)) {
    setObjectName(QStringLiteral("HighScoreWindow"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    setAutoFillBackground(true);
    // A mid grey dark enough for white text to read at 4.5:1 or better.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x76, 0x76, 0x76));
    setPalette(grey);
    for (const HighLabel& h : labels) {
        auto* label = new Label(this);
        label->setObjectName(QString::fromLatin1(h.name));
        QFont font(QString::fromLatin1(h.family));
        font.setPointSizeF(h.points);
        font.setBold(h.bold);
        label->setFont(font);
        label->setTextColour(Qt::white);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(false);
        label->setGeometry(twipsRect(h.left, h.top, h.width, h.height));
        label->setVisible(h.visible);
        // Fills the member named by the row; reword reads it back through the same pointer.
        this->*h.field = label;
    }
    // Both buttons share top 4320 and size 2625 by 390 twips; only the left edge differs.
    const auto button = [this](const char* name, int left) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twipsRect(left, 4320, 2625, 390));
        b->setAutoDefault(false);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, bgrColour(0xE0E0E0));
        b->setPalette(p);
        return b;
    };
    clearButton = button("clearButton", 120);
    closeButton = button("closeButton", 2760);
    // Runs once every label and button exists, since reword dereferences all of them.
    reword();
    connect(clearButton, &QPushButton::clicked, this, [this] {
        // An empty function, or a call that returns no lists, leaves the lists on screen as they
        // are.
        if (clear_)
            if (const std::optional<ScoreLists> lists = clear_())
                showLists(*lists);
    });
    connect(closeButton, &QPushButton::clicked, this, [this] { accept(); });

    // Scaling comes after every setGeometry, so all the twips positions above are multiplied by
    // scale together.
    scaleWidgets(this, scale);
    // 5550 by 4860 twips, converted to pixels and scaled, then fixed so the layout cannot be
    // resized.
    setFixedSize(qRound(twipsToPixels(5550) * scale), qRound(twipsToPixels(4860) * scale));
    // In the middle of the screen, not over the owner as dialogs go by default.
    centreOnScreen(this, owner);
}

void HighScoreWindow::showLists(const ScoreLists& lists) {
    // Kept so reword can regenerate the list text in another language.
    lists_ = lists;
    allTimeList->setCaption(scoreListText(lists.allTime));
    todayList->setCaption(scoreListText(lists.today));
    // The list text begins with a line break, so it is trimmed before it serves as the accessible
    // name.
    for (Label* list : {allTimeList, todayList})
        list->setAccessibleName(list->text().trimmed());
}

// Every caption in the language in use, the lists included.
void HighScoreWindow::reword() {
    for (const HighLabel& h : labels) {
        Label* label = this->*h.field;
        // Rows with an empty caption (the two lists and the footer) keep whatever text they
        // already have.
        if (*h.caption)
            label->setCaption(tr(h.caption));
        label->setAccessibleName(label->text());
    }
    clearButton->setText(tr("Cancella tutti i punteggi"));
    closeButton->setText(tr("Chiudi"));
    for (QPushButton* b : {clearButton, closeButton})
        b->setAccessibleName(b->text());
    // Lists exist only after showLists has run; rebuilding them renders the empty-entry word in
    // the new language.
    if (lists_)
        showLists(*lists_);
}

void HighScoreWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        reword();
}

void HighScoreWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The divider between the two lists.
    const double scale = widgetScale(this);
    QPainter p(this);
    p.setPen(QPen(Qt::white, 2 * scale));
    p.drawLine(QPointF(2730 / 15.0, 1155 / 15.0) * scale,
               QPointF(2730 / 15.0, 4020 / 15.0) * scale);
}
