#include "output/SheetOutput.h"

using namespace Qt::StringLiterals;

QString TitleDate(const QDate &date)
{
    return u"%1年%2月%3日"_s.arg(date.year()).arg(date.month()).arg(date.day());
}

QString TitleDateOf(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
    return date.isValid() ? TitleDate(date) : text;
}

TitleBlock TitleFor(const SentSheet &sheet, const QString &projectName, const QDate &date)
{
    return TitleBlock{projectName, sheet.check, TitleDate(date)};
}
