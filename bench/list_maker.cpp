/*
 * Generates seeded quiz lists in the game's comma-separated form, for measuring the reader. Maker
 * turns one std::mt19937 stream into records. Each record picks one of seven question kinds and
 * builds a question, a right answer and three wrong ones. The right answer goes into a random one
 * of four slots, followed by its slot number and a random level. makePlainList joins the records
 * and encodes them either as UTF-8 behind a byte-order mark or as Windows-1252 bytes mapped back
 * through the game's own decoder.
 */
#include "list_maker.h"

#include "core/question_list.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// The sources hold accented letters, «», € and ’, so the literals are decoded as UTF-8 rather than
// Latin-1.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Each table is a function-local static built on first call, so the references handed out stay
// valid. Maker::others draws wrong answers from the second members of the same table, so every
// table needs at least four distinct answers.
const Pairs& capitals() {
    static const Pairs p{
        {u("della Francia"), u("Parigi")},    {u("della Spagna"), u("Madrid")},
        {u("del Portogallo"), u("Lisbona")},  {u("della Germania"), u("Berlino")},
        {u("dell'Austria"), u("Vienna")},     {u("della Grecia"), u("Atene")},
        {u("della Svezia"), u("Stoccolma")},  {u("della Norvegia"), u("Oslo")},
        {u("del Belgio"), u("Bruxelles")},    {u("dei Paesi Bassi"), u("Amsterdam")},
        {u("della Polonia"), u("Varsavia")},  {u("dell'Ungheria"), u("Budapest")},
        {u("del Giappone"), u("Tokyo")},      {u("dell'Egitto"), u("Il Cairo")},
        {u("del Perù"), u("Lima")},           {u("del Canada"), u("Ottawa")},
        {u("dell'Australia"), u("Canberra")}, {u("della Turchia"), u("Ankara")},
    };
    return p;
}

const Pairs& books() {
    static const Pairs p{
        {u("I promessi sposi"), u("Alessandro Manzoni")},
        {u("La Divina Commedia"), u("Dante Alighieri")},
        {u("Il Decameron"), u("Giovanni Boccaccio")},
        {u("Il nome della rosa"), u("Umberto Eco")},
        {u("Il Gattopardo"), u("Tomasi di Lampedusa")},
        {u("Le avventure di Pinocchio"), u("Carlo Collodi")},
        {u("Il barone rampante"), u("Italo Calvino")},
        {u("La coscienza di Zeno"), u("Italo Svevo")},
        {u("Il fu Mattia Pascal"), u("Luigi Pirandello")},
        {u("Cuore"), u("Edmondo De Amicis")},
        {u("Se questo è un uomo"), u("Primo Levi")},
        {u("I Malavoglia"), u("Giovanni Verga")},
    };
    return p;
}

const Pairs& dishes() {
    static const Pairs p{
        {u("Napoli"), u("La pizza margherita")},
        {u("Milano"), u("Il risotto giallo")},
        {u("Bologna"), u("Le tagliatelle al ragù")},
        {u("Genova"), u("Il pesto")},
        {u("Roma"), u("La carbonara")},
        {u("Palermo"), u("Gli arancini")},
        {u("Firenze"), u("La bistecca")},
        {u("Venezia"), u("Le sarde in saor")},
        {u("Torino"), u("Il bicerin")},
        {u("Trento"), u("Lo strudel")},
    };
    return p;
}

// Answers with commas inside the quotes.
const Pairs& flags() {
    static const Pairs p{
        {u("italiana"), u("Verde, bianco e rosso")},
        {u("francese"), u("Blu, bianco e rosso")},
        {u("tedesca"), u("Nero, rosso e oro")},
        {u("irlandese"), u("Verde, bianco, arancione")},
        {u("belga"), u("Nero, giallo e rosso")},
        {u("ungherese"), u("Rosso, bianco e verde")},
    };
    return p;
}

// Years need no table of wrong answers: case 4 derives them as offsets from the right year.
const std::vector<std::pair<QString, int>>& events() {
    static const std::vector<std::pair<QString, int>> e{
        {u("la scoperta dell'America"), 1492},
        {u("l'unità d'Italia"), 1861},
        {u("la caduta del muro di Berlino"), 1989},
        {u("il primo sbarco sulla Luna"), 1969},
        {u("la presa della Bastiglia"), 1789},
        {u("l'arrivo dell'euro in contanti"), 2002},
        {u("la prima trasmissione televisiva RAI"), 1954},
    };
    return e;
}

class Maker {
public:
    explicit Maker(unsigned seed) : rng_(seed) {}

