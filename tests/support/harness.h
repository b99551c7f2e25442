#pragma once

#include "fakes.h"

#include "ui/form1.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

class High;

// A main window wired to fakes, playing at a thousand times the normal pace.
class Harness {
public:
    Harness();
    ~Harness();

    Form1& make();
    // The store the window uses instead of `settings` (a real INI file, say).
    SettingsStore* store = nullptr;
    double pace = 0.001;
    Form1& form() { return *form_; }
    FakeFilm& film() { return *film_; }

    // Writes a list (enciphered unless `plain`) into the temporary folder; returns its path.
    QString writeList(const QString& name, const QByteArray& text, bool plain = false);
    QString writeList(const QString& name, const QStringList& lines);
    // One record per level: "Domanda L", answers "risposta a".."d", correct answer by level.
    static QStringList oneRecordPerLevel();
    static int correctFor(int level) { return (level % 4) + 1; }

    // Start-up with a known list, then "Nuova Partita" with the given name.
    void startGame(const QString& name = QStringLiteral("Anna"),
                   const QStringList& lines = oneRecordPerLevel());
    // Picks answer i (0..3) and confirms it; returns when the verdict has played out.
    void answer(int i);
    void answerRight() { answer(correctFor(form().level) - 1); }
    // Answers the next `times` questions right.
    void answerRight(int times) {
        for (int i = 0; i < times; ++i)
            answerRight();
    }
    // Sound on in the settings read at start-up, so the sounds played are recorded.
    void soundOn() {
        settings.write(QStringLiteral("Krel"), QStringLiteral("Sound"), QStringLiteral("si"));
    }
    void answerWrong() { answer(correctFor(form().level) % 4); }

    MemorySettings settings;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FakeClock clock;
    ScriptedRandom random;
    QTemporaryDir folder;
    int quits = 0;
    // What happens while the high-score window is open; it is closed afterwards.
    std::function<void(High&)> onHigh;
    QStringList highAllTime, highToday; // the lists each showing displayed

private:
    FakeFilm* film_ = nullptr;
    std::unique_ptr<Form1> form_;
};
