#pragma once

#include "form/FormModel.h"

#include <QString>

// The timber frame as its tabs and their bindings see it: the controls by
// name, the output settings and the result-line buffer both checks share.
// TimberFrameModel is the one implementation; the tabs know only this, so
// the frame can own them.
class TimberForm : public FormModel
{
public:
    using FormModel::FormModel;

    // Output geometry of a run: where the sheet starts and its line
    // spacing, read strictly (CalcError).
    struct Geometry
    {
        double x = 0, y = 0, lineSpacing = 0;
    };
    virtual Geometry outputGeometry() const = 0;
    // Styles 0..11 of the shared table from the character width and gap
    // (integers, strict).
    virtual void applyTextStyles() = 0;
    // The result-line buffer: begin, lines, the stock, then empty again.
    virtual void beginSheet() = 0;
    virtual void addSheetLine(const QString &text, double x, double y) = 0;
    virtual void sendStock() = 0;
    virtual void endSheet() = 0;

    using FormModel::add;
    using FormModel::c;
    using FormModel::caption;
    using FormModel::declareResults;
    using FormModel::index;
    using FormModel::integer;
    using FormModel::markSaved;
    using FormModel::markStale;
    using FormModel::number;
    using FormModel::numberOrZero;
    using FormModel::setFocus;
    using FormModel::setIndexOf;
    using FormModel::setTextOf;
    using FormModel::showMessage;
    using FormModel::showVerdictColours;
    using FormModel::text;
};

// One tab of the timber frame: declares its controls and handles the
// actions on them. A handler returns true when the name was its own.
class TimberTab
{
public:
    explicit TimberTab(TimberForm &frame) : m_frame(frame) { }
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
    TimberForm &m_frame;
};
