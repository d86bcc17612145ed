/*
 * Joint tab; its declareControls adds no controls here.
 */
#include "timber/JointTab.h"

#include "timber/Frame3Model.h"

void JointTab::declareControls()
{
}
