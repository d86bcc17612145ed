#pragma once

#include "form/FormModel.h"

#include <QString>
#include <QStringList>

// What the joint tab needs of the frame model that holds it: its controls
// by name and the result sheet the frame's checks share. The tab sees no
// more of the frame than this, so the frame may include the tab.
class JointFrame
{
public:
    virtual ~JointFrame() = default;

    // As FormModel's members of these names.
    virtual Control &add(
        const QString &name, Control::Kind kind, const QString &text, const QStringList &items, int index)
        = 0;
    virtual const Control &control(const QString &name) const = 0;
    virtual Control &c(const QString &name) = 0;
    virtual void setTextOf(const QString &name, const QString &text) = 0;
    virtual void setIndexOf(const QString &name, int index) = 0;
    virtual void setFocus(const QString &name) = 0;

    // Where the sheet starts: the reference point and the line spacing of the
    // output settings, read strictly (CalcError).
    struct Geometry
    {
        double x = 0, y = 0, lineSpacing = 0;
    };
    virtual Geometry outputGeometry() const = 0;
    // The frame's text styles from the output settings (CalcError).
    virtual void applyTextStyles() = 0;
    virtual void beginSheet() = 0;
    virtual void addSheetLine(const QString &text, double x, double y) = 0;
    virtual void sendStock() = 0;
    virtual void endSheet() = 0;
};

// A frame model whose own (public) members these are.
template <class Model> class JointFrameOf final : public JointFrame
{
public:
    explicit JointFrameOf(Model &model) : m_model(model) { }

    Control &add(const QString &name, Control::Kind kind, const QString &text, const QStringList &items,
        int index) override
    {
        return m_model.add(name, kind, text, items, index);
    }
    const Control &control(const QString &name) const override { return m_model.control(name); }
    Control &c(const QString &name) override { return m_model.c(name); }
    void setTextOf(const QString &name, const QString &text) override { m_model.setTextOf(name, text); }
    void setIndexOf(const QString &name, int index) override { m_model.setIndexOf(name, index); }
    void setFocus(const QString &name) override { m_model.setFocus(name); }

    Geometry outputGeometry() const override
    {
        const auto g = m_model.outputGeometry();
        return {g.a, g.b, g.c};
    }
    void applyTextStyles() override { m_model.ApplyTextStyles(); }
    void beginSheet() override { m_model.beginSheet(); }
    void addSheetLine(const QString &text, double x, double y) override { m_model.addSheetLine(text, x, y); }
    void sendStock() override { m_model.sendStock(); }
    void endSheet() override { m_model.endSheet(); }

private:
    Model &m_model;
};
