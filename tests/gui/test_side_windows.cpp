// The side windows laid out for the fonts in use, at the design size and scaled up, in Italian and
// in English: every text fits its box, no two texts share a place, a text stands wholly on a
// picture or wholly off it, and each window opens in the middle of its screen.
#include "core/language.h"
#include "lifelines/poll_window.h"
#include "scores/high_window.h"
#include "scores/score_rules.h"
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/help_window.h"
#include "widgets/elements.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// Each data row builds one side window at a scale in a language, checks its size against the
// design size times the scale and its centre against the screen's available area, then gathers its
// visible texts and its uncovered pictures. Every text is then checked against its holders, the
// other texts, the pictures and its accessible name; labels must hold their text and push buttons
// their caption. The help and high-score rows also check contrast, and the poll rows check what
// each share says aloud.
enum class Kind { About, Help, PollWaiting, PollResults, HighScores };

// The four shares 44, 28, 16 and 12 are the ones the poll's spoken names are compared with at the
// end of the test.
const PollResult midGamePoll{{44, 28, 16, 12}, 44, 28, 16, 12, 2, 3, 4};

// Both tables get every row filled with the same name and five-digit scores falling by 1111 a
// rank: 99999, 98888, down to 91111 for the ninth.
ScoreLists fullLists() {
    ScoreTable table;
    for (int i = 0; i < 10; ++i)
        table[i] = {QStringLiteral("Margherita"), QStringLiteral("%1").arg(99999 - i * 1111)};
    // The tenth row is overwritten with the empty name and a zero score, so a blank entry is laid
    // out too.
    table[9] = {emptyName, QStringLiteral("0")};
    return {table, table};
}

// The elements a player reads, with their place in the window.
struct Element {
    QWidget* widget;
    QRect place;
};

// The widget's origin mapped into window coordinates, with its own size; every place compared
// below is in this one frame.
QRect placeIn(QWidget* window, const QWidget* w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// A picture wholly under an opaque shape stacked above it is not seen.
bool covered(QWidget* window, QWidget* picture) {
    // Later children are stacked above earlier ones, so only the siblings after the picture can
    // hide it.
    const QObjectList& siblings = picture->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(picture) + 1; i < siblings.size(); ++i) {
        // Only a Shape counts as covering; any other widget over a picture leaves it in the list.
        const auto* shape = dynamic_cast<const Shape*>(siblings[i]);
        if (shape && shape->isVisibleTo(window) &&
            placeIn(window, shape).contains(placeIn(window, picture)))
            return true;
    }
    return false;
}

// A label or button counts only with non-empty text, but a plain text edit counts even when empty;
// widgets hidden within the window are skipped.
QList<Element> textElements(QWidget* window) {
    QList<Element> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* button = qobject_cast<QAbstractButton*>(w);
        const bool text = (label && !label->text().isEmpty()) ||
                          (button && !button->text().isEmpty()) || qobject_cast<QPlainTextEdit*>(w);
        if (text)
            found.append({w, placeIn(window, w)});
    }
    return found;
}

// Used only in failure messages: the object name, or the class name when none is set.
QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}
// Contrast of two colours as accessibility guidelines reckon it, from 1:1 to 21:1.
double contrast(const QColor& a, const QColor& b) {
    // Each channel is linearised (below 0.03928 it is divided by 12.92) and weighted; black on
    // white gives (1 + 0.05) / (0 + 0.05) = 21.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a text is drawn in, and the one it is drawn on.
std::pair<QColor, QColor> inkAndPaper(QWidget* window, QWidget* text) {
    // A label's paper is taken from the window's palette, not its own, since it is drawn on the
    // window's background.
    if (const auto* edit = qobject_cast<QPlainTextEdit*>(text))
        return {edit->palette().color(QPalette::Text), edit->palette().color(QPalette::Base)};
    if (const auto* button = qobject_cast<QPushButton*>(text))
        return {button->palette().color(QPalette::ButtonText),
                button->palette().color(QPalette::Button)};
    return {text->palette().color(QPalette::WindowText), window->palette().color(QPalette::Window)};
}
} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Language)

class TestSideWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFontFallbacks(); }
    // Resets the language after every row, so a failing English row cannot leave English in force
    // for the next.
    void cleanup() { applyLanguage(Language::Italian); }
    void laidOutForTheFontsAndCentred_data();
    void laidOutForTheFontsAndCentred();
};

// Five windows, two scales and two languages make twenty rows, named like "about at 1.75, "
// followed by the language code.
void TestSideWindows::laidOutForTheFontsAndCentred_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<Language>("language");
    const struct {
        const char* name;
        Kind kind;
        QSize design;
    } windows[] = {
        {"about", Kind::About, {482, 187}},
        {"help", Kind::Help, {389, 312}},
        {"poll while voting", Kind::PollWaiting, {168, 312}},
        {"poll results", Kind::PollResults, {168, 312}},
        {"high scores", Kind::HighScores, {370, 324}},
    };
    for (const auto& w : windows)
        for (const double scale : {1.0, 1.75})
            for (const Language language : {Language::Italian, Language::English})
                QTest::addRow("%s at %.2f, %s", w.name, scale, qPrintable(languageCode(language)))
                    << w.kind << scale << w.design << language;
}

