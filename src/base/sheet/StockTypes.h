#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

enum class DrawType : quint8 { Line, Box, Text, Circle, Point, BoxLine, Triangle, Empty };

enum class BlockType : quint8 {
    Single,
    LinePart,
    Undo,
    Erase,
    Move,
    Box,
    Delete,
    DeleteBlock,
    Copy,
    CopyBlock,
    Numbered,
    NumberedBlock
};

// A drawing record exactly as it travels in a stock: 104 bytes, little-endian,
// each Double at a multiple of 8. Kept as raw bytes with typed accessors so
// every variant (line, circle, text, ...) shares one layout without unions.
class DrawRecord
{
public:
    static constexpr int kSize = 104;

    DrawRecord() { bytes.fill(0); }

    DrawType drawType() const { return static_cast<DrawType>(bytes[0]); }
    void setDrawType(DrawType t) { bytes[0] = static_cast<quint8>(t); }

    // Head bytes by offset: typ 1, col 2, glp 3, lay 4, atu 5, flg 6, Pflg 7, UndoTyp 8.
    quint8 byteAt(int offset) const { return bytes[offset]; }
    void setByteAt(int offset, quint8 v) { bytes[offset] = v; }
    double doubleAt(int offset) const;
    void setDoubleAt(int offset, double v);
    qint32 intAt(int offset) const;
    void setIntAt(int offset, qint32 v);

    // Text fields.
    enum Offset : int {
        OffCol = 2,
        OffGroup = 3,
        OffLay = 4,
        OffFlg = 6,
        OffPrintFlag = 7,
        OffX1 = 16,
        OffY1 = 24,
        OffX2 = 32,
        OffY2 = 40, // mx1 my1 mx2 my2 / x1 y1 x2 y2 / ex1 ey1
        OffAngle = 64,
        OffS = 84,
        OffNo = 92,
        OffYt = 93
    };

    std::array<quint8, kSize> bytes;
};

// A text style. Only col..italic and the two font names travel in a stock.
struct TextStyle
{
    quint32 col = 0;
    quint32 printColor = 0;
    quint32 printBackColor = 0;
    quint16 width = 0;
    quint16 height = 0;
    qint16 gap = 0;
    quint16 boldness = 0;
    quint16 italic = 0;
    quint8 fontNo = 0;
    quint8 used = 0;
    QString fontName; // at most 80 bytes in the ANSI code page
    QString printFontName;

    bool operator==(const TextStyle &) const = default;
};

using StyleTable = std::array<TextStyle, 61>;
using ScaleTable = std::array<double, 16>;
