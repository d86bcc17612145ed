#include "app/gui/ProgramFont.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString kFace = u"ＭＳ Ｐゴシック"_s;
const QStringList kStandIns{u"IPAPGothic"_s, u"IPA Pゴシック"_s, u"Noto Sans CJK JP"_s};

} // namespace

QFont programFont(int pixelSize)
{
    QFont face;
    face.setFamilies(QStringList{kFace} + kStandIns);
    face.setPixelSize(pixelSize);
    return face;
}

void installProgramFontSubstitutes()
{
    if (!QFont::substitutes(kFace).contains(kStandIns.first()))
        QFont::insertSubstitutions(kFace, kStandIns);
}
