#pragma once

#include <QByteArray>
#include <QString>

#include <array>

enum class Currency { Lire, Euro };

// The difficulty band of a question: it chooses the sounds of the question and its lifelines.
enum class Band { Easy, Middle, Hard, None };

// One rung of the fifteen-step ladder; step q is reached by answering question q.
struct PrizeStep {
    int step;
    qint64 lire;
    qint64 euro;
    bool safe;
    Band band; // of question q
};

inline constexpr std::array<PrizeStep, 15> prizeLadder{{
    {1, 100'000, 50, false, Band::Easy},
    {2, 200'000, 100, false, Band::Easy},
    {3, 300'000, 200, false, Band::Easy},
    {4, 500'000, 300, false, Band::Easy},
    {5, 1'000'000, 500, true, Band::Easy},
    {6, 2'000'000, 1'000, false, Band::Middle},
    {7, 4'000'000, 2'000, false, Band::Middle},
    {8, 8'000'000, 4'000, false, Band::Middle},
    {9, 16'000'000, 8'000, false, Band::Middle},
    {10, 32'000'000, 16'000, true, Band::Middle},
    {11, 64'000'000, 35'000, false, Band::Hard},
    {12, 125'000'000, 70'000, false, Band::Hard},
    {13, 250'000'000, 150'000, false, Band::Hard},
    {14, 500'000'000, 300'000, false, Band::Hard},
    {15, 1'000'000'000, 1'000'000, true, Band::Hard},
}};

// The band of the question at ladder row `index` (0..14); Band::None outside the ladder.
constexpr Band bandOf(int index) {
    return index >= 0 && index < int(prizeLadder.size()) ? prizeLadder[index].band : Band::None;
}

// The amount of a step as the messages write it: "1.000.000 Lire" style without the unit.
QString stepAmount(int step, Currency currency);
// The amount as the ladder picture writes it: Euro with two decimals ("1.000.000,00",
// "1,000,000.00").
QString ladderAmount(int step, Currency currency);
// The highest safe step below question q, or 0 (q is the question answered wrongly).
int safeStepBefore(int q);
// The currency's name as the messages write it: "Euro", "Lire".
QString currencyName(Currency currency);
// The message after a wrong answer to question q.
QString wrongAnswerMessage(int q, Currency currency);

// The ladder picture: steps 15 (top) to 1, number left and amount right, safe steps and the
// top prize in orange, the rest in yellow, on dark blue.
QByteArray ladderSvg(Currency currency);
