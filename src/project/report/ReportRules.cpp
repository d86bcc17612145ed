#include "report/ReportRules.h"

using namespace Qt::StringLiterals;

namespace ReportRules {

QString wallRule(bool formula)
{
    if (formula)
        return u"根拠：建築基準法施行令第46条第4項（令和7年4月1日施行の基準、建物の重さによる算定式）"_s;
    return u"根拠：建築基準法施行令第46条第4項 表2・表3（令和7年3月以前の基準。経過措置は令和8年3月31日まで）"_s;
}

QString sideQuarterRule()
{
    return u"根拠：建築基準法施行令第46条第4項、平成12年建設省告示第1352号（側端部分の壁量充足率と壁率比）"_s;
}

QString jointRule()
{
    return u"根拠：建築基準法施行令第47条、平成12年建設省告示第1460号第二号（柱頭・柱脚の仕口、N値計算）"_s;
}

QString openingRule(ScheduleKind kind)
{
    Q_UNUSED(kind);
    return QString();
}

} // namespace ReportRules
