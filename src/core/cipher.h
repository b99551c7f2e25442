#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace modCrypt {

// The key every question list is enciphered with; it is part of the .dom file format.
inline constexpr char gameKey[] = "ToBBeRunCHe39MXP5ku";

// RC4, unchanged. The state survives between calls: with an empty key the key schedule is
// skipped and the keystream goes on from where the previous call left it. The state is kept in
// 32-bit words and the keystream applied eight bytes at a time: byte arithmetic and byte-wise
// XOR made deciphering a list twice as slow.
class Rc4 {
public:
    void crypt(char* data, qsizetype length, QByteArrayView key);
    void crypt(QByteArray& bytes, QByteArrayView key) { crypt(bytes.data(), bytes.size(), key); }

private:
    void schedule(QByteArrayView key);

    std::array<std::uint32_t, 256> s_{};
    std::uint32_t i_ = 0;
    std::uint32_t j_ = 0;
};

// Enciphering and deciphering are the same operation; each list starts from a fresh schedule.
QByteArray cryptList(QByteArray bytes);

} // namespace modCrypt
