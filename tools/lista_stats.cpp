#include "lista_stats.h"

#include "lista_check.h"
#include "lista_tr.h"

namespace lista {

std::optional<double> leadingNumber(QStringView option) {
    const QStringView t = option.trimmed();
    qsizetype i = 0;
    QString digits;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        digits += t[i++];
    const auto digitAt = [&](qsizetype k) { return k < t.size() && t[k].isDigit(); };
    if (!digitAt(i))
        return std::nullopt;
    bool decimal = false;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c.isDigit()) {
            digits += QChar(u'0' + c.digitValue());
            ++i;
        } else if (c == u'.' && !decimal && digitAt(i + 1) && digitAt(i + 2) && digitAt(i + 3) &&
                   !digitAt(i + 4)) {
            ++i; // thousands separator
        } else if ((c == u',' || c == u'.') && !decimal && digitAt(i + 1)) {
            decimal = true;
            digits += u'.';
            ++i;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

namespace {

void count(LevelStats& level, const QuestionRecord& record, int right) {
    ++level.questions;
    ++level.rightAt[right];
    std::array<std::optional<double>, 4> numbers;
    bool allNumeric = true;
    for (int a = 0; a < 4; ++a) {
        numbers[a] = leadingNumber(record.answer(a));
        allNumeric = allNumeric && numbers[a].has_value();
    }
    if (allNumeric) {
        ++level.numeric;
        for (int a = 0; a + 1 < 4; ++a)
            if (*numbers[a] > *numbers[a + 1]) {
                ++level.numericUnsorted;
                break;
            }
    }
    const qsizetype rightLength = record.answer(right).trimmed().size();
    bool longest = true;
    for (int a = 0; a < 4; ++a)
        if (a != right && record.answer(a).trimmed().size() >= rightLength)
            longest = false;
    level.longestRight += longest ? 1 : 0;
}

QString percent(int part, int whole) {
    return whole == 0 ? QStringLiteral("-")
                      : QStringLiteral("%1%").arg(qRound(100.0 * part / whole));
}

QString row(const QString& label, const LevelStats& s) {
    QString out = QStringLiteral("  %1 %2").arg(label, -8).arg(s.questions, 7);
    for (const int n : s.rightAt)
        out += QStringLiteral(" %1").arg(percent(n, s.questions), 5);
    out += QStringLiteral(" %1 %2").arg(s.numeric, 9).arg(s.numericUnsorted, 13);
    out += QStringLiteral(" %1 %2\n")
               .arg(s.longestRight, 11)
               .arg(percent(s.longestRight, s.questions), 5);
    return out;
}

} // namespace

ListStats listStats(QByteArrayView plain) {
    ListStats stats;
    RecordReader reader(plain);
    stats.utf8 = reader.utf8();
    QuestionRecord record;
    while (reader.next(record)) {
        ++stats.records;
        const int level = record.levelTag();
        const int right = record.correctAnswer();
        if (level == 0 || !record.hasCorrectNumber() || right < 1 || right > 4) {
            ++stats.skipped;
            continue;
        }
        count(stats.levels[level - 1], record, right - 1);
    }
    return stats;
}

QString statsReport(const QString& name, const ListStats& stats) {
    QString out = KrelLista::tr("Lista «%1»: %2, testo %3.")
                      .arg(name, questionsText(stats.records), encodingName(stats.utf8)) +
                  QStringLiteral("\n\n");
    //: The heading of the table: each title ends over the right end of its column.
    out += QStringLiteral("  ") +
           KrelLista::tr("livello  domande     A     B     C     D  numeriche  non in ordine  "
                         "esatta più lunga") +
           QLatin1Char('\n');
    LevelStats total;
    for (int level = 0; level < questionCount; ++level) {
        const LevelStats& s = stats.levels[level];
        out += row(QString::number(level + 1), s);
        total.questions += s.questions;
        for (int a = 0; a < 4; ++a)
            total.rightAt[a] += s.rightAt[a];
        total.numeric += s.numeric;
        total.numericUnsorted += s.numericUnsorted;
        total.longestRight += s.longestRight;
    }
    out += row(KrelLista::tr("totale"), total);
    out +=
        QLatin1Char('\n') +
        KrelLista::tr(
            "A-D: quota delle domande la cui risposta esatta è quella lettera (meglio vicino al "
            "25%).\n"
            "numeriche: domande con quattro risposte numeriche; non in ordine: di queste, quelle\n"
            "  con le risposte non in ordine crescente.\n"
            "esatta più lunga: domande in cui la risposta esatta è più lunga di tutte le altre\n"
            "  (meglio non oltre il 25% circa).") +
        QLatin1Char('\n');
    if (stats.skipped > 0)
        out += KrelLista::tr("Non contate: %1 (livello o risposta esatta non validi; i dettagli "
                             "con krel-lista verifica).")
                   .arg(stats.skipped) +
               QLatin1Char('\n');
    return out;
}

} // namespace lista
