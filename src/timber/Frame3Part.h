#pragma once

#include <QString>

class Frame3Model;

// One tab of the timber frame: declares its controls and handles the
// actions on them. A handler returns true when the name was its own.
class Frame3Part
{
public:
    explicit Frame3Part(Frame3Model &frame) : m_frame(frame) { }
    virtual ~Frame3Part() = default;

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
    Frame3Model &m_frame;
};
