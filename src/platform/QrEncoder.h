#pragma once

#include <QByteArray>

// Writes QR symbols (8-bit mode, level L, the smallest version that holds
// the bytes). The encoding library is opened on the first use, so a start maps
// none of it.
class QrEncoder
{
public:
    struct Symbol
    {
        // Modules per side; 0 when nothing was encoded.
        int width = 0;
        // width × width modules, row by row: 1 for a dark one, 0 for a light one.
        QByteArray modules;

        bool isNull() const { return width == 0; }
        bool isDark(int row, int column) const { return modules.at(row * width + column) != 0; }
    };

    // The symbol of the bytes; null when they are empty, do not fit in a
    // symbol, or the library does not load (the log says why).
    static Symbol encode(const QByteArray &data);
};
