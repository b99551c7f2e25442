// Any bytes as an enciphered list file, loaded the way the game loads it: decipher, read, index
// by level, then one draw per level. Every draw must name a record tagged for its level.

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

    const QuestionList list = readQuestionList(plain);
    const LevelIndex index = indexByLevel(list);
    InputRandom random(file);
    int expectedReseeds = 0;
    for (int level = 0; level < questionCount; ++level) {
        const int r = drawRecord(index, level, random);
        if (index.byLevel[level].empty()) {
            check(r == -1, "a draw from a level without records");
            continue;
        }
        ++expectedReseeds;
        check(r >= 0 && r < static_cast<int>(list.records.size()), "a drawn record out of range");
        const QuestionRecord& record = list.records[r];
        check(record.levelTag() == level + 1, "a drawn record tagged for another level");
        check(record.hasCorrectNumber(), "a drawn record without a numeric correct answer");
    }
    check(random.reseeds == expectedReseeds, "a draw without a reseed");
    check(drawRecord(index, -1, random) == -1 && drawRecord(index, questionCount, random) == -1,
          "a draw for a level that does not exist");
    return 0;
}
