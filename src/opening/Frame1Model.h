#pragma once

#include "app/FormModel.h"
#include "stock/ResultSheet.h"
#include "stock/StockTypes.h"

// The opening-checks frame: pages "採光" (TabSheet1), "換気" (TabSheet2),
// "排煙・消防有窓" (TabSheet3) and "出力設定" (TabSheet4), the output
// settings exchanged with Myhoucheck, and the result-line buffer the three
// checks share.
class Frame1Model : public FormModel
{
public:
    Frame1Model(AppState &app, ClipboardPort &clipboard);
    ~Frame1Model() override;
};
