#pragma once

#include <QByteArray>

#include <vector>

// A QR code as a square of modules, row by row; an empty one (size 0) when the text does not
// fit in any QR code.
struct QrMatrix {
    int size = 0;
    std::vector<bool> dark; // size * size, row by row
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < size && y < size && dark[std::size_t(y * size + x)];
    }
};

// `text` as 8-bit data at error correction level M, in the smallest version it fits.
QrMatrix qrMatrix(const QByteArray& text);

// The matrix as an SVG image: one path of unit squares on a white square with a quiet zone
// of 4 modules, sharp at any scale.
QByteArray qrSvg(const QrMatrix& matrix);

constexpr int qrQuietModules = 4;
