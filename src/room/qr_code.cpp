/*
 * Encodes bytes as a QR module grid with libqrencode and draws that grid as SVG. qrMatrix copies
 * bit 0 of each module into a row-major bool vector. qrSvg reads the grid back through
 * QrMatrix::at and draws one horizontal strip per run of dark modules, shifted by the quiet zone.
 */
#include "room/qr_code.h"

#include <qrencode.h>

#include <memory>

QrMatrix qrMatrix(const QByteArray& text) {
    QrMatrix m;
    if (text.isEmpty())
        return m;
    // The unique_ptr frees the encoder's result on every return. Version 0 lets the encoder choose
    // the version. A null result, as for text too long to fit, returns the empty matrix.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return m;
    m.size = code->width;
    m.dark.resize(std::size_t(m.size) * std::size_t(m.size));
    for (std::size_t i = 0; i < m.dark.size(); ++i)
        m.dark[i] = (code->data[i] & 1) != 0; // bit 0 is the module's colour
    return m;
}

QByteArray qrSvg(const QrMatrix& matrix) {
    // The quiet zone goes on both sides: a 21-module code gives a side of 21 + 8 = 29.
    const int side = matrix.size + 2 * qrQuietModules;
    QByteArray svg;
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + QByteArray::number(side) +
           ' ' + QByteArray::number(side) + "\" shape-rendering=\"crispEdges\">";
    svg += "<rect width=\"" + QByteArray::number(side) + "\" height=\"" + QByteArray::number(side) +
           "\" fill=\"#fff\"/>";
    // One rectangle per run of dark modules in a row.
    QByteArray path;
    for (int y = 0; y < matrix.size; ++y) {
        for (int x = 0; x < matrix.size;) {
            if (!matrix.at(x, y)) {
                ++x;
                continue;
            }
            int run = 1;
            // at() is false past the row's end, so a run that reaches the edge stops there without
            // a bounds check here.
            while (matrix.at(x + run, y))
                ++run;
            path += 'M' + QByteArray::number(x + qrQuietModules) + ' ' +
                    QByteArray::number(y + qrQuietModules) + 'h' + QByteArray::number(run) +
                    "v1h-" + QByteArray::number(run) + 'z';
            x += run;
        }
    }
    svg += "<path fill=\"#000\" d=\"" + path + "\"/></svg>\n";
    return svg;
}
