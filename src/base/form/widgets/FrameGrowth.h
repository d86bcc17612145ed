#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// Lets a frame laid out at its designed size take a larger one. Each
// growing group (a result group) takes the extra room; its siblings beside
// it on the right move right with it, those below it (or beside it and
// reaching its bottom edge) move down, and the rest, the input fields above
// it among them, keep their designed places. Smaller than designed, nothing
// moves.
class FrameGrowth
{
public:
    // Records group and its siblings as they stand now, the designed places.
    void addGrowing(QWidget *group);
    // Places everything for a frame extra pixels larger than designed.
    void apply(QSize extra);

private:
    struct Placed
    {
        QPointer<QWidget> widget;
        QRect designed;
    };
    struct Group
    {
        Placed group;
        QList<Placed> right;
        QList<Placed> below;
        QList<Placed> both;
    };
    QList<Group> m_groups;
};
