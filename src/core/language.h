#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The languages Krel speaks. Italian is the source language: its texts are the ones written in
// the code, and it needs no translation file.
enum class Language { Italian, English };

// The code stored under "Lingua" in [Krel]: "it" or "en".
QString languageCode(Language language);
std::optional<Language> languageFromCode(const QString& code);
// The language for a machine whose interface languages are `uiLanguages`, most preferred first
// (QLocale::uiLanguages() style, "en-GB" or "en_GB"): English for English, Italian otherwise.
Language languageForSystem(const QStringList& uiLanguages);

// Makes `language` the one every later tr() and number speaks: installs its translators in the
// application (which sends every widget a LanguageChange event) and remembers it. Installing the
// language already in use does nothing.
void applyLanguage(Language language);
// The language last applied; Italian until one is, so code that never chooses one (the tests
// before any choice, the tools' libraries) reads as it always did.
Language currentLanguage();

// Whole numbers grouped in thousands the current language's way: "1.000.000", "1,000,000".
QString groupedNumber(qint64 value);
// The decimal separator of the current language: "," or ".".
QChar decimalSeparator();
