#include "cipher.h"

#include <utility>

namespace modCrypt {

void Rc4::schedule(QByteArrayView key) {
    for (int x = 0; x < 256; ++x)
        s_[x] = static_cast<std::uint8_t>(x);
    std::uint8_t j = 0;
    const auto length = key.size();
    for (int i = 0; i < 256; ++i) {
        j = static_cast<std::uint8_t>(j + s_[i] + static_cast<std::uint8_t>(key[i % length]));
        std::swap(s_[i], s_[j]);
    }
    i_ = 0;
    j_ = 0;
}

void Rc4::crypt(char* data, qsizetype length, QByteArrayView key) {
    if (!key.isEmpty())
        schedule(key);
    std::uint8_t i = i_;
    std::uint8_t j = j_;
    auto* s = s_.data();
    for (qsizetype n = 0; n < length; ++n) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + s[i]);
        std::swap(s[i], s[j]);
        data[n] = static_cast<char>(static_cast<std::uint8_t>(data[n]) ^
                                    s[static_cast<std::uint8_t>(s[i] + s[j])]);
    }
    i_ = i;
    j_ = j;
}

QByteArray cryptList(QByteArray bytes) {
    Rc4 rc4;
    rc4.crypt(bytes, QByteArrayView(gameKey));
    return bytes;
}

} // namespace modCrypt
