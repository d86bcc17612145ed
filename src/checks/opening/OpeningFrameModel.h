#pragma once

#include "form/FormModel.h"
#include "opening/DaylightCheck.h"
#include "opening/OpeningCheck.h"
#include "sheet/StockTypes.h"
#include "stock/ResultSheet.h"

// The opening frame: the daylight, ventilation and smoke tabs, the output
// settings exchanged with AppState::openingOutput, and the sheet buffer the
// three checks share. A press reads the tab's input through the bindings,
// runs the check, shows its result and sends its sheet as stock 0.
class OpeningFrameModel : public FormModel
{
public:
    OpeningFrameModel(AppState &app, ClipboardPort &clipboard);
    ~OpeningFrameModel() override;

    // The last daylight calculation that went through.
    const DaylightCheck::Result &daylight() const { return m_daylight; }
    const ResultSheet &sheet() const { return m_sheet; }
    QString checkOfPage(const QString &pageName) const override;

    ScaleTable scales{};
    int characterAdvance = 0;
    int startCount = 0;

protected:
    void onStart() override;
    void onPress(const QString &name, const QString &file) override;
    void onPageChange(const QString &pageName) override;
    QString calculateButtonOf(const QString &pageName) const override;

private:
    void calculateDaylight();
    void calculateVentilation();
    void calculateSmoke();
    void copyFields(const QStringList &from, const QStringList &to, const QString &calculate);

    void loadOutputSettings();
    void storeOutputSettings();
    // Run before every calculation: scale slots from openingOutput, text
    // styles 0..11 from the character width and gap, characterAdvance.
    void prepareOutput();
    // X, Y and P read strictly from the output-settings tab; V from characterAdvance.
    OpeningCheck::SheetLayout resultLayout() const;
    quint8 styleNumber() const;

    // Stock 0 from the lines, the scale slots and the shared styles; the
    // lines and bytes are recorded in the current action's result.
    void sendSheet(const QList<SheetLine> &lines, const QString &room);

    ResultSheet m_sheet{0};
    QString m_check; // the check whose button runs
    DaylightCheck::Result m_daylight;
};
