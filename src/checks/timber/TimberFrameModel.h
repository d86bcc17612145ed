#pragma once

#include "form/FormModel.h"
#include "stock/ResultSheet.h"
#include "sheet/StockTypes.h"

#include <memory>

class JointTab;
class WallTab;

// The timber frame: pages "仕口金物" (TabSheet1), "必要壁量" (TabSheet2,
// active at creation) and "出力設定" (TabSheet3), the output settings
// exchanged with timberOutput, and the result-line buffer both checks share.
class TimberFrameModel : public FormModel
{
public:
    TimberFrameModel(AppState &app, ClipboardPort &clipboard);
    ~TimberFrameModel() override;

    // Output geometry of a run: a = X distance (SaEdit4), b = Y distance
    // (SaEdit5), c = line spacing (SaEdit3), read strictly (CalcError).
    struct Geometry
    {
        double a = 0, b = 0, c = 0;
    };
    Geometry outputGeometry() const;
    // Styles 0..11 of the shared table from SaEdit42 / SaEdit43 (integers, strict).
    void ApplyTextStyles();
    // The result-line buffer (lay 1, style number = ComboBox2 index + 1).
    void beginSheet();
    void addSheetLine(const QString &text, double x, double y);
    // Stock 0 from the buffer, the scale slots and the shared styles; the
    // lines and bytes are recorded in the current action's result.
    void sendStock();
    void endSheet();
    const ResultSheet &sheet() const { return m_sheet; }

    ScaleTable scales{};

    // The tabs work on the frame's controls.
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

    QString checkOfPage(const QString &pageName) const override;

    JointTab &joint() { return *m_joint; }
    WallTab &wall() { return *m_wall; }

protected:
    void onStart() override;
    void onTextChanged(const QString &name) override;
    void onIndexChanged(const QString &name) override;
    void onPress(const QString &name, const QString &file) override;
    void onPageChange(const QString &pageName) override;
    void onEnter(const QString &name) override;
    void onExit(const QString &name) override;
    QString calculateButtonOf(const QString &pageName) const override;
    void onResultsShown(const QString &button) override;

private:
    void storeOutputSettings();
    void onScaleChanged();

    ResultSheet m_sheet{1};
    QString m_check; // the check whose button runs
    int startCount = 0;
    std::unique_ptr<JointTab> m_joint;
    std::unique_ptr<WallTab> m_wall;
};
