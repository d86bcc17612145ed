#include "form/FormModel.h"

#include "form/Settings.h"
#include "input/Number.h"

#include <cstring>
#include <stdexcept>

FormModel::FormModel(AppState &app, ClipboardPort &clipboard) : m_app(app), m_clipboard(clipboard) { }

FormModel::~FormModel() = default;

size_t FormModel::NameHash::operator()(const QString &name) const noexcept
{
    // Designer names differ in their first or last few letters ("SaEdit1",
    // "SaEdit10", "Label11"): the length and four UTF-16 code units from
    // each end, mixed, tell them apart without a loop over the name.
    const qsizetype n = name.size();
    const qsizetype k = n < 4 ? n : 4;
    quint64 head = 0;
    quint64 tail = 0;
    std::memcpy(&head, name.constData(), size_t(k) * 2);
    std::memcpy(&tail, name.constData() + (n - k), size_t(k) * 2);
    quint64 h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ quint64(n);
    h ^= h >> 29;
    return size_t(h);
}

const Control &FormModel::control(const QString &name) const
{
    auto it = m_controls.find(name);
    if (it == m_controls.end())
        throw std::out_of_range("unknown control: " + name.toStdString());
    return it->second.control;
}

Control &FormModel::c(const QString &name)
{
    auto it = m_controls.find(name);
    if (it == m_controls.end())
        throw std::out_of_range("unknown control: " + name.toStdString());
    it->second.changed = true;
    return it->second.control;
}

Control &FormModel::add(
    const QString &name, Control::Kind kind, const QString &text, const QStringList &items, int index)
{
    if (has(name))
        throw std::logic_error("control declared twice: " + name.toStdString());
    Control ctl;
    ctl.kind = kind;
    ctl.text = text;
    ctl.items = items;
    ctl.index = index;
    m_order.append(name);
    return m_controls.emplace(name, Entry{std::move(ctl), true}).first->second.control;
}

void FormModel::setTextOf(const QString &name, const QString &text)
{
    Control &ctl = c(name);
    ctl.text = text;
}

void FormModel::showSaved(const QString &name, const QString &text)
{
    if (!has(name))
        return;
    const Control &now = control(name);
    if (now.kind != Control::Kind::Label && !(now.kind == Control::Kind::Edit && now.readOnly))
        return;
    Control &ctl = c(name);
    ctl.text = text;
    if (ctl.kind == Control::Kind::Label && text.contains(u"NG"))
        ctl.color = QStringLiteral("clRed");
}

void FormModel::setIndexOf(const QString &name, int index)
{
    Control &ctl = c(name);
    ctl.index = (index >= 0 && index < ctl.items.size()) ? index : -1;
    if (ctl.kind == Control::Kind::Combo || ctl.kind == Control::Kind::List)
        ctl.text = ctl.index >= 0 ? ctl.items.at(ctl.index) : QString();
}

QSet<QString> FormModel::takeChanged()
{
    QSet<QString> out;
    for (auto &[name, entry] : m_controls) {
        if (entry.changed)
            out.insert(name);
        entry.changed = false;
    }
    return out;
}

void FormModel::showMessage(const QString &text)
{
    if (m_current)
        m_current->message = text;
}

void FormModel::recordSent(SentSheet sheet, const QByteArray &stock)
{
    static quint64 serial = 0;
    sheet.serial = ++serial;
    if (!sheet.sentAt.isValid())
        sheet.sentAt = QDateTime::currentDateTimeUtc(); // the local zone is looked up when shown
    if (!sheet.check.isEmpty())
        m_app.lastSheets.insert(sheet.check, sheet);
    if (!m_current)
        return;
    m_current->sent = true;
    m_current->sheet = sheet.lines;
    m_current->stock = stock;
    m_current->sentSheet = sheet;
}

const SentSheet *FormModel::lastSheet(const QString &check) const
{
    auto it = m_app.lastSheets.constFind(check);
    return it == m_app.lastSheets.constEnd() ? nullptr : &*it;
}

const SentSheet *FormModel::currentSheet() const
{
    if (const SentSheet *own = lastSheet(checkOfPage(m_activePage)))
        return own;
    const SentSheet *latest = nullptr;
    for (const QString &name : m_order) {
        if (control(name).kind != Control::Kind::Page)
            continue;
        const SentSheet *s = lastSheet(checkOfPage(name));
        if (s && (!latest || s->serial > latest->serial))
            latest = s;
    }
    return latest;
}

QString FormModel::caption(const QString &name) const
{
    const Control &ctl = control(name);
    return ctl.caption.isEmpty() ? name : ctl.caption;
}

double FormModel::number(const QString &name) const
{
    // One look-up; the caption is needed only for a message.
    const Control &ctl = control(name);
    try {
        return Number::toDouble(ctl.text);
    } catch (const CalcError &e) {
        throw e.inField(caption(name));
    }
}

