#pragma once

#include <QString>

// How messages name the fields of the wall-quantity tab: floor, direction or
// face, and the column heading a person reads beside the field
// ("2階 X方向 上側の存在壁量"). Empty for a name that is no field of the tab.
QString WallFieldCaption(const QString &name);
