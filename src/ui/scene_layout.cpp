// The scene's elements, built from one table, and the centring of the game area.
#include "ui/scene_widget.h"

#include "answering/prize_ladder.h"
#include "platform/film.h"

#include <QGraphicsDropShadowEffect>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {

// The untranslated name a screen reader hears, kept on the element for a change of language.
constexpr char spokenNameProperty[] = "krelSpokenName";

// LifelineIcons is no widget of its own: the strip the lifeline icons share, one per row of
// the lifeline table.
enum class Kind {
    // Each kind selects one branch of buildElements, which decides the widget class and any setup
    // beyond the table.
    Picture,
    Label,
    Shape,
    Button,
    Progress,
    Panel,
    // The film's widget comes from the factory passed to buildElements, not from the caption.
    FilmArea,
    LadderRow,
    LifelineIcons
};
// Elements in Panel become children of confirmPanel. That pointer is set only when the Panel entry
// is built, so the Panel entry must come before every In::Panel entry in the table.
enum class In { GameArea, Panel };

// The colour is passed through bgrColour and the size is set in points, both by applyLook;
// alignment is used as it stands.
struct Look {
    quint32 colour = 0xFFFFFF;
    const char* family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

// The default look: white, 8.25-point MS Sans Serif, top-left.
const Look white{};
const Look promptLook{0xFFFF00, "Tahoma", 24, true, Qt::AlignCenter};
const Look letterLook{0xFFFFFF, "Tahoma", 9, false, Qt::AlignHCenter | Qt::AlignTop};
const Look answerLook{0xFFFFFF, "Tahoma", 9, true};

// What a screen reader makes of an element in the host's scene: nothing, a button or a static
// text, by this name (the answers and ladder rows are named as the game fills them).
struct Spoken {
    // When seen is set, only the host's scene registers the element with setAccessible; a mirror
    // scene registers nothing.
    bool seen = false;
    AccessibleKind kind = AccessibleKind::Text;
    // An untranslated key, stored on the widget under spokenNameProperty, so reword can translate
    // it again after every language change.
    const char* name = "";
};

const Spoken unseen{};
const Spoken asButton{true, AccessibleKind::Button};
const Spoken asText{true, AccessibleKind::Text};

// One element of the scene: name, kind, where it lives, caption or picture, place in twips,
// initial state, look and what a screen reader makes of it. The order is the stacking order,
// bottom first.
struct Element {
    const char* name;
    Kind kind;
    In in;
    const char* caption;
    // Twips, turned into pixels at design scale by twipsRect.
    int left, top, width, height;
    // The element's state before the first board arrives; render sets most of these again from the
    // board.
    bool visible;
    bool enabled;
    Look look;
    Spoken spoken = unseen;
};

// clang-format off
// Ladder rows follow the ladder picture's rows of 17 px, step 15 at its top.
#define KREL_ROW(i) {"ladderRow" #i, Kind::LadderRow, In::GameArea, "", 7425, (114 + (14 - i) * 17) * 15, 2280, 255, true, true, white, asText}
// The ladder lights start hidden; renderLadder shows those the board marks.
#define KREL_LIGHT(i, top) {"ladderLight" #i, Kind::Picture, In::GameArea, ":/pictures/lucina.svg", 7815, top, 240, 135, false, true, white}

// Row i sits (14 - i) rows of 17 px below step 15. Row 14 lands at 114 × 15 = 1710 twips, the
// ladder pictures' top, and row 0 at 352 × 15 = 5280 twips, so row 0 is the lowest step. Names
// must be unique, because buildElements and designPlace look elements up by name.
const Element elements[] = {
    {"background", Kind::Picture, In::GameArea, ":/pictures/sfondo.svg", 0, 0, 9885, 6945, true, true, white},
    {"film", Kind::FilmArea, In::GameArea, "", 735, 960, 6195, 3225, true, true, white},
    {"phoneLabel", Kind::Label, In::GameArea, ".", 1800, 1185, 4125, 2670, true, true, {0x000000, "Verdana", 9.75, true}},
    {"lifelinePanel", Kind::Picture, In::GameArea, ":/pictures/image2.svg", 7230, 1110, 2685, 615, true, true, white},
    {"lifelineIcons", Kind::LifelineIcons, In::GameArea, "", 7320, 1170, 2505, 480, true, false, white, asButton},
    {"euroLadder", Kind::Picture, In::GameArea, "", 7395, 1710, 2340, 3825, true, true, white},
    {"lireLadder", Kind::Picture, In::GameArea, "", 7395, 1710, 2355, 3840, false, true, white},
    KREL_ROW(0), KREL_ROW(1), KREL_ROW(2), KREL_ROW(3), KREL_ROW(4), KREL_ROW(5), KREL_ROW(6),
    KREL_ROW(7), KREL_ROW(8), KREL_ROW(9), KREL_ROW(10), KREL_ROW(11), KREL_ROW(12), KREL_ROW(13),
    KREL_ROW(14),
    KREL_LIGHT(0, 5295), KREL_LIGHT(1, 5055), KREL_LIGHT(2, 4800), KREL_LIGHT(3, 4545),
    KREL_LIGHT(4, 4290), KREL_LIGHT(5, 4050), KREL_LIGHT(6, 3810), KREL_LIGHT(7, 3570),
    KREL_LIGHT(8, 3315), KREL_LIGHT(9, 3075), KREL_LIGHT(10, 2820), KREL_LIGHT(11, 2580),
    KREL_LIGHT(12, 2325), KREL_LIGHT(13, 2085), KREL_LIGHT(14, 1830),
    {"walkAwayButton", Kind::Picture, In::GameArea, ":/pictures/esci.svg", 8160, 5550, 780, 465, true, false, white, {true, AccessibleKind::Button, QT_TRANSLATE_NOOP("SceneWidget", "Ritirati")}},
    // The bars fill the rounded answer boxes of the background.
    {"answerBar0", Kind::Shape, In::GameArea, "", 780, 5685, 2955, 390, false, true, white},
    {"answerBar1", Kind::Shape, In::GameArea, "", 4035, 5685, 2955, 390, false, true, white},
    {"answerBar2", Kind::Shape, In::GameArea, "", 780, 6225, 2955, 390, false, true, white},
    {"answerBar3", Kind::Shape, In::GameArea, "", 4035, 6225, 2955, 390, false, true, white},
    {"answerLetter0", Kind::Label, In::GameArea, "A.", 870, 5760, 315, 285, false, false, letterLook},
    {"answerLetter1", Kind::Label, In::GameArea, "B.", 4155, 5760, 315, 285, false, false, letterLook},
    {"answerLetter2", Kind::Label, In::GameArea, "C.", 855, 6285, 315, 285, false, false, letterLook},
    {"answerLetter3", Kind::Label, In::GameArea, "D.", 4155, 6315, 315, 285, false, false, letterLook},
    {"answerLabel0", Kind::Label, In::GameArea, "", 1155, 5760, 2400, 495, true, false, answerLook, asButton},
    {"answerLabel1", Kind::Label, In::GameArea, "", 4440, 5760, 2400, 495, true, false, answerLook, asButton},
    {"answerLabel2", Kind::Label, In::GameArea, "", 1155, 6300, 2400, 465, true, false, answerLook, asButton},
    {"answerLabel3", Kind::Label, In::GameArea, "", 4425, 6300, 2400, 465, true, false, answerLook, asButton},
    {"questionLabel", Kind::Label, In::GameArea, "", 1365, 4440, 5145, 855, true, true, {0xFFFFFF, "Tahoma", 9.75, true, Qt::AlignHCenter | Qt::AlignTop}},
    {"nameLabel", Kind::Label, In::GameArea, "", 8550, 435, 135, 345, true, true, {0x000000, "Verdana", 14.25, false, Qt::AlignHCenter | Qt::AlignTop}},
    {"clockLabel", Kind::Label, In::GameArea, "00.00.00", 7575, 6195, 1995, 330, false, true, {0xFFFFFF, "Tahoma", 14.25, true, Qt::AlignHCenter | Qt::AlignTop}},
    {"creditLabel", Kind::Label, In::GameArea, QT_TRANSLATE_NOOP("SceneWidget", "\"Krel\" di K.R.E.L."), 7635, 6195, 1875, 405, true, true, {0xFFFFFF, "MS Sans Serif", 8.25, false, Qt::AlignHCenter | Qt::AlignTop}},
    {"confirmPanel", Kind::Panel, In::GameArea, "", 740, 960, 6190, 3240, false, true, white},
    {"loadingLabel", Kind::Label, In::Panel, QT_TRANSLATE_NOOP("SceneWidget", "Elaborazione domande in corso..."), 1905, 1530, 2505, 195, true, true, white},
    {"waitLabel", Kind::Label, In::Panel, QT_TRANSLATE_NOOP("SceneWidget", "Attendere qualche secondo"), 2100, 2115, 2010, 195, true, true, white},
    {"loadProgress", Kind::Progress, In::Panel, "", 1680, 1800, 2895, 255, true, true, white},
    {"finalAnswerLabel", Kind::Label, In::Panel, QT_TRANSLATE_NOOP("SceneWidget", "E' la tua risposta    definitiva?   La accendiamo?"), 1200, 480, 3855, 1575, false, true, promptLook},
    {"yesButton", Kind::Button, In::Panel, QT_TRANSLATE_NOOP("SceneWidget", "SI"), 360, 2400, 2175, 495, false, true, white},
    {"noButton", Kind::Button, In::Panel, QT_TRANSLATE_NOOP("SceneWidget", "NO"), 3720, 2400, 2175, 495, false, true, white},
    {"suspenseLabel", Kind::Label, In::Panel, QT_TRANSLATE_NOOP("SceneWidget", "La risposta è..."), 120, 840, 5895, 615, false, true, promptLook},
    {"rightLabel", Kind::Label, In::Panel, QT_TRANSLATE_NOOP("SceneWidget", "ESATTA!!!"), 120, 1440, 5895, 615, false, true, {0x00FF00, "Tahoma", 24, true, Qt::AlignCenter}},
    {"wrongLabel", Kind::Label, In::Panel, QT_TRANSLATE_NOOP("SceneWidget", "SBAGLIATA."), 120, 1440, 5895, 615, false, true, {0x0000FF, "Tahoma", 24, true, Qt::AlignCenter}},
};
#undef KREL_LIGHT
#undef KREL_ROW
// clang-format on

void applyLook(Label* label, const Element& e) {
    // Only labels get a look; the look fields of the other kinds are never read.
    QFont font(QString::fromLatin1(e.look.family));
    font.setPointSizeF(e.look.points);
    font.setBold(e.look.bold);
    label->setFont(font);
    label->setTextColour(bgrColour(e.look.colour));
    label->setAlignment(e.look.align);
}

// The lifeline icons stand side by side across their strip, each at the strip's height and in
// its picture's proportions (all smaller when they would not fit): the first at the strip's left
// edge, the last at its right, the space left shared evenly between them.
void placeLifelineIcons(const std::array<PictureBox*, lifelineCount>& icons, const QRect& strip) {
    // Example with three icons, each 1.5 times as wide as tall, in a strip 160 × 32 px: each icon
    // is 48 × 32, the total is 144, and 16 px are spare. The gaps before each icon come to 0, 8
    // and 16, so the icons start at 0, 56 and 112, and the last one ends exactly at the strip's
    // right edge.
    std::array<QSize, lifelineCount> sizes;
    int total = 0;
    for (int i = 0; i < lifelineCount; ++i) {
        const QSizeF picture = icons[i]->pictureSize();
        // A picture with no size is treated as square, which also avoids dividing by a zero
        // height.
        const double aspect = picture.isEmpty() ? 1.0 : picture.width() / picture.height();
        sizes[i] = QSize(qRound(strip.height() * aspect), strip.height());
        total += sizes[i].width();
    }
    if (total > strip.width()) {
        // Both sides shrink by the same factor, keeping each icon's proportions. Truncation can
        // leave a few spare pixels, and those are shared out like any other spare space.
        const double shrink = double(strip.width()) / total;
        total = 0;
        for (QSize& size : sizes) {
            size = QSize(int(size.width() * shrink), int(size.height() * shrink));
            total += size.width();
        }
    }
    const int spare = strip.width() - total;
    int left = strip.left();
    for (int i = 0; i < lifelineCount; ++i) {
        // gapsBefore is the total gap ahead of icon i, not the gap beside it, since left advances
        // only by icon widths. A single icon is centred.
        const int gapsBefore =
            lifelineCount == 1 ? spare / 2 : i * spare / std::max(1, lifelineCount - 1);
        // Icons shrunk below the strip's height are centred vertically.
        const int top = strip.top() + (strip.height() - sizes[i].height()) / 2;
        icons[i]->setGeometry(QRect(QPoint(left + gapsBefore, top), sizes[i]));
        left += sizes[i].width();
    }
}

} // namespace

