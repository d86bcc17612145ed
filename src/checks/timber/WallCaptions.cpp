#include "timber/WallCaptions.h"

#include "timber/WallBindings.h"

QString WallFieldCaption(const QString &name)
{
    return WallBindings::captionOf(name);
}
