#include "opening/OpeningCheck.h"

#include "input/PrintedDigits.h"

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

bool passes(double required, double effective, Comparison comparison)
{
    return comparison == Comparison::Exceeds ? effective > required : effective >= required;
}

QString verdictText(double required, double effective, Comparison comparison)
{
    return passes(required, effective, comparison) ? u"*OK"_s : u"*NG"_s;
}

QString sign(Comparison comparison)
{
    return comparison == Comparison::Exceeds ? u"＞"_s : u"≧"_s;
}

QString requiredFigure(double area, const char *spec)
{
    return PrintedDigits::formatRequired(spec, area);
}

QString effectiveFigure(double area, const char *spec)
{
    return PrintedDigits::formatProvided(spec, area);
}

QString heading(const QString &check, const QString &article, const QString &ratio, Comparison comparison)
{
    QString text = check + u"　"_s + article;
    if (!ratio.isEmpty())
        text += u"　有効面積 "_s + sign(comparison) + u" 床面積×"_s + ratio;
    return text;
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
