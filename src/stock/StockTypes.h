#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

enum class ZuDrawType : quint8 { DrSen, DrBox, DrMozi, Dren, DrTen, Drboxsen, Drsankaku, Drno };

enum class Blocktype : quint8 {
    Btandoku,
    Bsenbubun,
    Bundo,
    BSakuzyo,
    BMove,
    BBox,
    BDel,
    BDDel,
    Bcopy,
    BDcopy,
    BNO,
    BDNO
};

// A drawing record exactly as it travels in a stock: 104 bytes, little-endian,
// each Double at a multiple of 8. Kept as raw bytes with typed accessors so
// every variant (line, circle, text, ...) shares one layout without unions.
class Rdata
{
public:
    static constexpr int kSize = 104;

    Rdata() { bytes.fill(0); }

    ZuDrawType ztyp() const { return static_cast<ZuDrawType>(bytes[0]); }
    void setZtyp(ZuDrawType t) { bytes[0] = static_cast<quint8>(t); }

    // Head bytes by offset: typ 1, col 2, glp 3, lay 4, atu 5, flg 6, Pflg 7, UndoTyp 8.
    quint8 byteAt(int offset) const { return bytes[offset]; }
    void setByteAt(int offset, quint8 v) { bytes[offset] = v; }
    double doubleAt(int offset) const;
    void setDoubleAt(int offset, double v);
    qint32 intAt(int offset) const;
    void setIntAt(int offset, qint32 v);

    // DrMozi fields.
    enum Offset : int {
        OffCol = 2,
        OffGlp = 3,
        OffLay = 4,
        OffFlg = 6,
        OffPflg = 7,
        OffX1 = 16,
        OffY1 = 24,
        OffX2 = 32,
        OffY2 = 40, // mx1 my1 mx2 my2 / x1 y1 x2 y2 / ex1 ey1
        OffKakudo = 64,
        OffS = 84,
        OffNo = 92,
        OffYt = 93
    };

    std::array<quint8, kSize> bytes;
};

// A text style. Only col..itaric and the two font names travel in a stock.
struct Rmoziretu2
{
    quint32 col = 0;
    quint32 Pcol = 0;
    quint32 PBcol = 0;
    quint16 Haba = 0;
    quint16 takasa = 0;
    qint16 Pitch = 0;
    quint16 Futosa = 0;
    quint16 itaric = 0;
    quint8 fontNo = 0;
    quint8 mozi_ari = 0;
    QString fontname; // at most 80 bytes in the ANSI code page
    QString Pfontname;

    bool operator==(const Rmoziretu2 &) const = default;
};

using StyleTable = std::array<Rmoziretu2, 61>;
using ScaleTable = std::array<double, 16>;
