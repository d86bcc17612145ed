#include "form/widgets/FormBinder.h"

#include "form/widgets/DialogPort.h"
#include "form/widgets/HandlerGuard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <stdexcept>

namespace {

// The handful of named colours the frames use.
QColor namedColor(const QString &name)
{
    if (name == u"clSilver")
        return QColor(0xC0, 0xC0, 0xC0);
    if (name == u"clYellow")
        return QColor(0xFF, 0xFF, 0x00);
    if (name == u"clGray")
        return QColor(0x80, 0x80, 0x80);
    if (name == u"clMenu" || name == u"clBtnFace")
        return QColor(0xF0, 0xF0, 0xF0);
    if (name == u"clWindow")
        return QColor(0xFF, 0xFF, 0xFF);
    if (name == u"clBlue")
        return QColor(0x00, 0x00, 0xFF);
    if (name == u"clRed")
        return QColor(0xFF, 0x00, 0x00);
    return QColor();
}

QList<QRadioButton *> radioButtons(QWidget *group)
{
    return group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
}

class PushGuard
{
public:
    explicit PushGuard(int &counter) : m_counter(counter) { ++m_counter; }
    ~PushGuard() { --m_counter; }

private:
    int &m_counter;
};

} // namespace

FormBinder::FormBinder(FormModel &model, QWidget *root, QObject *parent)
    : QObject(parent), m_model(model), m_root(root)
{
}

void FormBinder::bind()
{
    const QStringList names = m_model.names();
    for (const QString &name : names) {
        QWidget *w = m_root->objectName() == name ? m_root : m_root->findChild<QWidget *>(name);
        if (!w)
            continue;
        m_widgets.insert(name, w);
    }
    // The page control is not a model control but carries the page changes.
    if (QTabWidget *pages = pageControl()) {
        connect(pages, &QTabWidget::currentChanged, this, [this, pages](int i) {
            if (m_pushing)
                return;
            QWidget *page = pages->widget(i);
            if (page && m_model.has(page->objectName()))
                Guarded(m_root, [&] { apply(m_model.changeTab(page->objectName())); });
        });
    }
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it)
        connectWidget(it.key(), it.value());
    m_model.takeChanged();
    // Message boxes of a widget's own (the calculating box) name it as the frame's messages do.
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        const QString &caption = m_model.control(it.key()).caption;
        if (!caption.isEmpty() && it.value()->accessibleName().isEmpty())
            it.value()->setAccessibleName(caption);
    }
    PushGuard guard(m_pushing);
    for (const QString &name : names)
        if (m_widgets.contains(name))
            push(name);
    if (QTabWidget *pages = pageControl()) {
        if (QWidget *page = m_widgets.value(m_model.activePage()))
            pages->setCurrentWidget(page);
    }
}

void FormBinder::setFileQuery(const QString &button, std::function<QString()> query)
{
    m_fileQueries.insert(button, std::move(query));
}

void FormBinder::setChoiceQuery(const QString &list, std::function<bool(int)> query)
{
    m_choiceQueries.insert(list, std::move(query));
}

void FormBinder::connectWidget(const QString &name, QWidget *w)
{
    const Control::Kind kind = m_model.control(name).kind;
    if (kind == Control::Kind::Radio) {
        const QList<QRadioButton *> buttons = radioButtons(w);
        for (int i = 0; i < buttons.size(); ++i) {
            connect(buttons[i], &QRadioButton::toggled, this, [this, name, i](bool on) {
                if (on && !m_pushing)
                    Guarded(m_root, [&] { apply(m_model.setIndex(name, i)); });
            });
        }
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        connect(edit, &QLineEdit::textChanged, this, [this, name](const QString &text) {
            if (!m_pushing)
                Guarded(m_root, [&] { apply(m_model.setText(name, text)); });
        });
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->isEditable()) {
            connect(combo, &QComboBox::editTextChanged, this, [this, name](const QString &text) {
                if (!m_pushing)
                    Guarded(m_root, [&] { apply(m_model.setText(name, text)); });
            });
        } else {
            connect(combo, &QComboBox::currentIndexChanged, this, [this, name](int i) {
                if (m_pushing)
                    return;
                Guarded(m_root, [&] {
                    if (auto query = m_choiceQueries.value(name); query && !query(i)) {
                        PushGuard guard(m_pushing);
                        push(name);
                        return;
                    }
                    apply(m_model.setIndex(name, i));
                });
            });
        }
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        connect(button, &QAbstractButton::clicked, this, [this, name] {
            Guarded(m_root, [&] {
                QString file;
                if (auto query = m_fileQueries.value(name)) {
                    file = query();
                    if (file.isEmpty())
                        return;
                }
                apply(m_model.press(name, file));
            });
        });
    }
    if (kind != Control::Kind::Page && kind != Control::Kind::Label && kind != Control::Kind::Shape)
        w->installEventFilter(this);
}

