#pragma once

#include "output/SheetPages.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

// Paints pages into a PDF. The painting needs QtGui, which the logic does
// not link; the window and the batch tool hand in the painter they link.
using PdfMaker = std::function<bool(const QList<SheetPage> &pages, QByteArray *pdf, QString *error)>;

// The date as the title block shows it: "2026年4月1日".
QString TitleDate(const QDate &date);
// A date as typed or kept in a file: an ISO date (2025-04-01) is shown as
// TitleDate shows dates, anything else as it stands.
QString TitleDateOf(const QString &text);
// The title block of a sheet printed today.
TitleBlock TitleFor(const SentSheet &sheet, const QString &projectName, const QDate &date);
