#pragma once

#include "core/question_list.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// What `krel-lista verifica` finds in a list, read with the game's own reader.
namespace lista {

// Answers longer than this are shown in a smaller font by the game.
using ::longAnswerChars;

enum class ProblemKind {
    CutShort,      // the text ends inside a record
    RecordMidLine, // a record starts on the line where the previous one ended
    EmptyQuestion,
    DuplicateQuestion, // same text as an earlier question, ignoring case and outer spaces
    EmptyAnswer,
    LongAnswer,              // more than longAnswerChars characters
    CorrectAnswerQuoted,     // quoted and no whole number: never drawn
    CorrectAnswerNotWhole,   // never drawn
    CorrectAnswerOutOfRange, // drawn, but no answer is the right one
    LevelQuoted,             // quoted and no whole number: never drawn
    LevelNotWhole,           // not a whole number from 1 to 15: never drawn
};

bool isWarning(ProblemKind kind);

// Field numbers: 0 question, 1..4 answers A..D, 5 correct answer, 6 level.
inline constexpr int questionField = 0;
inline constexpr int correctField = 5;
inline constexpr int levelField = 6;
QString fieldName(int field);

struct Problem {
    ProblemKind kind;
    int line = 0;    // line of the field, from 1
    int field = 0;   // for CutShort: the first missing field
    int record = -1; // index in the list; -1 for CutShort
    int detail = 0;  // DuplicateQuestion: line of the first; LongAnswer: length;
                     // CutShort: fields read; ...Quoted: 1 when the quote is never closed
    // The field's bytes, quoted back in the description; they point into the checked text,
    // so describe a problem while that text lives.
    QByteArrayView raw;
    bool utf8 = false;
};

struct Report {
    bool tooLarge = false; // more than the game accepts
    bool utf8 = false;
    int records = 0;
    std::array<int, questionCount> drawable{}; // drawable records per level 1..15
    bool cutShort = false;
    int cutShortLine = 0;
    int errors = 0;
    int warnings = 0;

    bool playable() const;
    // Why the game cannot play the list, each reason a short phrase; empty when it can.
    QStringList unplayableReasons() const;
};

using ProblemSink = std::function<void(const Problem&)>;

// Checks a deciphered list as the game reads it, one record at a time: every problem goes to
// the sink, in the order of the text. The sink may be empty when only the counts are wanted.
// Memory stays a small multiple of the text's size whatever the text holds.
Report verifyText(QByteArrayView plain, const ProblemSink& sink = {});

// Checks the list keeping the first `keep` problems; the rest are only counted.
struct Checked {
    Report report;
    std::vector<Problem> problems;
    int moreProblems = 0; // found past the first `keep`
};
Checked checkText(QByteArrayView plain, std::size_t keep);

// Convenience for callers that hold the deciphered bytes: the list as the game reads it and
// every problem.
struct Verified {
    QuestionList list;
    Report report;
    std::vector<Problem> problems;
};
Verified verifyPlain(QByteArrayView plain);

// One line per problem, e.g. "riga 12, risposta A: errore: la risposta è vuota".
QString describeProblem(const Problem& problem);
// "  … e altri 12 problemi"
QString moreProblemsLine(int count);

// The parts of the printed report, in the order they are printed; problems come between the
// table and the summary, and the verdict is always the last line.
QString reportHeader(const QString& name, const Report& report);
QString levelTable(const Report& report);
QString reportSummary(const Report& report);
// "2 errori, 1 avviso"
QString problemCounts(const Report& report);
QString verdictLine(const Report& report);

// "1 domanda", "15 domande"
QString questionsText(int count);
// "UTF-8" or "Windows-1252": how a list's text is written.
QString encodingName(bool utf8);

} // namespace lista
