#pragma once

#include "input/CalcError.h"
#include "sheet/SentSheet.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <unordered_map>

struct AppState;
class ClipboardPort;

// The state of one named control of a frame, as the handlers see it.
struct Control
{
    enum class Kind { Label, Edit, Combo, List, Radio, Button, Shape, Page, Other };

    Kind kind = Kind::Other;
    QString text; // caption of a label/button/page, text of an edit or editable combo
    int index = -1; // selection of a drop-down list or radio group
    QStringList items; // list, combo and radio items
    bool enabled = true;
    bool visible = true;
    bool readOnly = false;
    bool tabStop = true;
    QString color; // "clWindow", "clSilver", "clYellow", "clMenu", "clGray", ... or empty;
                   // for a label the colour of its text ("clRed", "clGray"), empty for the normal one
    QString caption; // how messages name the field: the caption a person sees beside it
    bool formula = false; // an edit or editable list whose text is worked out as a formula
    bool words = false; // an edit that holds a name, not a number
};

// What one action of a person (or the batch tool) produced.
struct ActionResult
{
    QString message; // text of the message box shown, empty for none
    QString error; // the error display's text, empty for none
    bool sent = false; // a stock reached the clipboard
    QList<SheetLine> sheet; // the lines sent
    QByteArray stock; // the bytes sent
    SentSheet sentSheet; // the sheet with its check, style and scale, when sent
};

// A frame without widgets: its controls by designer name, the handlers a
// person's actions fire, and what they produce. The Qt frame binds widgets
// of the same objectName to it; the batch tool drives it directly.
class FormModel
{
public:
    FormModel(AppState &app, ClipboardPort &clipboard);
    virtual ~FormModel();
    FormModel(const FormModel &) = delete;
    FormModel &operator=(const FormModel &) = delete;

    // The frame's first resize: loads the output settings and so on.
    ActionResult start();

    // A person's actions. Each fires the handlers its real counterpart fires;
    // a CalcError stops the handler and lands in ActionResult::error.
    ActionResult setText(const QString &name, const QString &text);
    ActionResult setIndex(const QString &name, int index);
    ActionResult press(const QString &name, const QString &file = QString());
    ActionResult changeTab(const QString &pageName); // storeOutputSettings, then the sheet's enter event
    ActionResult enter(const QString &name); // focus arrives
    ActionResult exit(const QString &name); // focus leaves

    QStringList names() const { return m_order; }
    bool has(const QString &name) const { return m_controls.find(name) != m_controls.end(); }
    // Throws std::out_of_range for an unknown name.
    const Control &control(const QString &name) const;
    QString activePage() const { return m_activePage; }
    // The control that should have the focus after the last action, or empty.
    QString focus() const { return m_focus; }
    // Names whose state changed since the last call.
    QSet<QString> takeChanged();

    // Whether closing the frame would lose something: an input differs from
    // what it showed once the frame had started (or was last saved).
    bool inputChanged() const;
    // The inputs named now hold what is saved (a file, or a project's row).
    void markSaved(const QStringList &names);
    // A result as it was shown when saved (a label or a read-only field),
    // put back without running a handler; a "*NG" shows in red again.
    void showSaved(const QString &name, const QString &text);
    // The button that runs the active page's check, empty where there is
    // none or it cannot be pressed now.
    QString calculateButton() const;
    // The page step pages after the active one, wrapping round; empty
    // without pages.
    QString pageAfter(int step) const;

    // The last sheet a check sent (kept in AppState until that check sends
    // again). The current sheet is the one of the active tab's check, or,
    // where that check has sent none, the latest of this frame's checks.
    const SentSheet *lastSheet(const QString &check) const;
    const SentSheet *currentSheet() const;
    // The check whose sheets the page's button sends, or empty.
    virtual QString checkOfPage(const QString &pageName) const
    {
        Q_UNUSED(pageName);
        return QString();
    }

    AppState &app() { return m_app; }
    ClipboardPort &clipboard() { return m_clipboard; }

protected:
    // Declares a control; declaration order is the order of names().
    Control &add(const QString &name, Control::Kind kind, const QString &text = QString(),
        const QStringList &items = QStringList(), int index = -1);
    // Mutable access; marks the control changed.
    Control &c(const QString &name);
    QString text(const QString &name) const { return control(name).text; }
    int index(const QString &name) const { return control(name).index; }
    void setTextOf(const QString &name, const QString &text);
    void setIndexOf(const QString &name, int index);
    void setFocus(const QString &name) { m_focus = name; }
    // The field's text read strictly as a number; a CalcError names the field
    // by its caption.
    double number(const QString &name) const;
    // The same, an empty field counting as 0.
    double numberOrZero(const QString &name) const;
    int integer(const QString &name) const;
    QString caption(const QString &name) const;

    // The results of one calculate button. When the button stops on an error
    // or a message, they are emptied; when an input changes after a
    // calculation, they turn grey until the next one.
    void declareResults(const QString &button, const QStringList &inputs, const QStringList &results);
    // After a calculation: a "*NG" in red, the rest in the normal colour.
    void showVerdictColours(const QString &button);
    // Inputs of this button changed without a person typing (a file, a copy).
    void markStale(const QString &button);
    void setActivePage(const QString &pageName) { m_activePage = pageName; }

    // The check buttons by page name, for calculateButton().
    virtual QString calculateButtonOf(const QString &pageName) const
    {
        Q_UNUSED(pageName);
        return QString();
    }

    // Handlers; the default does nothing.
    virtual void onStart() { }
    virtual void onTextChanged(const QString &name) { Q_UNUSED(name); }
    virtual void onIndexChanged(const QString &name) { Q_UNUSED(name); }
    virtual void onPress(const QString &name, const QString &file)
    {
        Q_UNUSED(name);
        Q_UNUSED(file);
    }
    virtual void onPageChange(const QString &pageName) { Q_UNUSED(pageName); }
    virtual void onEnter(const QString &name) { Q_UNUSED(name); }
    virtual void onExit(const QString &name) { Q_UNUSED(name); }
    // After a calculate button sent its sheet and its verdicts were coloured.
    virtual void onResultsShown(const QString &button) { Q_UNUSED(button); }

    // For handlers: what the person sees.
    void showMessage(const QString &text);
    // Records a sheet that was sent in the current result and keeps it as
    // its check's last sheet.
    void recordSent(SentSheet sheet, const QByteArray &stock);

private:
    ActionResult run(const std::function<void()> &handler);
    void inputChanged(const QString &name);

    struct ResultGroup
    {
        QStringList inputs;
        QStringList results;
    };
    QHash<QString, ResultGroup> m_results; // by calculate button

    AppState &m_app;
    ClipboardPort &m_clipboard;
    // Handlers look controls up by name dozens of times a press; a short
    // name hashes faster this way than with QHash's keyed hash.
    struct NameHash
    {
        size_t operator()(const QString &name) const noexcept;
    };
    struct Entry
    {
        Control control;
        bool changed = false; // since the last takeChanged()
    };
    std::unordered_map<QString, Entry, NameHash> m_controls;
    QStringList m_order;
    QString m_activePage;
    QString m_focus;
    ActionResult *m_current = nullptr;
    // The inputs as they stood after the start: text and index by name.
    QHash<QString, QPair<QString, int>> m_saved;
    bool m_started = false;
};
