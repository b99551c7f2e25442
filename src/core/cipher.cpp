#include "cipher.h"

#include <bit>
#include <cstring>
#include <utility>

namespace modCrypt {

void Rc4::schedule(QByteArrayView key) {
    for (std::uint32_t x = 0; x < 256; ++x)
        s_[x] = x;
    std::uint32_t j = 0;
    const auto length = key.size();
    for (int i = 0; i < 256; ++i) {
        j = (j + s_[i] + static_cast<std::uint8_t>(key[i % length])) & 0xFF;
        std::swap(s_[i], s_[j]);
    }
    i_ = 0;
    j_ = 0;
}

namespace {

// One keystream byte. Byte-sized indices wrap by themselves, which the compiler turns into
// plain byte loads: measurably faster than masking 32-bit ones.
inline std::uint32_t nextByte(std::uint32_t* s, std::uint8_t& i, std::uint8_t& j) {
    i = static_cast<std::uint8_t>(i + 1);
    const std::uint32_t si = s[i];
    j = static_cast<std::uint8_t>(j + si);
    const std::uint32_t sj = s[j];
    s[i] = sj;
    s[j] = si;
    return s[static_cast<std::uint8_t>(si + sj)];
}

} // namespace

void Rc4::crypt(char* data, qsizetype length, QByteArrayView key) {
    if (!key.isEmpty())
        schedule(key);
    auto i = static_cast<std::uint8_t>(i_);
    auto j = static_cast<std::uint8_t>(j_);
    std::uint32_t* s = s_.data();
    qsizetype n = 0;
    // Eight keystream bytes gathered in one word, then one XOR. The word is assembled in the
    // byte order of memory, so the result is the same on any machine.
    for (; n + 8 <= length; n += 8) {
        std::uint64_t stream = 0;
#pragma GCC unroll 8
        for (int b = 0; b < 8; ++b) {
            const std::uint64_t k = nextByte(s, i, j);
            stream |= std::endian::native == std::endian::little ? k << (8 * b) : k << (56 - 8 * b);
        }
        std::uint64_t word;
        std::memcpy(&word, data + n, 8);
        word ^= stream;
        std::memcpy(data + n, &word, 8);
    }
    for (; n < length; ++n)
        data[n] = static_cast<char>(static_cast<unsigned char>(data[n]) ^ nextByte(s, i, j));
    i_ = i;
    j_ = j;
}

QByteArray cryptList(QByteArray bytes) {
    Rc4 rc4;
    rc4.crypt(bytes, QByteArrayView(gameKey));
    return bytes;
}

} // namespace modCrypt