// Every text the scene writes itself, in the language in use; what the board carries comes with
// the next board.
void SceneWidget::reword() {
    // Only labels and buttons carry captions of their own.
    for (const Element& e : elements) {
        if (e.kind != Kind::Label && e.kind != Kind::Button)
            continue;
        QWidget* w = gameArea->findChild<QWidget*>(QString::fromLatin1(e.name));
        // An empty caption stays empty rather than being passed to tr.
        const QString caption = *e.caption ? tr(e.caption) : QString();
        // Labels the board writes are left alone, since their text would otherwise be overwritten
        // with the table's empty caption until the next board.
        if (auto* label = qobject_cast<Label*>(w); label && !boardLabel(label))
            label->setCaption(caption);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            button->setText(caption);
    }
    // Spoken names are stored on every scene's elements, but only the host's scene gives them to a
    // screen reader.
    if (mode_ == Mode::Host)
        for (QWidget* w : gameArea->findChildren<QWidget*>()) {
            const QByteArray spoken = w->property(spokenNameProperty).toByteArray();
            if (!spoken.isEmpty())
                w->setAccessibleName(tr(spoken.constData()));
        }
    // The table gives both ladders no picture, so they get their pictures here, the first time
    // through the constructor's call.
    euroLadder->setPictureData(ladderSvg(Currency::Euro));
    lireLadder->setPictureData(ladderSvg(Currency::Lire));
    // Before the first renderLadder the rows have no names, so there is nothing to translate.
    if (rowsNamed_)
        nameLadderRows();
}

