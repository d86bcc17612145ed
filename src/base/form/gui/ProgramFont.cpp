#include "form/gui/ProgramFont.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString kFace = u"ＭＳ Ｐゴシック"_s;
// Windows has the face itself (its English name where fonts are read from
// files), else newer Japanese UI faces; Linux has the IPA and Noto faces.
// IPAPGothic keeps the designed metrics; it lacks the unit signs such as
// "㎥", which IPAexGothic draws in the same style.
const QStringList kStandIns{
#ifdef Q_OS_WIN
    u"MS PGothic"_s, u"Meiryo UI"_s, u"Yu Gothic UI"_s,
#endif
    u"IPAPGothic"_s, u"IPA Pゴシック"_s, u"IPAexGothic"_s, u"Noto Sans CJK JP"_s};

} // namespace

QStringList programFamilies()
{
    return QStringList{kFace} + kStandIns;
}

QFont programFont(int pixelSize)
{
    QFont face;
    face.setFamilies(programFamilies());
    face.setPixelSize(pixelSize);
    return face;
}

void installProgramFontSubstitutes()
{
    if (!QFont::substitutes(kFace).contains(kStandIns.first()))
        QFont::insertSubstitutions(kFace, kStandIns);
}
