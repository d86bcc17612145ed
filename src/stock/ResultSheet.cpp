#include "stock/ResultSheet.h"

#include "stock/ClipboardPort.h"
#include "stock/SheetText.h"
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
    const QByteArray bytes = WriteStock(Copydata, MyStrList, MaeGrupe_Scale, Mymoziretu);
    // The sheet's text goes along in the same clipboard change.
    clipboard.setDataWithText(stockFormatName(0), bytes, SheetPlainText(lines()));
    return bytes;
}

void ResultSheet::clear()
{
    Copydata.clear();
    Kazu = 0;
    MyStrList.clear();
}

QList<SheetLine> ResultSheet::lines() const
{
    QList<SheetLine> out;
    out.reserve(qMin(MyStrList.size(), Copydata.size()));
    for (int i = 0; i < MyStrList.size() && i < Copydata.size(); ++i) {
        const Rdata &r = Copydata.at(i);
        out.append({MyStrList.at(i), r.doubleAt(Rdata::OffX1), r.doubleAt(Rdata::OffY1)});
    }
    return out;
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

SentSheet MakeSentSheet(const QString &check, const QList<SheetLine> &lines, const ScaleTable &scales,
    const StyleTable &styles, quint8 styleNo)
{
    SentSheet sheet;
    sheet.check = check;
    sheet.lines = lines;
    sheet.scale = scales[0];
    const Rmoziretu2 &own = styleNo < styles.size() ? styles[styleNo] : styles[0];
    const Rmoziretu2 &st = own.takasa > 0 ? own : styles[0];
    sheet.charWidth = st.Haba;
    sheet.charHeight = st.takasa;
    sheet.charGap = st.Pitch;
    return sheet;
}
