#pragma once

#include "timber/TimberTab.h"
#include "timber/JointCalc.h"

#include <QString>

// The column-joint N-value tab "仕口金物" (TabSheet1): one column's braces
// per storey and direction, the N values with their joint letters,
// and the result sheet of "計算･ｽﾄｯｸ".
class JointTab : public TimberTab
{
public:
    using TimberTab::TimberTab;

    void declareControls() override;
    bool onIndexChanged(const QString &name) override;
    bool onPress(const QString &name, const QString &file) override;

    // N values of the last calculation.
    double nX2 = 0, nY2 = 0, nX1 = 0, nY1 = 0;
    // Formula texts; they hold text only while a calculation runs.
    QString formulaX2, formulaY2, formulaX1, formulaY1;

private:
    void onStoreysChanged();
    void onBraceChanged();
    void updateMountingVisibility();
    void calculate();
    void clearBraces();
    void computeNValues();
    void buildFormulaTexts(int storey);
    void writeSheet();

    JointCalc::Choices choices() const;
    bool twoStoreys() const;
    void setVisible(const QString &name, bool visible);
};
