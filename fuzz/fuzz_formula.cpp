// Both formula evaluators and the calculating combo box: a value is finite
// unless a CalcError was raised, the same text gives the same outcome, and
// an event the box refuses leaves its state as it was.
#include "FuzzSupport.h"

#include "input/CalcError.h"
#include "input/CalcComboLogic.h"
#include "input/Formula.h"

#include <QtGlobal>

#include <cmath>
#include <cstring>

namespace {

struct Outcome
{
    bool raised = false;
    double value = 0;
    QString message;
};

template <typename F> Outcome evaluate(F f)
{
    Outcome o;
    try {
        o.value = f();
    } catch (const CalcError &e) {
        o.raised = true;
        o.message = e.message();
    }
    return o;
}

bool same(const Outcome &a, const Outcome &b)
{
    if (a.raised != b.raised || a.message != b.message)
        return false;
    return a.raised || std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}

void checkValue(const Outcome &o)
{
    if (o.raised)
        FUZZ_CHECK(!o.message.isEmpty());
    else
        FUZZ_CHECK(std::isfinite(o.value));
}

// The focus arrives whatever the text, so entering sets the length limit
// even when the calculation then fails.
bool sameState(const CalcComboLogic &a, const CalcComboLogic &b, bool entered)
{
    const double x = a.value();
    const double y = b.value();
    return a.text() == b.text() && a.items() == b.items() && a.itemIndex() == b.itemIndex()
        && a.selStart() == b.selStart() && a.selLength() == b.selLength()
        && (entered ? b.maxLength() == CalcComboLogic::kSelectAll : a.maxLength() == b.maxLength())
        && std::memcmp(&x, &y, sizeof x) == 0 && a.enterCount() == b.enterCount();
}

// The rest of the input after the first byte is typed into the box one
// character at a time; a control byte 0x10..0x16 stands for an event.
void driveComboBox(quint8 flags, const QString &script)
{
    CalcComboLogic box;
    box.setMinusAllowed(flags & 1);
    box.setIntegerOnly(flags & 2);
    box.setEvaluateOnEnter(flags & 4);
    box.setZeroRefused(flags & 8);
    int steps = 0;
    for (QChar ch : script) {
        if (++steps > 200)
            break;
        const CalcComboLogic before = box;
        bool raised = false;
        try {
            switch (ch.unicode()) {
            case 0x10:
                box.keyUp(Qt::Key_Return);
                break;
            case 0x11:
                box.enter();
                break;
            case 0x12:
                box.click();
                break;
            case 0x13:
                box.pushTextToList();
                break;
            case 0x14:
                if (!box.items().isEmpty())
                    box.select(int(steps % box.items().size()));
                break;
            case 0x15:
                box.setSelection(0, CalcComboLogic::kSelectAll);
                break;
            case 0x16:
                box.change();
                break;
            default:
                if (box.keyPress(ch)) {
                    QString t = box.text();
                    const int start = qBound(0, box.selStart(), int(t.size()));
                    const int length = qBound(0, box.selLength(), int(t.size()) - start);
                    t.replace(start, length, ch);
                    box.setText(t);
                    box.setSelection(start + 1, 0);
                }
                break;
            }
        } catch (const CalcError &e) {
            raised = true;
            FUZZ_CHECK(!e.message().isEmpty());
            const bool entered = ch.unicode() == 0x11;
            if (!sameState(before, box, entered))
                std::fprintf(stderr, "event %04x: text [%s] -> [%s], selection %d+%d -> %d+%d, items %d -> %d, "
                                     "enters %d -> %d, max %d -> %d\n",
                    ch.unicode(), qPrintable(before.text()), qPrintable(box.text()), before.selStart(),
                    before.selLength(), box.selStart(), box.selLength(), int(before.items().size()),
                    int(box.items().size()), before.enterCount(), box.enterCount(), before.maxLength(),
                    box.maxLength());
            FUZZ_CHECK(sameState(before, box, entered));
        }
        if (!raised)
            FUZZ_CHECK(std::isfinite(box.value()));
        FUZZ_CHECK(box.items().size() <= CalcComboLogic::kMaxItems);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const quint8 mode = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    if (mode < 0x80) {
        const int wrappers = mode & 3;
        const Outcome area = evaluate([&] { return EvalFormula(text, wrappers); });
        checkValue(area);
        FUZZ_CHECK(same(area, evaluate([&] { return EvalFormula(text, wrappers); })));
        // Turning full-width forms half-width first changes nothing.
        const QString half = HalfWidthFormula(text);
        FUZZ_CHECK(HalfWidthFormula(half) == half);
        const Outcome calc = evaluate([&] { return CalcText(text); });
        checkValue(calc);
        FUZZ_CHECK(same(calc, evaluate([&] { return CalcText(text); })));
        if (!area.raised)
            (void)FormulaBody(text);
    } else {
        driveComboBox(mode, text);
    }
    return 0;
}
