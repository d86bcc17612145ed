#include "timber/TimberOutputBindings.h"

#include "timber/ColumnBindings.h"
#include "timber/JointBindings.h"

#include "form/Settings.h"
#include "input/Number.h"
#include "timber/TimberTab.h"

using namespace Qt::StringLiterals;

namespace TimberControls {
const QString jointPage = u"TabSheet1"_s;
const QString wallPage = u"TabSheet2"_s;
const QString outputPage = u"TabSheet3"_s;
const QString xDistance = u"SaEdit4"_s;
const QString yDistance = u"SaEdit5"_s;
const QString lineSpacing = u"SaEdit3"_s;
const QString scale = u"ComboCalc1"_s;
} // namespace TimberControls

namespace {

using Kind = Control::Kind;

const QString kWidth = u"SaEdit42"_s;
const QString kGap = u"SaEdit43"_s;
const QString kStyle = u"ComboBox2"_s;

QStringList scaleItems()
{
    return {u"1"_s, u"10"_s, u"20"_s, u"30"_s, u"50"_s, u"100"_s, u"200"_s, u"300"_s, u"500"_s, u"600"_s,
        u"800"_s, u"1000"_s};
}

QStringList styleNumbers()
{
    QStringList items;
    for (int i = 1; i <= 60; ++i)
        items.append(QString::number(i));
    return items;
}

// The page's labels and fields in their order: a field's caption is how
// messages name it.
struct Row
{
    const char16_t *name;
    Kind kind;
    const char16_t *text;
    const char16_t *caption = nullptr;
};

const Row kRows[] = {
    {u"Label201", Kind::Label, u"出力先のｽｹ-ﾙ"},
    {u"Label202", Kind::Label, u"S=1/"},
    {u"ComboCalc1", Kind::Combo, u"", u"出力先のｽｹ-ﾙ S=1/"},
    {u"Label203", Kind::Label, u"文字間隔"},
    {u"SaEdit3", Kind::Edit, u"6", u"文字間隔"},
    {u"Label204", Kind::Label, u"基準点からの Ｙ方向距離"},
    {u"SaEdit5", Kind::Edit, u"1", u"基準点からの Ｙ方向距離"},
    {u"Label205", Kind::Label, u"基準点からの Ｘ方向距離"},
    {u"SaEdit4", Kind::Edit, u"2", u"基準点からの Ｘ方向距離"},
    {u"Label206", Kind::Label, u"文字幅"},
    {u"SaEdit42", Kind::Edit, u"25", u"文字幅"},
    {u"Label207", Kind::Label, u"*0.1mm"},
    {u"Label208", Kind::Label, u"文字空き"},
    {u"SaEdit43", Kind::Edit, u"5", u"文字空き"},
    {u"Label209", Kind::Label, u"*0.1mm"},
    {u"Label210", Kind::Label, u"出力文字NO"},
};

// Character width and gap are four-digit fields; anything else would not
// fit the style record.
int styleSize(int v, const QString &caption)
{
    if (v < 0 || v > 9999)
        throw CalcError(
            CalcError::Kind::Other, u"「%1」は 0 から 9999 までの整数で入力してください。"_s.arg(caption));
    return v;
}

} // namespace

namespace TimberOutputBindings {

void declarePages(TimberForm &form)
{
    form.add(TimberControls::jointPage, Kind::Page, u"仕口金物"_s);
    form.add(TimberControls::wallPage, Kind::Page, u"必要壁量"_s);
    form.add(TimberControls::outputPage, Kind::Page, u"出力設定"_s);
    // Last, so that the pages before it keep their places.
    form.add(ColumnControls::page, Kind::Page, u"柱の小径"_s);
}

void declareOutputSettings(TimberForm &form)
{
    for (const Row &row : kRows) {
        const QString name = QString::fromUtf16(row.name);
        if (row.kind == Kind::Label) {
            form.add(name, Kind::Label, QString::fromUtf16(row.text)).tabStop = false;
            continue;
        }
        const QStringList items = row.kind == Kind::Combo ? scaleItems() : QStringList();
        form.add(name, row.kind, row.text[0] ? QString::fromUtf16(row.text) : QString(), items).formula =
            row.kind == Kind::Combo;
    }
    // The style number stays as the settings have it, out of sight.
    form.c(u"Label210"_s).visible = false;
    const QStringList styles = styleNumbers();
    form.add(kStyle, Kind::List, styles.at(1), styles, 1).visible = false;
    for (const Row &row : kRows)
        if (row.caption)
            form.c(QString::fromUtf16(row.name)).caption = QString::fromUtf16(row.caption);
}

void show(TimberForm &form, const TimberOutputSettings &s)
{
    // Compared before subtracting: the file may hold any integer.
    form.setIndexOf(kStyle, s.styleNumber > 0 ? s.styleNumber - 1 : -1);
    form.setTextOf(TimberControls::scale, Number::general(s.scale));
    form.setTextOf(TimberControls::lineSpacing, Number::general(s.lineSpacing));
    form.setTextOf(TimberControls::yDistance, Number::general(s.yDistance));
    form.setTextOf(TimberControls::xDistance, Number::general(s.xDistance));
    form.setIndexOf(JointControls::outputChoice, s.calculationType);
}

void store(const TimberForm &form, TimberOutputSettings &s)
{
    // A number a list cannot show stays as the file had it.
    if (form.index(kStyle) >= 0)
        s.styleNumber = form.index(kStyle) + 1;
    s.scale = form.number(TimberControls::scale);
    s.lineSpacing = form.number(TimberControls::lineSpacing);
    s.yDistance = form.number(TimberControls::yDistance);
    s.xDistance = form.number(TimberControls::xDistance);
    if (form.index(JointControls::outputChoice) >= 0)
        s.calculationType = form.index(JointControls::outputChoice);
}

double scale(const TimberForm &form)
{
    return form.number(TimberControls::scale);
}

int styleNumber(const TimberForm &form)
{
    return form.index(kStyle) + 1;
}

int characterWidth(const TimberForm &form)
{
    return styleSize(form.integer(kWidth), form.caption(kWidth));
}

int characterGap(const TimberForm &form)
{
    return styleSize(form.integer(kGap), form.caption(kGap));
}

QString caption(const QString &name)
{
    for (const Row &row : kRows)
        if (row.caption && name == QString::fromUtf16(row.name))
            return QString::fromUtf16(row.caption);
    return name;
}

} // namespace TimberOutputBindings
