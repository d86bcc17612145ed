#pragma once

#include <QList>
#include <QString>

// The two tables the joint tab reads, shipped with the program and read
// once: the face materials and other walls with their wall multipliers, and
// the joint hardware of each letter with its capacity.
namespace JointTables {

// A wall made of boards, laths or earth; its multiplier adds to a brace's.
struct Wall
{
    QString id;
    QString name;
    double ratio = 0;
    QString ratioText; // as the table writes it ("2.5")
    QString conditions; // thickness, nailing and the like that give the value
};

struct Hardware
{
    QString letter; // "ほ"
    double nMax = 0; // the largest N the row covers
    double capacityKn = 0;
    QString capacityText; // "8.5"
    QString hardware; // the joint, in short
};

// Rows of kind face and other, in the table's order.
const QList<Wall> &walls();
// Rows (い) to (ぬ) in order.
const QList<Hardware> &hardware();
// Null for a letter the table does not hold.
const Hardware *hardwareOf(const QString &letter);

} // namespace JointTables
