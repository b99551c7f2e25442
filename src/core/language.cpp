#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {
Language current = Language::Italian;
bool applied = false;
// Ours, and Qt's own for the standard buttons ("Sì", "Annulla") in Italian.
std::unique_ptr<QTranslator> ours;
std::unique_ptr<QTranslator> qtBase;

void removeTranslator(std::unique_ptr<QTranslator>& translator) {
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}
} // namespace

QString languageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("it");
}

std::optional<Language> languageFromCode(const QString& code) {
    if (code == QLatin1String("it"))
        return Language::Italian;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

Language languageForSystem(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty())
        return Language::Italian;
    const QString first = uiLanguages.first();
    const bool english = first.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ||
                         first.startsWith(QLatin1String("en-"), Qt::CaseInsensitive) ||
                         first.startsWith(QLatin1String("en_"), Qt::CaseInsensitive);
    return english ? Language::English : Language::Italian;
}

void applyLanguage(Language language) {
    if (applied && language == current)
        return;
    applied = true;
    current = language;
    removeTranslator(ours);
    removeTranslator(qtBase);
    auto base = std::make_unique<QTranslator>();
    if (base->load(QLocale(language == Language::English ? QLocale::English : QLocale::Italian),
                   QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(base.get()))
        qtBase = std::move(base);
    if (language == Language::English) {
        auto english = std::make_unique<QTranslator>();
        if (english->load(QStringLiteral(":/i18n/krel_en.qm")) &&
            QCoreApplication::installTranslator(english.get()))
            ours = std::move(english);
    }
    // Widgets re-caption on the LanguageChange the installs send; without any install (Italian
    // with no Qt translations on the machine) they must still hear of it.
    if (!ours && !qtBase && QCoreApplication::instance()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
}

Language currentLanguage() {
    return current;
}

QString groupedNumber(qint64 value) {
    const QChar separator = current == Language::English ? QLatin1Char(',') : QLatin1Char('.');
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, separator);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QChar decimalSeparator() {
    return current == Language::English ? QLatin1Char('.') : QLatin1Char(',');
}
