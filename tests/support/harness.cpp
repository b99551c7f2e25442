#include "harness.h"

#include "core/cipher.h"

#include <QFile>

#include <algorithm>
#include <iterator>

void RecordingView::showHighScores(const ScoreLists& lists,
                                   const std::function<std::optional<ScoreLists>()>& clear) {
    events << QStringLiteral("highScores");
    highAllTime << scoreListText(lists.allTime);
    highToday << scoreListText(lists.today);
    if (onHigh)
        onHigh(clear);
}

QString boardText(const Board& b) {
    QStringList parts{b.question, b.name, b.phoneText, b.clockText};
    for (const Board::Answer& a : b.answers)
        parts << a.text << QString::number(a.enabled) << QString::number(a.textShown);
    for (const Board::Bar& bar : b.bars)
        parts << QString::number(bar.shown) << QString::number(int(bar.colour));
    const Board::Panel& p = b.panel;
    for (bool flag : {p.shown, p.finalAnswer, p.suspense, p.right, p.wrong, b.questionShown,
                      b.walkAwayEnabled, !b.lifeline(LifelineId::FiftyFifty).used,
                      !b.lifeline(LifelineId::Phone).used, !b.lifeline(LifelineId::Poll).used,
                      b.filmShown, b.phoneTextShown, b.soundOn, b.clockShown})
        parts << QString::number(flag);
    for (bool lit : b.ladderLights)
        parts << QString::number(lit);
    parts << QString::number(int(b.currency));
    return parts.join(QLatin1Char('|'));
}

void tick(QTimer& timer, int times) {
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(&timer, "timeout");
}

Harness::Harness() = default;
Harness::~Harness() = default;

Platform Harness::platform() {
    Platform p;
    p.settings = store ? store : &settings;
    p.prompts = &prompts;
    p.sound = &sound;
    p.clock = &clock;
    p.random = &random;
    p.pace = pace;
    p.gameFolder = folder.path();
    p.homeFolder = homeFolder();
    p.uiLanguages = uiLanguages;
    p.roomAddress = QStringLiteral("127.0.0.1"); // a test never listens beyond this computer
    p.quit = [this] { ++quits; };
    return p;
}

GameEngine& Harness::build(Platform p) {
    ownFilm_ = std::make_unique<FakeFilm>();
    film_ = ownFilm_.get();
    view.film = film_;
    ownEngine_ = std::make_unique<GameEngine>(std::move(p), view);
    return *ownEngine_;
}

GameEngine& Harness::make() {
    engine_ = &build(platform());
    return *engine_;
}

QString Harness::writeList(const QString& name, const QByteArray& text, bool plain) {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(plain ? text : modCrypt::cryptList(text));
    return path;
}

QString Harness::writeList(const QString& name, const QStringList& lines) {
    return writeList(name, lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

QStringList Harness::oneRecordPerLevel() {
    QStringList lines;
    for (int level = 0; level < 15; ++level)
        lines << QStringLiteral("\"domanda %1\",\"risposta a\",\"risposta b\",\"risposta c\","
                                "\"risposta d\",%2,%3")
                     .arg(level + 1)
                     .arg(correctFor(level))
                     .arg(level + 1);
    return lines;
}

void Harness::startGame(const QString& name, const QStringList& lines) {
    storeValue(settingsInUse(), QStringLiteral("Krel"), QStringLiteral("Ultima_lista_aperta"),
               writeList(QStringLiteral("game.dom"), lines));
    if (!engine_)
        make();
    engine_->start();
    prompts.inputs.push_back(name);
    engine_->newGame();
}

// The game's own timers are ticked in turn, a held step first, then the phase's timer, then a
// phone call: a test waits exactly as many ticks as the phases take, never for real time.
void Harness::runUntil(const std::function<bool()>& done) {
    if (stuck)
        return;
    GameEngine& g = *engine_;
    QTimer* const timers[] = {&g.heldStepTimer, &g.suspenseTimer, &g.blinkTimer,
                              &g.chequeTimer,   &g.phoneTimer,    &g.roomPollTimer};
    for (int ticks = 0; !done(); ++ticks) {
        QTimer* const* next = std::find_if(std::begin(timers), std::end(timers),
                                           [](const QTimer* t) { return t->isActive(); });
        if (next == std::end(timers) || ticks > 1000000) {
            // Fails this test function only; the harness does nothing more in it.
            stuck = true;
            const QByteArray where = QStringLiteral("the game did not reach the awaited state: "
                                                    "%1 at question %2, %3 ticks")
                                         .arg(QLatin1String(phaseName(g.phase())))
                                         .arg(g.inPlay().number())
                                         .arg(ticks)
                                         .toUtf8();
            QTest::qFail(where.constData(), __FILE__, __LINE__);
            return;
        }
        if ((*next)->isSingleShot())
            (*next)->stop();
        QMetaObject::invokeMethod(*next, "timeout");
    }
}

void Harness::pickAndConfirm(bool right) {
    const int correct = correctFor(engine_->level()) - 1;
    engine_->pick(right ? correct : (correct + 1) % 4);
    engine_->confirm();
}

void Harness::answer(int i) {
    if (stuck)
        return;
    engine_->pick(i);
    engine_->confirm();
    runUntil([this] {
        const Phase p = engine_->phase();
        return p != Phase::VerdictPending && p != Phase::Reveal &&
               !(p == Phase::TopPrizePending && engine_->blinkTimer.isActive());
    });
}
