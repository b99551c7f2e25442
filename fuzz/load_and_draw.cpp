// Any bytes as an enciphered list file, loaded the way the game loads it: decipher, scan, then
// one draw per level and the drawn record read. The scan must agree with reading the whole list
// (read, index by level, draw by record number), and every draw must name a record tagged for
// its level.

#include "core/cipher.h"
#include "core/question_list.h"
#include "fuzz_support.h"
#include "platform/random_source.h"

#include <cmath>

namespace {

// Repeatable numbers from the input itself; the first draws hit both ends of [0, 1).
class InputRandom final : public RandomSource {
public:
    explicit InputRandom(QByteArrayView bytes) {
        state_ = 0xcbf29ce484222325ull;
        for (const char c : bytes)
            state_ = (state_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    void reseed() override { ++reseeds; }
    double uniform() override {
        switch (draws_++) {
        case 0:
            return 0.0;
        case 1:
            return std::nextafter(1.0, 0.0);
        case 2:
            return 0.5;
        default:
            state_ += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = state_;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
        }
    }
    int reseeds = 0;

private:
    std::uint64_t state_;
    int draws_ = 0;
};

bool sameFields(const QuestionRecord& a, const QuestionRecord& b) {
    for (int f = 0; f < 7; ++f) {
        const ListField& x = a.fields[f];
        const ListField& y = b.fields[f];
        if (x.text != y.text || x.quoted != y.quoted || x.numeric != y.numeric ||
            x.number != y.number)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView file = inputBytes(data, size);
    const QByteArray plain = modCrypt::cryptList(file.toByteArray());
    check(plain.size() == file.size(), "deciphering changed the length");
    check(modCrypt::cryptList(plain) == file, "enciphering the plain text does not give the file");

    // The keystream goes on across calls: deciphering in two pieces gives the same text.
    if (size > 0) {
        QByteArray pieces = file.toByteArray();
        const qsizetype cut = static_cast<qsizetype>(data[0]) % (pieces.size() + 1);
        modCrypt::Rc4 rc4;
        rc4.crypt(pieces.data(), cut, QByteArrayView(modCrypt::gameKey));
        rc4.crypt(pieces.data() + cut, pieces.size() - cut, {});
        check(pieces == plain, "deciphering in two pieces differs");
    }

    // The game's way: a scan that decodes nothing, a draw of an offset per level, and only the
    // drawn record read. It must agree with reading the whole list.
    const ListScan scan = scanQuestionList(plain);
    const QuestionList list = readQuestionList(plain);
    const LevelIndex index = indexByLevel(list);
    check(scan.utf8 == list.utf8, "the scan and the reader disagree on the encoding");
    check(scan.cutShort == list.cutShort, "the scan and the reader disagree on a cut-short list");
    check(scan.records == static_cast<qsizetype>(list.records.size()),
          "the scan and the reader count other records");
    for (int level = 0; level < questionCount; ++level) {
        const auto& offsets = scan.byLevel[level];
        const auto& numbers = index.byLevel[level];
        check(offsets.size() == numbers.size(), "the scan finds other records for a level");
        for (std::size_t k = 0; k < offsets.size(); ++k) {
            check(offsets[k] >= 0 && offsets[k] < plain.size(), "an offset outside the text");
            check(sameFields(readRecordAt(plain, offsets[k], scan.utf8), list.records[numbers[k]]),
                  "the record at an offset is not the one the reader read");
        }
    }

    InputRandom random(file);
    InputRandom twin(file);
    int expectedReseeds = 0;
    for (int level = 0; level < questionCount; ++level) {
        const qsizetype offset = drawRecordOffset(scan, level, random);
        const int r = drawRecord(index, level, twin);
        if (index.byLevel[level].empty()) {
            check(offset == -1 && r == -1, "a draw from a level without records");
            continue;
        }
        ++expectedReseeds;
        check(r >= 0 && r < static_cast<int>(list.records.size()), "a drawn record out of range");
        const QuestionRecord& record = list.records[r];
        check(record.levelTag() == level + 1, "a drawn record tagged for another level");
        check(record.hasCorrectNumber(), "a drawn record without a numeric correct answer");

        const QuestionRecord drawn = readRecordAt(plain, offset, scan.utf8);
        check(drawn.levelTag() == level + 1 && drawn.hasCorrectNumber(),
              "the record at a drawn offset cannot be drawn at its level");
        check(sameFields(drawn, record), "the same numbers draw other records by offset");
    }
    check(random.reseeds == expectedReseeds, "a draw without a reseed");
    check(drawRecord(index, -1, twin) == -1 && drawRecord(index, questionCount, twin) == -1 &&
              drawRecordOffset(scan, -1, random) == -1 &&
              drawRecordOffset(scan, questionCount, random) == -1,
          "a draw for a level that does not exist");
    return 0;
}
