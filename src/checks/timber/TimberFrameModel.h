#pragma once

#include "stock/ResultSheet.h"
#include "sheet/StockTypes.h"
#include "timber/TimberTab.h"

#include <memory>

class ColumnTab;
class JointTab;
class WallTab;

// The timber frame: pages "仕口金物", "必要壁量" (active at creation),
// "出力設定" and "柱の小径", the output settings exchanged with timberOutput, and the
// result-line buffer both checks share.
class TimberFrameModel : public TimberForm
{
public:
    TimberFrameModel(AppState &app, ClipboardPort &clipboard);
    ~TimberFrameModel() override;

    Geometry outputGeometry() const override;
    void applyTextStyles() override;
    // The result-line buffer (lay 1, the output settings' style number).
    void beginSheet() override;
    void addSheetLine(const QString &text, double x, double y) override;
    // Stock 0 from the buffer, the scale slots and the shared styles; the
    // lines and bytes are recorded in the current action's result.
    void sendStock() override;
    void endSheet() override;
    const ResultSheet &sheet() const { return m_sheet; }

    ScaleTable scales{};

    QString checkOfPage(const QString &pageName) const override;

    JointTab &joint() { return *m_joint; }
    WallTab &wall() { return *m_wall; }
    ColumnTab &column() { return *m_column; }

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
    std::unique_ptr<ColumnTab> m_column;
};
