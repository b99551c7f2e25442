#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

// A broken invariant: names it on stderr and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const char* what, const QString& detail = {});

inline void check(bool ok, const char* what) {
    if (!ok)
        fail(what);
}

inline QByteArrayView inputBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
