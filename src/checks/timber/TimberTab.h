#pragma once

#include <QString>

class TimberFrameModel;

// One tab of the timber frame: declares its controls and handles the
// actions on them. A handler returns true when the name was its own.
class TimberTab
{
public:
    explicit TimberTab(TimberFrameModel &frame) : m_frame(frame) { }
    virtual ~TimberTab() = default;

    virtual void declareControls() = 0;
    virtual void onStart() { }
    virtual bool onTextChanged(const QString &name)
    {
        Q_UNUSED(name);
        return false;
    }
    virtual bool onIndexChanged(const QString &name)
    {
        Q_UNUSED(name);
        return false;
    }
    virtual bool onPress(const QString &name, const QString &file)
    {
        Q_UNUSED(name);
        Q_UNUSED(file);
        return false;
    }
    virtual bool onEnter(const QString &name)
    {
        Q_UNUSED(name);
        return false;
    }
    virtual bool onExit(const QString &name)
    {
        Q_UNUSED(name);
        return false;
    }

protected:
    TimberFrameModel &m_frame;
};
