#include "opening/OpeningFrameModel.h"

#include "form/Settings.h"
#include "input/CalcError.h"
#include "input/Number.h"
#include "opening/OpeningBindings.h"
#include "opening/SmokeCheck.h"
#include "opening/VentilationCheck.h"

using namespace Qt::StringLiterals;
using namespace OpeningControls;

namespace {

// f(), a check's FieldError told with the captions of the tab.
template <typename Field, typename F> auto captioned(F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const OpeningCheck::FieldError<Field> &e) {
        throw e.named([](Field field) { return OpeningBindings::caption(field); });
    }
}

} // namespace

OpeningFrameModel::OpeningFrameModel(AppState &app, ClipboardPort &clipboard) : FormModel(app, clipboard)
{
    for (const OpeningBindings::Declaration &d : OpeningBindings::declarations()) {
        Control &control = add(d.name, d.kind, d.text, d.items, d.index);
        control.caption = d.caption;
        control.visible = d.visible;
        control.tabStop = d.tabStop;
        control.color = d.color;
        control.formula = d.formula;
    }
    setActivePage(daylightPage);
    declareResults(daylightCalculate, daylightInputs(), daylightResults());
    declareResults(ventilationCalculate, ventilationInputs(), ventilationResults());
    declareResults(smokeCalculate, smokeInputs(), smokeResults());
}

OpeningFrameModel::~OpeningFrameModel() = default;

void OpeningFrameModel::onStart()
{
    loadOutputSettings();
}

void OpeningFrameModel::loadOutputSettings()
{
    if (startCount == 0) {
        OpeningOutputSettings &h = app().openingOutput;
        m_sheet.clear();
        // Compared before subtracting: the file may hold any integer.
        setIndexOf(textStyleNumber, h.styleNumber > 0 ? h.styleNumber - 1 : -1);
        setTextOf(outputScale, Number::general(h.scale));
        setTextOf(lineSpacing, Number::general(h.lineSpacing));
        setTextOf(yDistance, Number::general(h.yDistance));
        setTextOf(xDistance, Number::general(h.xDistance));
        h.yDistance = number(yDistance);
        h.xDistance = number(xDistance);
        scales.fill(h.scale);
        setFocus(daylightDistrict);
    }
    ++startCount;
}

QString OpeningFrameModel::calculateButtonOf(const QString &pageName) const
{
    if (pageName == daylightPage)
        return daylightCalculate;
    if (pageName == ventilationPage)
        return ventilationCalculate;
    if (pageName == smokePage)
        return smokeCalculate;
    return QString();
}

void OpeningFrameModel::onPageChange(const QString &pageName)
{
    Q_UNUSED(pageName);
    storeOutputSettings();
}

// Field by field: a field that holds no number stops the write-back there,
// the fields before it keep their new values.
void OpeningFrameModel::storeOutputSettings()
{
    OpeningOutputSettings &h = app().openingOutput;
    // A style number the list cannot show stays as the file had it.
    if (index(textStyleNumber) >= 0)
        h.styleNumber = index(textStyleNumber) + 1;
    h.scale = number(outputScale);
    h.lineSpacing = number(lineSpacing);
    h.yDistance = number(yDistance);
    h.xDistance = number(xDistance);
}

QString OpeningFrameModel::checkOfPage(const QString &pageName) const
{
    if (pageName == outputPage)
        return QString();
    return has(pageName) ? control(pageName).text : QString();
}

void OpeningFrameModel::onPress(const QString &name, const QString &file)
{
    Q_UNUSED(file);
    m_check.clear();
    if (name == daylightCalculate) {
        m_check = checkOfPage(daylightPage);
        calculateDaylight();
    } else if (name == ventilationCalculate) {
        m_check = checkOfPage(ventilationPage);
        calculateVentilation();
    } else if (name == smokeCalculate) {
        m_check = checkOfPage(smokePage);
        calculateSmoke();
    } else if (const OpeningBindings::Copy *copy = OpeningBindings::copyOf(name)) {
        copyFields(copy->from, copy->to, copy->calculate);
    }
}

