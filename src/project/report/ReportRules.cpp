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

QString openingRule(ScheduleKind kind, ScheduleTable::Part part)
{
    // The smoke schedule's two rules are told apart by its part.
    if (part == ScheduleTable::Part::SmokeExhaust)
        return u"根拠：建築基準法施行令第116条の2第1項第二号・第126条の3"
               u"（令和7年11月1日時点で施行中の基準、有効開口面積 ≧ 床面積×1/50）"_s;
    if (part == ScheduleTable::Part::FireAccess)
        return u"根拠：消防法施行規則第5条の2第1項（令和7年4月1日時点で施行中の基準、有効開口面積 ＞ 床面積×1/30）"_s;
    if (kind == ScheduleKind::Daylight)
        return u"根拠：建築基準法第28条第1項・令第19条・令第20条"
               u"（令和5年4月1日施行の基準、有効開口面積 ≧ 床面積×割合）"_s;
    if (kind == ScheduleKind::Ventilation)
        return u"根拠：建築基準法第28条第2項・令第20条の2"
               u"（令和7年4月1日時点で施行中の基準、有効開口面積 ≧ 床面積×1/20、不足分は機械換気 V = 20Af/N）"_s;
    return QString();
}

} // namespace ReportRules
