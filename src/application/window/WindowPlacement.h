#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where the main window opens: its size on the first start, and the size,
// place and maximised state it had when it was last closed.
namespace WindowPlacement {

struct Placement
{
    QRect normal; // the geometry when not maximised (client area)
    bool maximised = false;
};

// The first start: at least minimum and wanted, at most the screen's
// available area, centred on it.
QRect firstGeometry(QSize wanted, QSize minimum, const QRect &available);

// A remembered geometry put back on the screens there are now: a window
// that no screen shows enough of to grab goes onto the first screen, and
// one larger than its screen is cut to it.
QRect keptOnScreen(const QRect &geometry, const QList<QRect> &screens, QSize minimum);

// The placement kept in the ini file, or false when none was kept (or it
// does not read).
bool load(const QString &iniPath, Placement *placement);
void save(const QString &iniPath, const Placement &placement);

// Applies the remembered placement to window, or the first start's size
// when there is none; the window is not shown yet.
void restore(QWidget *window, const QString &iniPath, QSize wanted);
// Keeps window's placement for the next start.
void remember(const QWidget *window, const QString &iniPath);

} // namespace WindowPlacement
