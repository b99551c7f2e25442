#include "harness.h"

#include "core/cipher.h"
#include "scores/high_window.h"

#include <QFile>
#include <QtTest>

Harness::Harness() = default;
Harness::~Harness() = default;

Form1& Harness::make() {
    Platform p;
    p.settings = store ? store : &settings;
    p.prompts = &prompts;
    p.sound = &sound;
    p.clock = &clock;
    p.random = &random;
    p.makeFilm = [this](QWidget* parent) {
        auto film = std::make_unique<FakeFilm>(parent);
        film_ = film.get();
        return film;
    };
    p.pace = pace;
    p.gameFolder = folder.path();
    p.quit = [this] { ++quits; };
    p.showModal = [this](QDialog& dialog) {
        if (auto* high = qobject_cast<High*>(&dialog)) {
            highAllTime << high->generali->caption();
            highToday << high->giornata->caption();
            if (onHigh)
                onHigh(*high);
        }
        dialog.close();
    };
    form_ = std::make_unique<Form1>(std::move(p));
    return *form_;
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
    (store ? *store : static_cast<SettingsStore&>(settings))
        .write(QStringLiteral("Krel"), QStringLiteral("Ultima_lista_aperta"),
               writeList(QStringLiteral("game.dom"), lines));
    if (!form_)
        make();
    form_->Form_Load();
    prompts.inputs.push_back(name);
    form_->starrtClick();
}

void Harness::answer(int i) {
    form_->posssClick(i);
    form_->command1Click();
}
