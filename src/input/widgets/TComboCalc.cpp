#include "input/widgets/TComboCalc.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

TComboCalc::TComboCalc(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void TComboCalc::Atai_Set() {}

void TComboCalc::evaluateEnter() {}

void TComboCalc::keyPressEvent(QKeyEvent *event)
{
    QComboBox::keyPressEvent(event);
}

void TComboCalc::keyReleaseEvent(QKeyEvent *event)
{
    QComboBox::keyReleaseEvent(event);
}

void TComboCalc::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
}
