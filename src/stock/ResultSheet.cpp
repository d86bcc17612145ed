#include "stock/ResultSheet.h"

#include "stock/TDDGObject.h"

namespace {

constexpr int kFrameStyles = 12;

} // namespace

void ResultSheet::begin()
{
    clear();
}

void ResultSheet::AddResultLine(const QString &text, double x, double y, quint8 styleNo)
{
    if (text.isEmpty())
        return;
    MyStrList.append(text);
    Rdata rec;
    rec.setZtyp(ZuDrawType::DrMozi);
    rec.setByteAt(Rdata::OffCol, styleNo);
    rec.setByteAt(Rdata::OffLay, m_lay);
    rec.setDoubleAt(Rdata::OffX1, x);
    rec.setDoubleAt(Rdata::OffY1, y);
    rec.setDoubleAt(Rdata::OffX2, x);
    rec.setDoubleAt(Rdata::OffY2, y);
    rec.setDoubleAt(Rdata::OffKakudo, 0.0);
    rec.setIntAt(Rdata::OffS, qint32(MyStrList.size() - 1));
    rec.setByteAt(Rdata::OffNo, styleNo);
    Copydata.append(rec);
    Kazu = int(Copydata.size());
}

QByteArray ResultSheet::SendStock(
    const ScaleTable &MaeGrupe_Scale, const StyleTable &Mymoziretu, ClipboardPort &clipboard) const
{
    TDDGObject stock;
    for (const Rdata &rec : Copydata) {
        stock.DataInput(rec, qint32(Copydata.size()), 0.0, 0.0, 0.0, 1.0, 1.0, MaeGrupe_Scale, Mymoziretu);
    }
    stock.SList = MyStrList;
    stock.CopyToClipBoad(0, clipboard);
    return stock.M;
}

void ResultSheet::clear()
{
    Copydata.clear();
    Kazu = 0;
    MyStrList.clear();
}

void ApplyTextStyles(StyleTable &styles, int width, int gap)
{
    for (int i = 0; i < kFrameStyles; ++i) {
        Rmoziretu2 &st = styles[i];
        st.col = 0xFFFFFF;
        st.Haba = quint16(width);
        st.takasa = quint16(width);
        st.Pitch = qint16(gap);
        st.Futosa = 1;
        st.fontname.clear();
    }
}

void InitialTextStyles(StyleTable &styles)
{
    ApplyTextStyles(styles, 25, 5);
}

int MoziHaba(const StyleTable &styles)
{
    return int(styles[0].Haba) + int(styles[0].Pitch);
}

double ValueColumnOffset(int Mozi_Haba)
{
    return double(Mozi_Haba * 20) / 30.0;
}