bool FormBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_pushing && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Only moves between controls count; a message box or another
        // window taking the focus for a while is no enter or exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const QString name = watched->objectName();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_model.has(name)) {
            Guarded(m_root, [&] {
                if (event->type() == QEvent::FocusIn)
                    apply(m_model.enter(name));
                else
                    apply(m_model.exit(name));
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void FormBinder::apply(const ActionResult &result)
{
    sync();
    if (!m_model.focus().isEmpty()) {
        if (QWidget *w = m_widgets.value(m_model.focus()))
            w->setFocus(Qt::OtherFocusReason);
    }
    // Before any message box, so the window shows what was sent meanwhile.
    emit applied(result);
    if (!result.message.isEmpty())
        dialogs().inform(m_root, result.message);
    if (!result.error.isEmpty())
        dialogs().error(m_root, result.error);
}

void FormBinder::sync()
{
    PushGuard guard(m_pushing);
    const QSet<QString> changed = m_model.takeChanged();
    for (const QString &name : changed)
        if (m_widgets.contains(name))
            push(name);
    if (QTabWidget *pages = pageControl()) {
        QWidget *page = m_widgets.value(m_model.activePage());
        if (page && pages->currentWidget() != page)
            pages->setCurrentWidget(page);
    }
}

void FormBinder::push(const QString &name)
{
    QWidget *w = m_widgets.value(name);
    if (!w)
        return;
    const Control &ctl = m_model.control(name);
    w->setEnabled(ctl.enabled);
    // A page's visibility belongs to its page control.
    if (ctl.kind != Control::Kind::Page)
        w->setHidden(!ctl.visible);

    const QColor color = namedColor(ctl.color);
    if (ctl.kind == Control::Kind::Radio) {
        const QList<QRadioButton *> buttons = radioButtons(w);
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setChecked(i == ctl.index);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text() != ctl.text)
            label->setText(ctl.text);
        // A label's colour is that of its text: a verdict in red, a stale result in grey.
        if (color.isValid()) {
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, color);
            label->setPalette(pal);
        } else if (label->testAttribute(Qt::WA_SetPalette)) {
            label->setPalette(QPalette()); // back to the colours of its group
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        if (edit->text() != ctl.text)
            edit->setText(ctl.text);
        if (edit->isReadOnly() != ctl.readOnly) {
            // QLineEdit::setReadOnly switches the input method back on; number
            // fields keep theirs off.
            edit->setReadOnly(ctl.readOnly);
            if (edit->inputMethodHints() & (Qt::ImhFormattedNumbersOnly | Qt::ImhDigitsOnly))
                edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        edit->setFocusPolicy(ctl.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, color.isValid() ? color : QColor(Qt::white));
        edit->setPalette(pal);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        if (combo->isEditable()) {
            if (combo->currentText() != ctl.text)
                combo->setEditText(ctl.text);
        } else {
            QStringList current;
            for (int i = 0; i < combo->count(); ++i)
                current << combo->itemText(i);
            if (!ctl.items.isEmpty() && current != ctl.items) {
                combo->clear();
                combo->addItems(ctl.items);
            }
            if (combo->currentIndex() != ctl.index)
                combo->setCurrentIndex(ctl.index);
        }
        combo->setFocusPolicy(ctl.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        if (!ctl.text.isEmpty() && button->text() != ctl.text)
            button->setText(ctl.text);
        button->setFocusPolicy(ctl.tabStop ? Qt::StrongFocus : Qt::NoFocus);
    } else if (ctl.kind == Control::Kind::Shape) {
        if (color.isValid()) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, color);
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
    } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
        if (!ctl.text.isEmpty() && box->title() != ctl.text)
            box->setTitle(ctl.text);
    }
}

QTabWidget *FormBinder::pageControl() const
{
    // The tab widget the model's pages sit in: a page's parent is the tab
    // widget's stack, whose parent is the tab widget.
    QWidget *page = m_widgets.value(m_model.activePage());
    for (QWidget *w = page ? page->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            return tabs;
    return nullptr;
}
