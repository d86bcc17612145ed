#include "form/widgets/WindowBeside.h"

#include <QScreen>
#include <QWidget>

void PlaceBeside(QWidget *window, const QWidget *anchor)
{
    if (!window || !anchor)
        return;
    const QWidget *owner = anchor->window();
    const QScreen *screen = owner->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // A window never shown has no size of its own yet: it takes its layout's.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    // The frame around the window, its title bar above, a border around; a
    // window not shown yet has none, and gets one like its owner's.
    QSize decoration = window->frameGeometry().size() - window->geometry().size();
    if (decoration.isNull())
        decoration = owner->frameGeometry().size() - owner->geometry().size();
    const QSize size = window->size().boundedTo(room.size() - decoration);
    if (size != window->size())
        window->resize(size);
    const QSize outer = size + decoration;
    const QRect beside = owner->frameGeometry();
    QPoint at;
    if (beside.right() + 1 + outer.width() <= room.right() + 1)
        at = QPoint(beside.right() + 1, beside.top());
    else if (beside.left() - outer.width() >= room.left())
        at = QPoint(beside.left() - outer.width(), beside.top());
    else
        at = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height())) - QPoint(outer.width() / 2, 0);
    at.setX(qBound(room.left(), at.x(), room.right() + 1 - outer.width()));
    at.setY(qBound(room.top(), at.y(), room.bottom() + 1 - outer.height()));
    window->move(at);
}
