#include "opening/OpeningCheck.h"

using namespace Qt::StringLiterals;

namespace OpeningCheck {

void addLine(QList<SheetLine> &lines, const QString &text, double x, double y)
{
    if (!text.isEmpty())
        lines.append(SheetLine{text, x, y});
}

QString withX(QString formula)
{
    return formula.replace(u'*', u'X');
}

QString verdictText(double required, double effective)
{
    return required > effective ? u"*NG"_s : u"*OK"_s;
}

QString missingDataMessage(const QString &caption)
{
    const QString message = u"計算不可能！\r\n\r\nﾃﾞ-ﾀ-未入力部分があります。"_s;
    return caption.isEmpty() ? message : message + u"\r\n「%1」を入力してください。"_s.arg(caption);
}

QString zeroHeightMessage(const QString &caption)
{
    return u"計算不可能！\r\n\r\n「%1」が 0 です。\r\n開口部の中心から真上の建物や軒先までの鉛直距離を、"
           u"0 より大きい数値（m）で入力してください。"_s.arg(caption);
}

} // namespace OpeningCheck