double FormModel::numberOrZero(const QString &name) const
{
    return text(name).isEmpty() ? 0.0 : number(name);
}

int FormModel::integer(const QString &name) const
{
    const Control &ctl = control(name);
    try {
        return Number::toInt(ctl.text);
    } catch (const CalcError &e) {
        throw e.inField(caption(name));
    }
}

void FormModel::declareResults(const QString &button, const QStringList &inputs, const QStringList &results)
{
    m_results.insert(button, ResultGroup{inputs, results});
}

void FormModel::showVerdictColours(const QString &button)
{
    const auto it = m_results.constFind(button);
    if (it == m_results.constEnd())
        return;
    for (const QString &name : it->results) {
        const auto found = m_controls.find(name);
        if (found == m_controls.end())
            throw std::out_of_range("unknown control: " + name.toStdString());
        Control &ctl = found->second.control;
        if (ctl.kind == Control::Kind::Label) {
            found->second.changed = true;
            ctl.color = ctl.text.contains(u"*NG") ? QStringLiteral("clRed") : QString();
        }
    }
}

void FormModel::markStale(const QString &button)
{
    const auto it = m_results.constFind(button);
    if (it == m_results.constEnd())
        return;
    for (const QString &name : it->results) {
        const Control &ctl = control(name);
        if (ctl.kind == Control::Kind::Label && !ctl.text.trimmed().isEmpty() && ctl.color != u"clGray")
            c(name).color = QStringLiteral("clGray");
    }
}

void FormModel::inputChanged(const QString &name)
{
    for (auto it = m_results.cbegin(); it != m_results.cend(); ++it) {
        if (it->inputs.contains(name))
            markStale(it.key());
    }
}

ActionResult FormModel::run(const std::function<void()> &handler)
{
    ActionResult result;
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
    ActionResult result = run([this] { onStart(); });
    if (!m_started) {
        m_started = true;
        markSaved(m_order);
    }
    return result;
}

namespace {

bool holdsInput(const Control &ctl)
{
    using K = Control::Kind;
    return ctl.kind == K::Edit || ctl.kind == K::Combo || ctl.kind == K::List || ctl.kind == K::Radio;
}

} // namespace

void FormModel::markSaved(const QStringList &names)
{
    for (const QString &name : names) {
        const Control &ctl = control(name);
        if (holdsInput(ctl))
            m_saved.insert(name, {ctl.text, ctl.index});
    }
}

bool FormModel::inputChanged() const
{
    for (const auto &[name, entry] : m_controls) {
        const Control &ctl = entry.control;
        // A read-only field shows a result, which the inputs give again.
        if (!holdsInput(ctl) || ctl.readOnly)
            continue;
        const auto saved = m_saved.constFind(name);
        if (saved != m_saved.constEnd() && (saved->first != ctl.text || saved->second != ctl.index))
            return true;
    }
    return false;
}

QString FormModel::calculateButton() const
{
    const QString name = calculateButtonOf(m_activePage);
    if (name.isEmpty() || !has(name))
        return QString();
    const Control &button = control(name);
    return button.enabled && button.visible ? name : QString();
}

QString FormModel::pageAfter(int step) const
{
    QStringList pages;
    for (const QString &name : m_order) {
        const Control &ctl = control(name);
        if (ctl.kind == Control::Kind::Page && ctl.enabled)
            pages.append(name);
    }
    if (pages.isEmpty())
        return QString();
    const int n = int(pages.size());
    const int at = qMax(0, int(pages.indexOf(m_activePage)));
    return pages.at(((at + step) % n + n) % n);
}

ActionResult FormModel::setText(const QString &name, const QString &text)
{
    return run([&] {
        Control &ctl = c(name);
        if (ctl.text == text)
            return;
        ctl.text = text;
        inputChanged(name);
        onTextChanged(name);
    });
}

ActionResult FormModel::setIndex(const QString &name, int index)
{
    return run([&] {
        const int before = control(name).index;
        setIndexOf(name, index);
        if (control(name).index != before) {
            inputChanged(name);
            onIndexChanged(name);
        }
    });
}

ActionResult FormModel::press(const QString &name, const QString &file)
{
    control(name); // unknown names fail before any handler runs
    ActionResult result = run([&] { onPress(name, file); });
    // A calculation that stopped leaves no verdict beside inputs it did not come from.
    const auto group = m_results.constFind(name);
    if (group != m_results.constEnd() && result.sent) {
        showVerdictColours(name);
        onResultsShown(name);
    } else if (group != m_results.constEnd() && (!result.error.isEmpty() || !result.message.isEmpty())) {
        for (const QString &label : group->results) {
            Control &ctl = c(label);
            ctl.text.clear();
            if (ctl.kind == Control::Kind::Label)
                ctl.color.clear();
        }
    }
    return result;
}

ActionResult FormModel::changeTab(const QString &pageName)
{
    control(pageName);
    return run([&] {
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
