#pragma once

#include <QByteArrayList>
#include <QString>
#include <QTranslator>

// Stands in for a translation, whatever the .ts file holds: every text of the given contexts
// comes back with `mark` before it, so a test sees which captions follow a change of language.
class MarkingTranslator final : public QTranslator {
public:
    MarkingTranslator(QString mark, QByteArrayList contexts)
        : mark_(std::move(mark)), contexts_(std::move(contexts)) {}
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (contexts_.contains(QByteArray(context)))
            return mark_ + QString::fromUtf8(source);
        return {};
    }
    bool isEmpty() const override { return false; }

private:
    QString mark_;
    QByteArrayList contexts_;
};