// True for the labels whose text comes from the board rather than from the table.
bool SceneWidget::boardLabel(const Label* label) const {
    return label == questionLabel || label == phoneLabel || label == nameLabel ||
           label == clockLabel ||
           std::find(answerLabels.begin(), answerLabels.end(), label) != answerLabels.end();
}

// Must run once, before reword or any render: every member pointer is found here by name. gameArea
// starts at design size and is placed by placeGameArea.
void SceneWidget::buildElements(const FilmFactory& makeFilm) {
    gameArea = new QWidget(this);
    gameArea->setObjectName(QStringLiteral("gameArea"));
    gameArea->setGeometry(QRect(QPoint(0, 0), designSize()));

    const auto finish = [this](QWidget* w, const char* name, const Spoken& spoken,
                               const char* spokenName, const QRect& place, bool visible,
                               bool enabled) {
        w->setObjectName(QString::fromLatin1(name));
        // The widget is registered with no name here; reword gives it its translated name
        // afterwards.
        if (spoken.seen && mode_ == Mode::Host)
            setAccessible(w, spoken.kind, QString());
        w->setProperty(spokenNameProperty, QByteArray(spokenName));
        w->setGeometry(place);
        w->setVisible(visible);
        w->setEnabled(enabled);
    };
    for (const Element& e : elements) {
        // confirmPanel is still unset until the table reaches the Panel entry; see In.
        QWidget* parent = e.in == In::GameArea ? gameArea : confirmPanel;
        const QRect place = twipsRect(e.left, e.top, e.width, e.height);
        QWidget* w = nullptr;
        switch (e.kind) {
        case Kind::Picture: {
            auto* p = new PictureBox(parent);
            if (*e.caption)
                p->setPicture(QString::fromLatin1(e.caption));
            w = p;
            break;
        }
        case Kind::Label: {
            auto* l = new Label(parent);
            applyLook(l, e);
            w = l;
            break;
        }
        case Kind::Shape:
            w = new Shape(parent);
            break;
        case Kind::Button:
            w = new QPushButton(parent);
            break;
        case Kind::Progress: {
            auto* bar = new QProgressBar(parent);
            // The range runs from 0 to 15, which is what the board's panel progress is shown
            // against.
            bar->setRange(0, 15);
            bar->setValue(0);
            bar->setTextVisible(false);
            w = bar;
            break;
        }
        case Kind::Panel:
            w = new QWidget(parent);
            w->setAttribute(Qt::WA_StyledBackground);
            w->setStyleSheet(QStringLiteral("#confirmPanel { background-color: #0b1640; border: "
                                            "2px solid #c89b2c; border-radius: 8px; }"));
            confirmPanel = w;
            break;
        case Kind::FilmArea:
            film_ = makeFilm(parent);
            w = film_->widget();
            break;
        case Kind::LadderRow:
            w = new LadderRow(parent);
            break;
        case Kind::LifelineIcons:
            // One icon per lifeline row, each named and voiced from its row but sharing the
            // strip's state. finish first gives each icon the whole strip as its geometry, and
            // placeLifelineIcons then moves it to its slot. The continue skips the outer finish,
            // because w stays null.
            for (const LifelineRow& row : lifelineTable) {
                auto* icon = new PictureBox(parent);
                icon->setPicture(QString::fromLatin1(row.picture));
                lifelineButtons[static_cast<int>(row.id)] = icon;
                finish(icon, row.element, e.spoken, row.accessibleName, place, e.visible,
                       e.enabled);
            }
            placeLifelineIcons(lifelineButtons, place);
            continue;
        }
        finish(w, e.name, e.spoken, e.spoken.name, place, e.visible, e.enabled);
    }

    // findChild searches recursively by default, so the confirm panel's children are also found
    // through gameArea. A missing name yields null.
    const auto label = [this](const char* name) {
        return gameArea->findChild<Label*>(QString::fromLatin1(name));
    };
    const auto picture = [this](const char* name) {
        return gameArea->findChild<PictureBox*>(QString::fromLatin1(name));
    };
    background = picture("background");
    phoneLabel = label("phoneLabel");
    lifelinePanel = picture("lifelinePanel");
    euroLadder = picture("euroLadder");
    lireLadder = picture("lireLadder");
    walkAwayButton = picture("walkAwayButton");
    questionLabel = label("questionLabel");
    nameLabel = label("nameLabel");
    clockLabel = label("clockLabel");
    creditLabel = label("creditLabel");
    loadingLabel = label("loadingLabel");
    waitLabel = label("waitLabel");
    loadProgress = gameArea->findChild<QProgressBar*>(QStringLiteral("loadProgress"));
    finalAnswerLabel = label("finalAnswerLabel");
    yesButton = gameArea->findChild<QPushButton*>(QStringLiteral("yesButton"));
    noButton = gameArea->findChild<QPushButton*>(QStringLiteral("noButton"));
    suspenseLabel = label("suspenseLabel");
    rightLabel = label("rightLabel");
    wrongLabel = label("wrongLabel");
    for (int i = 0; i < 4; ++i) {
        answerLabels[i] = gameArea->findChild<Label*>(QStringLiteral("answerLabel%1").arg(i));
        answerLetters[i] = gameArea->findChild<Label*>(QStringLiteral("answerLetter%1").arg(i));
        answerBars[i] = gameArea->findChild<Shape*>(QStringLiteral("answerBar%1").arg(i));
        // The bars start in their resting colour, before any board arrives.
        answerBars[i]->setFillColour(barColour(BarColour::Rest));
        answerBars[i]->setBorderColour(barColour(BarColour::Rest));
    }
    for (int i = 0; i < 15; ++i) {
        ladderLights[i] = gameArea->findChild<PictureBox*>(QStringLiteral("ladderLight%1").arg(i));
        ladderRows[i] = gameArea->findChild<LadderRow*>(QStringLiteral("ladderRow%1").arg(i));
    }

    // The highlight colour replaces the black given in the table.
    nameLabel->setTextColour(palette().color(QPalette::HighlightedText));
    nameLabel->setWordWrap(false);
    for (Label* big : {finalAnswerLabel, suspenseLabel, rightLabel, wrongLabel})
        big->setFitToBox(true);
    // White answers stay readable on the yellow and green bars behind them.
    for (int i = 0; i < 4; ++i) {
        for (Label* text : {answerLabels[i], answerLetters[i]}) {
            auto* shadow = new QGraphicsDropShadowEffect(text);
            shadow->setOffset(1, 1);
            shadow->setBlurRadius(2);
            shadow->setColor(QColor(0, 0, 0, 230));
            text->setGraphicsEffect(shadow);
        }
        answerLabels[i]->setWordWrap(true);
        // Rounds the bars' corners to match the rounded answer boxes drawn in the background.
        answerBars[i]->setCornerShare(9.0 / 26.0);
    }
    // Applies scale 1 once every element exists. placeGameArea rescales later, and only when the
    // scale actually changes.
    scaleWidgets(gameArea, 1.0);
}