    QString record() {
        QString question;
        QString right;
        QStringList wrong;
        // below(7) yields 0..6, and the default branch takes 6. Branches consume different numbers
        // of draws, so changing one shifts every later record for a given seed.
        switch (below(7)) {
        case 0: {
            const auto& [country, city] = pick(capitals());
            question = u("Qual è la capitale %1?").arg(country);
            right = city;
            wrong = others(capitals(), city);
            break;
        }
        case 1: {
            const auto& [title, author] = pick(books());
            question = u("Chi ha scritto «%1»?").arg(title);
            right = author;
            wrong = others(books(), author);
            break;
        }
        case 2: {
            const auto& [city, dish] = pick(dishes());
            question = u("Secondo la tradizione, quale di questi piatti è tipico di %1?").arg(city);
            right = dish;
            wrong = others(dishes(), dish);
            break;
        }
        case 3: {
            const auto& [adjective, colours] = pick(flags());
            question = u("Quali sono, nell'ordine, i colori della bandiera %1?").arg(adjective);
            right = colours;
            wrong = others(flags(), colours);
            break;
        }
        case 4: {
            const auto& [event, year] = events()[below(int(events().size()))];
            question = u("In che anno avvenne %1?").arg(event);
            right = QString::number(year);
            // The offsets never cancel, so the three wrong years differ from the right one and
            // from each other: 1492 gives 1482, 1503 and 1517.
            for (const int d : {-10, 11, 25})
                wrong << QString::number(year + d);
            break;
        }
        case 5: {
            // a and b lie in 3..22. With a=4 and b=5 the right answer is 20, and the wrong ones
            // are 24, 15 and 28; a,b ≥ 3 keeps all four distinct.
            const int a = 3 + below(20);
            const int b = 3 + below(20);
            question = u("Quanto fa %1 per %2?").arg(a).arg(b);
            right = QString::number(a * b);
            wrong << QString::number(a * b + a) << QString::number(a * b - b)
                  << QString::number(a * (b + 2));
            break;
        }
        default: {
            // coins lies in 2..31. With 7 the right answer is 14, and the wrong ones are 7, 28 and
            // 19, none of which can equal another.
            const int coins = 2 + below(30);
            question =
                u("Con %1 € quante monete da 50 centesimi si ottengono, all’incirca?").arg(coins);
            right = QString::number(coins * 2);
            wrong << QString::number(coins) << QString::number(coins * 4)
                  << QString::number(coins * 2 + 5);
            break;
        }
        }

        // Inserting at correct-1 into the three wrong answers leaves the right one at 1-based slot
        // correct: with correct=1 it goes first.
        const int correct = 1 + below(4);
        QStringList answers = wrong;
        answers.insert(correct - 1, right);
        QString line = quoted(question);
        for (const QString& a : answers)
            line += QLatin1Char(',') + quoted(a);
        // The slot and the level are written unquoted, completing seven fields per record. The
        // level runs from 1 to questionCount.
        line += QStringLiteral(",%1,%2\r\n").arg(correct).arg(1 + below(questionCount));
        return line;
    }

private:
    // Uniform in 0..n-1; n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    const std::pair<QString, QString>& pick(const Pairs& pairs) {
        return pairs[below(int(pairs.size()))];
    }

    // Rejection sampling: draws repeat until three distinct answers other than right are found, so
    // the loop ends only if the table allows it.
    QStringList others(const Pairs& pairs, const QString& right) {
        QStringList out;
        while (out.size() < 3) {
            const QString& candidate = pick(pairs).second;
            if (candidate != right && !out.contains(candidate))
                out << candidate;
        }
        return out;
    }

    // Inner quotes are not doubled; none of the texts above contain one.
    static QString quoted(const QString& text) {
        return QLatin1Char('"') + text + QLatin1Char('"');
    }

    std::mt19937 rng_;
};

// The inverse of the game's Windows-1252 decoder, so that the bytes read back as written.
QByteArray toWindows1252(const QString& text) {
    // Each byte 0x80..0x9F is run through decodeListText, and the character it yields is mapped
    // back to that byte.
    static const QHash<char16_t, char> high = [] {
        QHash<char16_t, char> h;
        for (int b = 0x80; b < 0xA0; ++b) {
            const char c = static_cast<char>(b);
            h.insert(decodeListText(QByteArrayView(&c, 1), false).at(0).unicode(), c);
        }
        return h;
    }();
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Below 0x80 and in 0xA0..0xFF the character code is the byte itself; any other character
        // with no entry in high becomes '?'.
        out[i] = (c < 0x80 || (c >= 0xA0 && c < 0x100)) ? static_cast<char>(c) : high.value(c, '?');
    }
    return out;
}

} // namespace

QByteArray makePlainList(int records, ListEncoding encoding, unsigned seed) {
    Maker maker(seed);
    QString text;
    // Reserving about 130 characters per record only sets capacity. With zero records the UTF-8
    // result is the mark alone, and the Windows-1252 result is empty.
    text.reserve(qsizetype(records) * 130);
    for (int r = 0; r < records; ++r)
        text += maker.record();
    if (encoding == ListEncoding::Utf8WithBom)
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return toWindows1252(text);
}
