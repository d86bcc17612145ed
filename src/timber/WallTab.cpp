/*
 * Gives the wall tab no controls of its own to declare.
 */
#include "timber/WallTab.h"

#include "timber/Frame3Model.h"

void WallTab::declareControls()
{
}