// A linear search through the table. An unknown name returns an empty rectangle; the lifeline
// icons, which are not table entries, also get one.
QRect SceneWidget::designPlace(const char* name) {
    for (const Element& e : elements)
        if (qstrcmp(e.name, name) == 0)
            return twipsRect(e.left, e.top, e.width, e.height);
    return {};
}

QSize SceneWidget::designSize() {
    // Slightly larger than the background picture, which is 9885 × 6945 twips.
    return {twipsToPixels(9915), twipsToPixels(6960)};
}

// Never below 1, so the scene is never drawn smaller than its design size. Example: design 600 ×
// 400 and available 1500 × 900 give min(2.5, 2.25) = 2.25.
double SceneWidget::scaleFor(QSize available) {
    const QSize design = designSize();
    return std::max(1.0, std::min(double(available.width()) / design.width(),
                                  double(available.height()) / design.height()));
}

// The whole scene scales with its widget, keeping its proportions, centred.
void SceneWidget::placeGameArea() {
    // A resize can arrive before buildElements has made the game area; in that case there is
    // nothing to place.
    if (!gameArea)
        return;
    const QSize available = size();
    const double scale = scaleFor(available);
    // Continuing the example, scale 2.25 makes the area 1350 × 900. It is placed at (75, 0), with
    // equal black margins left and right.
    const QSize size = (QSizeF(designSize()) * scale).toSize();
    if (scale != widgetScale(gameArea))
        scaleWidgets(gameArea, scale);
    gameArea->setGeometry(QRect(
        QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2),
        size));
}

void SceneWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeGameArea();
}