void TestSideWindows::laidOutForTheFontsAndCentred() {
    QFETCH(Kind, kind);
    QFETCH(double, scale);
    QFETCH(QSize, design);
    QFETCH(Language, language);
    applyLanguage(language);

    // The main window stands in a corner, so a window placed over it is told apart.
    QWidget main;
    // Kept small at the top-left corner, so a window centred on the screen cannot be mistaken for
    // one placed over the main window.
    main.setGeometry(0, 0, 200, 150);
    main.show();
    std::unique_ptr<QWidget> window;
    PollWindow* poll = nullptr;
    switch (kind) {
    case Kind::About:
        window = std::make_unique<AboutWindow>(nullptr, scale);
        break;
    case Kind::Help:
        window = std::make_unique<HelpWindow>(scale);
        break;
    case Kind::PollWaiting:
    case Kind::PollResults:
        // The waiting row passes 60000 and the results row 0; only the results row waits below for
        // the close button.
        poll = new PollWindow(midGamePoll, kind == Kind::PollWaiting ? 60000 : 0, scale);
        window.reset(poll);
        break;
    case Kind::HighScores: {
        auto* high = new HighScoreWindow(nullptr, &main, scale);
        high->showLists(fullLists());
        window.reset(high);
        break;
    }
    }
    // Closing must not delete the window: the unique_ptr stays its only owner.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // The poll is shown through showOver with the main window, the others with a plain show.
    if (poll)
        poll->showOver(&main);
    else
        window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (kind == Kind::PollResults)
        QTRY_VERIFY(poll->closeButton->isVisible());

    // One pixel of slack allows for rounding: 482 × 1.75 = 843.5, so 843 or 844 passes.
    QVERIFY(qAbs(window->width() - design.width() * scale) <= 1);
    QVERIFY(qAbs(window->height() - design.height() * scale) <= 1);
    // Measured against the available geometry, so panels and docks do not count as screen.
    const QPoint off = window->geometry().center() - window->screen()->availableGeometry().center();
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(off.x()).arg(off.y())));

    const QList<Element> texts = textElements(window.get());
    QVERIFY(!texts.isEmpty());
    QList<Element> pictures;
    for (PictureBox* picture : window->findChildren<PictureBox*>())
        if (picture->isVisibleTo(window.get()) && !covered(window.get(), picture))
            pictures.append({picture, placeIn(window.get(), picture)});
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const Element& e = texts[i];
        const QString name = nameOf(e.widget);
        // Inside the window and inside every panel that holds it.
        for (QWidget* holder = e.widget->parentWidget(); holder; holder = holder->parentWidget()) {
            const QRect inside = placeIn(window.get(), holder);
            QVERIFY2(inside.contains(e.place), qPrintable(name + QStringLiteral(" is cut off")));
            if (holder == window.get())
                break;
        }
        // Starting at i + 1 checks each pair of texts once.
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            QVERIFY2(!e.place.intersects(texts[j].place),
                     qPrintable(name + QStringLiteral(" overlaps ") + nameOf(texts[j].widget)));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(e.widget);
        QVERIFY(accessible && !accessible->text(QAccessible::Name).isEmpty());

        if (const auto* label = qobject_cast<QLabel*>(e.widget)) {
            // The rectangle the text needs with its wrap and alignment must lie inside the label's
            // contents rectangle.
            const QRect box = label->contentsRect();
            const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
            const QRect needed =
                QFontMetrics(label->font())
                    .boundingRect(box, wrap | int(label->alignment()), label->text());
            QVERIFY2(box.contains(needed),
                     qPrintable(QStringLiteral("\"%1\" needs %2x%3 in a box of %4x%5")
                                    .arg(label->text())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(box.width())
                                    .arg(box.height())));
            // Moved from label to window coordinates so it can be set against the pictures: a text
            // either misses a picture or lies wholly inside it.
            const QRect ink = needed.translated(e.place.topLeft());
            for (const Element& picture : pictures)
                QVERIFY2(!ink.intersects(picture.place) || picture.place.contains(ink),
                         qPrintable(name + QStringLiteral(" runs over the edge of ") +
                                    nameOf(picture.widget)));
        } else if (const auto* button = qobject_cast<QPushButton*>(e.widget)) {
            const QFontMetrics metrics(button->font());
            // The caption's width plus the style's button margin on both sides must fit the
            // button's width, and a line's height its height.
            const int margin =
                button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            QVERIFY2(metrics.horizontalAdvance(button->text()) + 2 * margin <= button->width() &&
                         metrics.height() <= button->height(),
                     qPrintable(name + QStringLiteral(" does not hold its caption")));
        }
    }
    // The help's text and every text of the high scores read at 4.5:1 or better.
    if (kind == Kind::Help || kind == Kind::HighScores) {
        for (const Element& e : texts) {
            const auto [ink, paper] = inkAndPaper(window.get(), e.widget);
            // The 4.5:1 threshold is the contrast text must reach, as computed by contrast above.
            QVERIFY2(contrast(ink, paper) >= 4.5,
                     qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                    .arg(nameOf(e.widget), ink.name(), paper.name())
                                    .arg(contrast(ink, paper), 0, 'f', 2)));
        }
    }
    if (poll) {
        // Each share must read aloud as its letter, its number and the unit, such as "A: 44 per
        // cento" in Italian.
        const QString unit = language == Language::English ? QStringLiteral("per cent")
                                                           : QStringLiteral("per cento");
        const QStringList spoken{QStringLiteral("A: 44 ") + unit, QStringLiteral("B: 28 ") + unit,
                                 QStringLiteral("C: 16 ") + unit, QStringLiteral("D: 12 ") + unit};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(QAccessible::queryAccessibleInterface(poll->shareLabels[i])
                         ->text(QAccessible::Name),
                     spoken[i]);
    }
}

QTEST_MAIN(TestSideWindows)
#include "test_side_windows.moc"
