#include "engine_fakes.h"

#include <QFileInfo>

Prompts::Answer ScriptedPrompts::message(const QString& text, const QString& title, Buttons buttons,
                                         Icon icon) {
    Shown s{QStringLiteral("message"), text, title, buttons, icon, {}};
    shown << s;
    if (onShown)
        onShown(s);
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    bool answer = false;
    if (!yes.empty()) {
        answer = yes.front();
        yes.pop_front();
    }
    return answer ? Answer::Yes : Answer::No;
}

QString ScriptedPrompts::input(const QString& prompt, const QString& title,
                               const QString& defaultText) {
    Shown s{QStringLiteral("input"), prompt, title, Buttons::Ok, Icon::Information, defaultText};
    shown << s;
    if (onShown)
        onShown(s);
    if (inputs.empty())
        return {};
    const QString answer = inputs.front();
    inputs.pop_front();
    return answer;
}

QString ScriptedPrompts::openList(const QString& startFolder) {
    Shown s{
        QStringLiteral("openList"), startFolder, QStringLiteral("Carica le domande:"), Buttons::Ok,
        Icon::Information,          {}};
    shown << s;
    if (onShown)
        onShown(s);
    if (lists.empty())
        return {};
    const QString answer = lists.front();
    lists.pop_front();
    return answer;
}

QStringList ScriptedPrompts::messageTexts() const {
    QStringList texts;
    for (const Shown& s : shown)
        if (s.kind == QLatin1String("message"))
            texts << s.text;
    return texts;
}

const ScriptedPrompts::Shown* ScriptedPrompts::last(const QString& kind) const {
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

QStringList RecordingSound::names() const {
    QStringList n;
    for (const QString& p : played)
        n << QFileInfo(p).fileName();
    return n;
}
