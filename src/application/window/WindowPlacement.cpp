#include "window/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace WindowPlacement {

namespace {

const QString kGroup = u"MainWindow"_s;

// Enough of the title bar to grab and drag the window back.
constexpr int kGrab = 100;

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

} // namespace

QRect firstGeometry(QSize wanted, QSize minimum, const QRect &available)
{
    QSize size = wanted.expandedTo(minimum);
    if (available.isValid())
        size = size.boundedTo(available.size());
    QRect r(QPoint(0, 0), size);
    if (available.isValid())
        r.moveCenter(available.center());
    return r;
}

QRect keptOnScreen(const QRect &geometry, const QList<QRect> &screens, QSize minimum)
{
    if (screens.isEmpty())
        return geometry;
    QRect r(geometry.topLeft(), geometry.size().expandedTo(minimum));
    // The screen that shows the most of the window's top edge.
    const QRect top(r.left(), r.top(), r.width(), 1);
    const QRect *home = nullptr;
    int shown = 0;
    for (const QRect &s : screens) {
        const int w = s.intersected(top.adjusted(0, 0, 0, 1)).width();
        if (w > shown) {
            shown = w;
            home = &s;
        }
    }
    const bool grabbable = home && shown >= qMin(kGrab, r.width());
    const QRect screen = grabbable ? *home : screens.first();
    r.setSize(r.size().boundedTo(screen.size()));
    if (!grabbable)
        r.moveCenter(screen.center());
    // Wholly inside its screen where it fits.
    if (r.right() > screen.right())
        r.moveRight(screen.right());
    if (r.bottom() > screen.bottom())
        r.moveBottom(screen.bottom());
    if (r.left() < screen.left())
        r.moveLeft(screen.left());
    if (r.top() < screen.top())
        r.moveTop(screen.top());
    return r;
}

bool load(const QString &iniPath, Placement *placement)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(kGroup);
    const QRect normal = ini.value(u"geometry"_s).toRect();
    if (!normal.isValid() || normal.width() <= 0 || normal.height() <= 0)
        return false;
    placement->normal = normal;
    placement->maximised = ini.value(u"maximised"_s, false).toBool();
    return true;
}

void save(const QString &iniPath, const Placement &placement)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(kGroup);
    ini.setValue(u"geometry"_s, placement.normal);
    ini.setValue(u"maximised"_s, placement.maximised);
    ini.endGroup();
    ini.sync();
}

void restore(QWidget *window, const QString &iniPath, QSize wanted)
{
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QList<QRect> screens = availableAreas();
    Placement p;
    if (load(iniPath, &p)) {
        window->setGeometry(keptOnScreen(p.normal, screens, minimum));
        if (p.maximised)
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    window->setGeometry(firstGeometry(wanted, minimum, screens.value(0)));
}

void remember(const QWidget *window, const QString &iniPath)
{
    Placement p;
    p.maximised = window->isMaximized();
    // Maximised, the size to come back to is the one before.
    p.normal = p.maximised ? window->normalGeometry() : window->geometry();
    if (!p.normal.isValid())
        p.normal = window->geometry();
    save(iniPath, p);
}

} // namespace WindowPlacement
