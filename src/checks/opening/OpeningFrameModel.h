#pragma once

#include "form/FormModel.h"
#include "stock/ResultSheet.h"
#include "sheet/StockTypes.h"

#include <memory>

class DaylightCheck;
class VentilationCheck;
class SmokeCheck;

// The opening-checks frame: pages "採光" (TabSheet1), "換気" (TabSheet2),
// "排煙・消防有窓" (TabSheet3) and "出力設定" (TabSheet4), the output
// settings exchanged with openingOutput, and the result-line buffer the three
// checks share.
class OpeningFrameModel : public FormModel
{
public:
    OpeningFrameModel(AppState &app, ClipboardPort &clipboard);
    ~OpeningFrameModel() override;

    // "*NG" when the required area exceeds the effective one, else "*OK".
    static QString verdictText(double required, double effective);
    // The message box of every opening check whose input is incomplete,
    // naming the first field that is missing.
    static QString missingDataMessage(const QString &caption = QString());
    // v itself; a value beyond the Double range stops the calculation with a
    // message naming the quantity and the fields it came from.
    static double finite(double v, const QString &fields, const QString &quantity);

    // Where the lines of a sheet go: labels at X, values at X + V, row r at
    // Y - r * P.
    struct Layout
    {
        double X = 0, Y = 0, P = 0, V = 0;
        double labelX() const { return X; }
        double valueX() const { return X + V; }
        double row(int r) const { return Y - r * P; }
    };

    // Run before every calculation: scale slots from openingOutput, text
    // styles 0..11 from "文字幅"/"文字空き", characterAdvance.
    void prepareOutput();
    // X, Y and P read strictly from the output-settings tab; V from characterAdvance.
    Layout resultLayout() const;

    // The result-line buffer (lay 0, style number = ComboBox5 index + 1).
    void beginSheet();
    void addSheetLine(const QString &text, double x, double y);
    // Stock 0 from the buffer, the scale slots and the shared styles; the
    // lines and bytes are recorded in the current action's result.
    void sendStock();
    void endSheet();
    // A calculation's sheet: begun on entry, emptied on every way out.
    class SheetScope
    {
    public:
        explicit SheetScope(OpeningFrameModel &frame) : m_frame(frame) { m_frame.beginSheet(); }
        ~SheetScope() { m_frame.endSheet(); }
        SheetScope(const SheetScope &) = delete;
        SheetScope &operator=(const SheetScope &) = delete;

    private:
        OpeningFrameModel &m_frame;
    };
    const ResultSheet &sheet() const { return m_sheet; }
    quint8 styleNumber() const;

    ScaleTable scales{};
    int characterAdvance = 0;
    int startCount = 0;

    // The checks work on the frame's controls.
    using FormModel::add;
    using FormModel::c;
    using FormModel::caption;
    using FormModel::declareResults;
    using FormModel::index;
    using FormModel::integer;
    using FormModel::markStale;
    using FormModel::number;
    using FormModel::numberOrZero;
    using FormModel::setFocus;
    using FormModel::setIndexOf;
    using FormModel::setTextOf;
    using FormModel::showMessage;
    using FormModel::showVerdictColours;
    using FormModel::text;

    const DaylightCheck &daylight() const { return *m_daylight; }
    QString checkOfPage(const QString &pageName) const override;

protected:
    void onStart() override;
    void onPress(const QString &name, const QString &file) override;
    void onPageChange(const QString &pageName) override;
    QString calculateButtonOf(const QString &pageName) const override;

private:
    void declareOutputControls();
    void loadOutputSettings();
    void storeOutputSettings();
    void copyFromOtherTab(const QString &sender);

    ResultSheet m_sheet{0};
    QList<SheetLine> m_lines;
    quint8 m_sheetStyle = 0; // styleNumber() when the sheet began
    QString m_check; // the check whose button runs
    std::unique_ptr<DaylightCheck> m_daylight;
    std::unique_ptr<VentilationCheck> m_ventilation;
    std::unique_ptr<SmokeCheck> m_smoke;
};