void OpeningFrameModel::calculateDaylight()
{
    using Field = DaylightCheck::Field;
    prepareOutput();
    const DaylightCheck::Input in = OpeningBindings::readDaylight(*this);
    if (const auto missing = DaylightCheck::missingField(in)) {
        const QString caption = OpeningBindings::caption(*missing);
        const bool height = *missing == Field::Height1 || *missing == Field::Height2;
        showMessage(height ? OpeningCheck::zeroHeightMessage(caption) : OpeningCheck::missingDataMessage(caption));
        return;
    }
    const DaylightCheck::Result result = captioned<Field>([&] { return DaylightCheck::calculate(in, m_daylight); });
    // A calculation that fails part-way, the layout too, leaves the last one as it was.
    const OpeningCheck::SheetLayout layout = resultLayout();
    m_daylight = result;
    for (const OpeningBindings::Shown &s : OpeningBindings::daylightShown(result))
        setTextOf(s.name, s.text);
    sendSheet(DaylightCheck::sheet(in, result, layout), in.room);
    setFocus(daylightOpening);
}

void OpeningFrameModel::calculateVentilation()
{
    using Field = VentilationCheck::Field;
    const VentilationCheck::Input in = OpeningBindings::readVentilation(*this);
    if (const auto missing = VentilationCheck::missingField(in)) {
        showMessage(OpeningCheck::missingDataMessage(OpeningBindings::caption(*missing)));
        return;
    }
    prepareOutput();
    VentilationCheck::Result result = captioned<Field>([&] { return VentilationCheck::calculate(in); });
    // The fan fields matter only for a shortfall; without one a bad entry there stops nothing.
    if (result.shortfall) {
        const VentilationCheck::FanInput fans = OpeningBindings::readFans(*this);
        result = captioned<Field>([&] { return VentilationCheck::withFans(result, fans); });
    }
    sendSheet(VentilationCheck::sheet(in, result, resultLayout()), in.room);
    setFocus(ventilationOpening);
    for (const OpeningBindings::Shown &s : OpeningBindings::ventilationShown(result))
        setTextOf(s.name, s.text);
}

void OpeningFrameModel::calculateSmoke()
{
    using Field = SmokeCheck::Field;
    const SmokeCheck::Input in = OpeningBindings::readSmoke(*this);
    if (const auto missing = SmokeCheck::missingField(in)) {
        showMessage(OpeningCheck::missingDataMessage(OpeningBindings::caption(*missing)));
        return;
    }
    prepareOutput();
    const SmokeCheck::Result result = captioned<Field>([&] { return SmokeCheck::calculate(in); });
    sendSheet(SmokeCheck::sheet(in, result, resultLayout()), in.room);
    setFocus(smokeOpening);
    for (const OpeningBindings::Shown &s : OpeningBindings::smokeShown(result))
        setTextOf(s.name, s.text);
}

void OpeningFrameModel::copyFields(const QStringList &from, const QStringList &to, const QString &calculate)
{
    bool changed = false;
    for (qsizetype i = 0; i < to.size(); ++i) {
        const QString value = text(from.at(i));
        changed = changed || text(to.at(i)) != value;
        setTextOf(to.at(i), value);
    }
    if (changed)
        markStale(calculate);
}

void OpeningFrameModel::prepareOutput()
{
    // Character width and gap are four-digit fields; anything else would not
    // fit the style record and would wrap.
    auto styleSize = [this](const QString &field) {
        const int v = integer(field);
        if (v < 0 || v > 9999)
            throw CalcError(CalcError::Kind::Other,
                u"「%1」は 0 から 9999 までの整数で入力してください。"_s.arg(caption(field)));
        return v;
    };
    scales.fill(app().openingOutput.scale);
    const int width = styleSize(characterWidth);
    const int gap = styleSize(characterGap);
    ApplyTextStyles(app().textStyles, width, gap);
    characterAdvance = CharacterAdvance(app().textStyles);
}

OpeningCheck::SheetLayout OpeningFrameModel::resultLayout() const
{
    OpeningCheck::SheetLayout l;
    l.X = number(xDistance);
    l.Y = number(yDistance);
    l.P = number(lineSpacing);
    l.V = ValueColumnOffset(characterAdvance);
    return l;
}

quint8 OpeningFrameModel::styleNumber() const
{
    return quint8(index(textStyleNumber) + 1);
}

void OpeningFrameModel::sendSheet(const QList<SheetLine> &lines, const QString &room)
{
    // The buffer holds one sheet at a time, and nothing once it is sent or has failed.
    struct Emptied
    {
        ResultSheet &sheet;
        ~Emptied() { sheet.clear(); }
    } emptied{m_sheet};
    const quint8 style = styleNumber();
    m_sheet.begin();
    for (const SheetLine &line : lines)
        m_sheet.addSheetLine(line.text, line.x, line.y, style);
    const QByteArray bytes = m_sheet.sendStock(scales, app().textStyles, clipboard());
    SentSheet sent = MakeSentSheet(m_check, lines, scales, app().textStyles, style);
    sent.subject = room.trimmed();
    recordSent(std::move(sent), bytes);
}
