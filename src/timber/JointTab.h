#pragma once

#include "timber/Frame3Part.h"
#include "timber/JointCalc.h"

#include <QString>

// The column-joint N-value tab "仕口金物" (TabSheet1): one column's braces
// per storey and direction, the N values with their joint letters,
// and the result sheet of "計算･ｽﾄｯｸ".
class JointTab : public Frame3Part
{
public:
    using Frame3Part::Frame3Part;

    void declareControls() override;
    bool onIndexChanged(const QString &name) override;
    bool onPress(const QString &name, const QString &file) override;

    // N values of the last calculation.
    double keka_x2 = 0, keka_y2 = 0, keka_x1 = 0, keka_y1 = 0;
    // Formula texts; they hold text only while a calculation runs.
    QString siki_x2, siki_y2, siki_x1, siki_y1;

private:
    void ComboBox1Change();
    void ComboBox3Change();
    void UpdateMountingVisibility();
    void Button1Click();
    void Button2Click();
    void ComputeNValues();
    void BuildFormulaTexts(int storey);
    void WriteSheet();

    JointCalc::Choices choices() const;
    bool twoStoreys() const;
    void setVisible(const QString &name, bool visible);
};
