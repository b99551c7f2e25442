#pragma once

#include "rule_fakes.h"

#include "platform/film.h"
#include "platform/prompts.h"
#include "platform/sound_player.h"

#include <functional>

// Prompts answered from scripts; every prompt shown is recorded.
class ScriptedPrompts final : public Prompts {
public:
    struct Shown {
        QString kind; // "message", "input", "openList"
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::Information;
        QString defaultText;
    };

    Answer message(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openList(const QString& startFolder) override;

    // Answers to Yes/No questions, in order; when none is left the answer is No.
    std::deque<bool> yes;
    std::deque<QString> inputs;
    std::deque<QString> lists;
    // Called at every prompt, before it is answered (tests act "while it is open").
    std::function<void(const Shown&)> onShown;
    QList<Shown> shown;

    QStringList messageTexts() const;
    const Shown* last(const QString& kind) const;
};

class RecordingSound final : public SoundPlayer {
public:
    void play(const QString& path) override { played << path; }
    void stop() override { ++stops; }
    QStringList played;
    int stops = 0;
    QStringList names() const; // file names only
};

class FakeFilm final : public Film {
public:
    // The widget is the window's business; the engine never asks for it.
    explicit FakeFilm(QWidget* widget = nullptr) : widget_(widget) {}
    QWidget* widget() override { return widget_; }
    void setMovie(const QString& path) override {
        log << QStringLiteral("movie ") + path;
        movie = path;
    }
    void play() override {
        log << QStringLiteral("play");
        playing = true;
    }
    void stop() override {
        log << QStringLiteral("stop");
        playing = false;
    }
    void rewind() override {
        log << QStringLiteral("rewind");
        frame = 0;
    }
    void gotoFrame(int f) override {
        log << QStringLiteral("goto %1").arg(f);
        frame = f;
    }

    QStringList log;
    QString movie;
    int frame = 0;
    bool playing = false;

private:
    QWidget* widget_;
};
