#pragma once

#include "form/FormModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QTabWidget;
class QWidget;

// Binds the widgets of a frame to its form model by objectName. A person's
// edits, choices, clicks, page changes and focus moves become model
// actions; after each action the changed controls, the focus, the message
// and the error are shown. Frames hold no computation of their own.
//
// Widget kinds: QLabel (caption), QLineEdit (text, readOnly, colour),
// QComboBox (editable: text + items; drop-down list: index), a QGroupBox
// whose QRadioButton children form a radio group (index), QAbstractButton
// (press), the QTabWidget whose pages are named like the model's
// pages (changeTab), QFrame used as a shape (brush colour).
class FormBinder : public QObject
{
    Q_OBJECT
public:
    FormBinder(FormModel &model, QWidget *root, QObject *parent = nullptr);

    // Connects every widget whose objectName names a model control and
    // shows the model's whole state. Call once the widgets exist.
    void bind();
    // A button that asks for a file first: the query returns the path, or
    // empty to cancel (then nothing is pressed).
    void setFileQuery(const QString &button, std::function<QString()> query);
    // A list whose choice a person confirms first: the query gets the chosen
    // index and returns false to keep the model's choice (the list shows it again).
    void setChoiceQuery(const QString &list, std::function<bool(int)> query);
    // Shows a model action's outcome and every control changed since.
    void apply(const ActionResult &result);
    // Shows the controls changed since the last sync.
    void sync();

    QWidget *widget(const QString &name) const { return m_widgets.value(name); }

signals:
    // After every action, once its controls are shown.
    void applied(const ActionResult &result);

private:
    void push(const QString &name);
    QTabWidget *pageControl() const;
    void connectWidget(const QString &name, QWidget *w);
    bool eventFilter(QObject *watched, QEvent *event) override;

    FormModel &m_model;
    QWidget *m_root;
    QHash<QString, QPointer<QWidget>> m_widgets;
    QHash<QString, std::function<QString()>> m_fileQueries;
    QHash<QString, std::function<bool(int)>> m_choiceQueries;
    int m_pushing = 0;
};
