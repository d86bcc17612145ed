/*
 * Holds a frame's controls by name and runs its handlers as actions. Entry points such as setText,
 * press and changeTab each wrap a handler in run, which gives the handler a fresh ActionResult
 * through m_current. showMessage and recordSent write into that result, and run turns a CalcError
 * into its error. Handlers change controls through c, which also records the name in m_changed
 * until takeChanged collects it. Sent sheets are stored in the AppState by their check, so
 * lastSheet finds them there.
 */
#include "app/FormModel.h"

#include "app/Settings.h"

#include <stdexcept>

FormModel::FormModel(AppState &app, ClipboardPort &clipboard) : m_app(app), m_clipboard(clipboard) { }

FormModel::~FormModel() = default;

// A read-only lookup: unlike c, it does not mark the control changed. An unknown name throws
// out_of_range.
const Control &FormModel::control(const QString &name) const
{
    auto it = m_controls.constFind(name);
    if (it == m_controls.constEnd())
        throw std::out_of_range("unknown control: " + name.toStdString());
    return *it;
}

Control &FormModel::c(const QString &name)
{
    auto it = m_controls.find(name);
    if (it == m_controls.end())
        throw std::out_of_range("unknown control: " + name.toStdString());
    m_changed.insert(name);
    return *it;
}

Control &FormModel::add(
    const QString &name, Control::Kind kind, const QString &text, const QStringList &items, int index)
{
    // Each name may be declared only once, and m_order keeps the order of declaration.
    if (m_controls.contains(name))
        throw std::logic_error("control declared twice: " + name.toStdString());
    Control ctl;
    ctl.kind = kind;
    ctl.text = text;
    ctl.items = items;
    ctl.index = index;
    m_order.append(name);
    m_changed.insert(name);
    return *m_controls.insert(name, ctl);
}

void FormModel::setTextOf(const QString &name, const QString &text)
{
    Control &ctl = c(name);
    ctl.text = text;
}

void FormModel::setIndexOf(const QString &name, int index)
{
    Control &ctl = c(name);
    // Any index outside the items becomes -1, meaning nothing is selected. Combo and List also
    // take the item as their text: with items {"a","b"}, index 1 gives "b", while index 5 gives -1
    // and empty text. Radio keeps its text.
    ctl.index = (index >= 0 && index < ctl.items.size()) ? index : -1;
    if (ctl.kind == Control::Kind::Combo || ctl.kind == Control::Kind::List)
        ctl.text = ctl.index >= 0 ? ctl.items.at(ctl.index) : QString();
}

QSet<QString> FormModel::takeChanged()
{
    QSet<QString> out;
    // Returns the changed names and leaves the set empty for the next round.
    out.swap(m_changed);
    return out;
}

void FormModel::showMessage(const QString &text)
{
    if (m_current)
        m_current->message = text;
}

void FormModel::recordSent(SentSheet sheet, const QByteArray &stock)
{
    // serial counts every send by any model, so a later send has the higher serial. A sheet
    // without a check is attached to the result but not stored.
    static quint64 serial = 0;
    sheet.serial = ++serial;
    if (!sheet.sentAt.isValid())
        sheet.sentAt = QDateTime::currentDateTime();
    if (!sheet.check.isEmpty())
        m_app.LastSheets.insert(sheet.check, sheet);
    if (!m_current)
        return;
    m_current->sent = true;
    m_current->sheet = sheet.lines;
    m_current->stock = stock;
    m_current->sentSheet = sheet;
}

const SentSheet *FormModel::lastSheet(const QString &check) const
{
    auto it = m_app.LastSheets.constFind(check);
    return it == m_app.LastSheets.constEnd() ? nullptr : &*it;
}

const SentSheet *FormModel::currentSheet() const
{
    // Prefers the active page's own sheet; otherwise it takes the highest-serial sheet of any
    // page.
    if (const SentSheet *own = lastSheet(checkOfPage(m_activePage)))
        return own;
    const SentSheet *latest = nullptr;
    for (const QString &name : m_order) {
        if (m_controls.value(name).kind != Control::Kind::Page)
            continue;
        const SentSheet *s = lastSheet(checkOfPage(name));
        if (s && (!latest || s->serial > latest->serial))
            latest = s;
    }
    return latest;
}

ActionResult FormModel::run(const std::function<void()> &handler)
{
    ActionResult result;
    // Saves and restores the outer result, so an action started inside a handler does not replace
    // the result of the action that started it. Only CalcError is turned into the result's error.
    ActionResult *outer = m_current;
    m_current = &result;
    m_focus.clear();
    try {
        handler();
    } catch (const CalcError &e) {
        result.error = e.message();
    }
    m_current = outer;
    return result;
}

ActionResult FormModel::start()
{
    return run([this] { onStart(); });
}

ActionResult FormModel::setText(const QString &name, const QString &text)
{
    return run([&] {
        Control &ctl = c(name);
        // Setting the text a control already has runs no handler.
        if (ctl.text == text)
            return;
        ctl.text = text;
        onTextChanged(name);
    });
}

ActionResult FormModel::setIndex(const QString &name, int index)
{
    return run([&] {
        const int before = control(name).index;
        setIndexOf(name, index);
        // Compares after setIndexOf has normalised the index, so an out-of-range index on an
        // unselected control runs no handler.
        if (control(name).index != before)
            onIndexChanged(name);
    });
}

ActionResult FormModel::press(const QString &name, const QString &file)
{
    control(name); // unknown names fail before any handler runs
    return run([&] { onPress(name, file); });
}

ActionResult FormModel::changeTab(const QString &pageName)
{
    control(pageName);
    return run([&] {
        // Switching to the active page does nothing; otherwise onPageChange runs before onEnter of
        // the new page.
        if (pageName == m_activePage)
            return;
        m_activePage = pageName;
        onPageChange(pageName);
        onEnter(pageName);
    });
}

ActionResult FormModel::enter(const QString &name)
{
    control(name);
    return run([&] { onEnter(name); });
}

ActionResult FormModel::exit(const QString &name)
{
    control(name);
    return run([&] { onExit(name); });
}
