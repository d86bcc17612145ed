#include "stock/ResultSheet.h"

#include "stock/ClipboardPort.h"
#include "stock/SheetText.h"
#include "stock/TDDGObject.h"

namespace {

constexpr int kFrameStyles = 12;

// The stock writer sets its block through this, and the sheet's text goes
// along in the same clipboard change; the stock bytes are untouched.
class WithText : public ClipboardPort
{
public:
    WithText(ClipboardPort &inner, QString text) : m_inner(inner), m_text(std::move(text)) { }
    void setData(const QString &format, const QByteArray &bytes) override
    {
        m_inner.setDataWithText(format, bytes, m_text);
    }
    void setDataWithText(const QString &format, const QByteArray &bytes, const QString &text) override
    {
        m_inner.setDataWithText(format, bytes, text);
    }
    bool data(const QString &format, QByteArray *bytes) const override { return m_inner.data(format, bytes); }

private:
    ClipboardPort &m_inner;
    QString m_text;
};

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
    WithText withText(clipboard, SheetPlainText(lines()));
    stock.CopyToClipBoad(0, withText);
    return stock.M;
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
