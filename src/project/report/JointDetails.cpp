#include "report/JointDetails.h"

#include "input/CalcError.h"
#include "project/Project.h"
#include "timber/JointBindings.h"
#include "timber/JointCalc.h"
#include "timber/JointSheet.h"
#include "timber/JointTables.h"

using namespace Qt::StringLiterals;

QStringList jointDetails(const ScheduleRow &row)
{
    if (!row.error.isEmpty())
        return {};
    auto stored = [&](const QString &name) {
        for (const ControlValue &v : row.inputs) {
            if (v.name == name)
                return true;
        }
        return false;
    };
    // A row saved before a control existed reads as the tab first shows it.
    const JointBindings::Lookup lookup{[&](const QString &name) { return row.inputIndex(name); },
        [&](const QString &name) {
            return stored(name) ? row.input(name) : JointBindings::initialText(name);
        }};
    JointCalc::Input in;
    try {
        in = JointBindings::readInput(lookup);
    } catch (const CalcError &) {
        return {};
    }
    // Face lists and brace lists absent from an old row read as none.
    const JointCalc::Result r = JointCalc::calculate(in);
    const QString symbol = Project::roomOf(ScheduleKind::Joint, row);
    const QString upper = in.twoStoreys ? u"2階"_s : u"1階"_s;
    struct Part
    {
        QString storey, direction, text;
        double n;
        const JointCalc::BracePair *walls;
    };
    const QList<Part> parts{{upper, u"X"_s, r.upperX, r.n.upperX, &in.upperX},
        {u"1階"_s, u"X"_s, r.firstX, r.n.firstX, &in.firstX},
        {upper, u"Y"_s, r.upperY, r.n.upperY, &in.upperY},
        {u"1階"_s, u"Y"_s, r.firstY, r.n.firstY, &in.firstY}};
    const bool details = !in.bracesOnly();
    QStringList out;
    if (details) {
        for (const QString &t : JointSheet::tallStoreyTexts(in))
            out.append(u"%1  %2"_s.arg(symbol, t));
    }
    for (const Part &p : parts) {
        if (p.text.isEmpty())
            continue;
        // The letter and capacity, then the joint on a line of its own so
        // that it fits the page's width.
        const QString head = u"%1  %2 %3方向: "_s.arg(symbol, p.storey, p.direction);
        const JointTables::Hardware *h = JointTables::hardwareOf(JointCalc::letterOf(p.n));
        if (!h) {
            out.append(head + JointCalc::hardwareText(p.n));
        } else {
            out.append(head
                + (h->capacityKn > 0 ? u"(%1) %2kN"_s.arg(h->letter, h->capacityText)
                                     : u"(%1)"_s.arg(h->letter)));
            out.append(u"　　"_s + h->hardware);
        }
        if (details) {
            out.append(u"　　左の壁 "_s + JointSheet::sideText(*p.walls, true));
            out.append(u"　　右の壁 "_s + JointSheet::sideText(*p.walls, false));
        }
    }
    return out;
}
