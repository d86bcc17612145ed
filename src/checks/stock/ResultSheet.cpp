#include "stock/ResultSheet.h"

#include "sheet/ClipboardPort.h"
#include "stock/SheetText.h"
#include "stock/StockCodec.h"

namespace {

constexpr int kFrameStyles = 12;

} // namespace

void ResultSheet::begin()
{
    clear();
}

void ResultSheet::addSheetLine(const QString &text, double x, double y, quint8 styleNo)
{
    if (text.isEmpty())
        return;
    texts.append(text);
    DrawRecord rec;
    rec.setDrawType(DrawType::Text);
    rec.setByteAt(DrawRecord::OffCol, styleNo);
    rec.setByteAt(DrawRecord::OffLay, m_lay);
    rec.setDoubleAt(DrawRecord::OffX1, x);
    rec.setDoubleAt(DrawRecord::OffY1, y);
    rec.setDoubleAt(DrawRecord::OffX2, x);
    rec.setDoubleAt(DrawRecord::OffY2, y);
    rec.setDoubleAt(DrawRecord::OffAngle, 0.0);
    rec.setIntAt(DrawRecord::OffS, qint32(texts.size() - 1));
    rec.setByteAt(DrawRecord::OffNo, styleNo);
    records.append(rec);
    count = int(records.size());
}

QByteArray ResultSheet::sendStock(
    const ScaleTable &scales, const StyleTable &textStyles, ClipboardPort &clipboard) const
{
    const QByteArray bytes = WriteStock(records, texts, scales, textStyles);
    // The sheet's text goes along in the same clipboard change.
    clipboard.setDataWithText(stockFormatName(0), bytes, SheetPlainText(lines()));
    return bytes;
}

void ResultSheet::clear()
{
    records.clear();
    count = 0;
    texts.clear();
}

QList<SheetLine> ResultSheet::lines() const
{
    QList<SheetLine> out;
    out.reserve(qMin(texts.size(), records.size()));
    for (int i = 0; i < texts.size() && i < records.size(); ++i) {
        const DrawRecord &r = records.at(i);
        out.append({texts.at(i), r.doubleAt(DrawRecord::OffX1), r.doubleAt(DrawRecord::OffY1)});
    }
    return out;
}

void ApplyTextStyles(StyleTable &styles, int width, int gap)
{
    for (int i = 0; i < kFrameStyles; ++i) {
        TextStyle &st = styles[i];
        st.col = 0xFFFFFF;
        st.width = quint16(width);
        st.height = quint16(width);
        st.gap = qint16(gap);
        st.boldness = 1;
        st.fontName.clear();
    }
}

void InitialTextStyles(StyleTable &styles)
{
    ApplyTextStyles(styles, 25, 5);
}

int CharacterAdvance(const StyleTable &styles)
{
    return int(styles[0].width) + int(styles[0].gap);
}

double ValueColumnOffset(int characterAdvance)
{
    return double(characterAdvance * 20) / 30.0;
}

SentSheet MakeSentSheet(const QString &check, const QList<SheetLine> &lines, const ScaleTable &scales,
    const StyleTable &styles, quint8 styleNo)
{
    SentSheet sheet;
    sheet.check = check;
    sheet.lines = lines;
    sheet.scale = scales[0];
    const TextStyle &own = styleNo < styles.size() ? styles[styleNo] : styles[0];
    const TextStyle &st = own.height > 0 ? own : styles[0];
    sheet.charWidth = st.width;
    sheet.charHeight = st.height;
    sheet.charGap = st.gap;
    return sheet;
}
