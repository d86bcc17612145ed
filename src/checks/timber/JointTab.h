#pragma once

#include "timber/JointCalc.h"

#include <QString>

class TimberForm;

// The column-joint N-value tab "仕口金物": one column's braces per storey
// and direction, the N values with their joint letters, and the result
// sheet of "計算･ｽﾄｯｸ". A press reads the input through the bindings,
// calculates, shows the result and sends the sheet. It sees its frame as
// the TimberForm both timber tabs share.
class JointTab
{
public:
    explicit JointTab(TimberForm &frame) : m_frame(frame) { }
    ~JointTab();

    void declareControls();
    // The frame offers each tab every action; a handler returns true when
    // the name was its own.
    void onStart() { }
    bool onTextChanged(const QString &name);
    bool onIndexChanged(const QString &name);
    bool onPress(const QString &name, const QString &file);
    bool onEnter(const QString &name);
    bool onExit(const QString &name);

    // The calculation of the press that runs. It is emptied whatever stops
    // the run, so nothing of a stopped run reaches a later sheet.
    const JointCalc::Result &runningResult() const { return m_run; }

private:
    void onStoreysChanged();
    void calculate();
    void clear();
    void writeSheet(const JointCalc::Input &input);

    TimberForm &m_frame;
    JointCalc::Result m_run;
};
