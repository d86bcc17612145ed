#include "form/widgets/FrameGrowth.h"

void FrameGrowth::addGrowing(QWidget *group)
{
    QWidget *parent = group->parentWidget();
    if (!parent)
        return;
    Group g;
    g.group = {group, group->geometry()};
    const QRect r = group->geometry();
    const QList<QWidget *> siblings = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *s : siblings) {
        if (s == group || s->isWindow())
            continue;
        const QRect sr = s->geometry();
        // What stands right of the group beside it moves along; what is also
        // level with its bottom edge (a check button in the corner) keeps to
        // the bottom right. Whatever lies wholly above the group stays.
        const bool right = sr.left() > r.right() && sr.bottom() >= r.top();
        const bool below = sr.top() > r.bottom() || (right && sr.bottom() >= r.bottom());
        if (right && below)
            g.both.append({s, sr});
        else if (right)
            g.right.append({s, sr});
        else if (below)
            g.below.append({s, sr});
    }
    m_groups.append(g);
}

void FrameGrowth::apply(QSize extra)
{
    const int dx = qMax(0, extra.width());
    const int dy = qMax(0, extra.height());
    for (const Group &g : std::as_const(m_groups)) {
        if (g.group.widget)
            g.group.widget->setGeometry(g.group.designed.adjusted(0, 0, dx, dy));
        for (const Placed &p : g.right)
            if (p.widget)
                p.widget->setGeometry(p.designed.translated(dx, 0));
        for (const Placed &p : g.below)
            if (p.widget)
                p.widget->setGeometry(p.designed.translated(0, dy));
        for (const Placed &p : g.both)
            if (p.widget)
                p.widget->setGeometry(p.designed.translated(dx, dy));
    }
}
