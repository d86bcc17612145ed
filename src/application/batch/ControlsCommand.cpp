#include "batch/Sk1Check.h"

#include "cases/FrameFactory.h"
#include "form/JsonText.h"
#include "form/Settings.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"

using namespace Qt::StringLiterals;

namespace {

using Kind = Control::Kind;

// What a case may do with the control, or empty for one it cannot touch.
QString kindOf(const Control &c)
{
    switch (c.kind) {
    case Kind::Edit:
        return c.formula ? u"formula"_s : c.words ? u"text"_s : u"number"_s;
    case Kind::Combo:
        return c.formula ? u"formula"_s : u"text"_s;
    case Kind::List:
    case Kind::Radio:
        return u"list"_s;
    case Kind::Button:
        return u"button"_s;
    case Kind::Page:
        return u"tab"_s;
    default:
        return QString();
    }
}

QString kindShown(const QString &kind)
{
    static const QHash<QString, QString> shown{{u"number"_s, u"数値"_s}, {u"formula"_s, u"計算式"_s},
        {u"text"_s, u"文字"_s}, {u"list"_s, u"選択"_s}, {u"button"_s, u"ボタン"_s}, {u"tab"_s, u"タブ"_s}};
    return shown.value(kind);
}

// A label's text as a caption: without the ":" or "=" that leads to the field.
QString asCaption(QString text)
{
    text = text.trimmed();
    while (!text.isEmpty() && QStringView(u":：=").contains(text.back()))
        text.chop(1);
    return text.trimmed();
}

struct Entry
{
    QString name;
    QString caption;
    QString kind;
    QStringList items;
    bool byIndex = false; // the start value is an item index
    QString startText;
    int startIndex = -1;
    bool enabled = true;
    bool readOnly = false;
    bool visible = true;
};

// The controls in the frame's order, as the binding tables declared them
// and the frame's start left them. A field without a caption of its own is
// named by the label declared just before it, the one beside it on screen.
QList<Entry> listControls(FormModel &model)
{
    QList<Entry> entries;
    QString lastLabel;
    for (const QString &name : model.names()) {
        const Control &c = model.control(name);
        if (c.kind == Kind::Label) {
            lastLabel = asCaption(c.text);
            continue;
        }
        const QString kind = kindOf(c);
        if (kind.isEmpty())
            continue;
        Entry e;
        e.name = name;
        e.kind = kind;
        const bool captioned = c.kind == Kind::Button || c.kind == Kind::Page || c.kind == Kind::Radio;
        e.caption = !c.caption.isEmpty() ? c.caption : captioned ? asCaption(c.text) : lastLabel;
        if (c.kind != Kind::Button && c.kind != Kind::Page)
            e.items = c.items;
        e.byIndex = c.kind == Kind::List || c.kind == Kind::Radio;
        e.startText = c.text;
        e.startIndex = c.index;
        e.enabled = c.enabled;
        e.readOnly = c.readOnly;
        e.visible = c.visible;
        entries.append(e);
    }
    return entries;
}

QByteArray asJson(const QString &frame, const QList<Entry> &entries)
{
    Json list = Json::array();
    for (const Entry &e : entries) {
        Json c = Json::object();
        JsonText::append(c, u"name"_s, JsonText::fromText(e.name));
        JsonText::append(c, u"caption"_s, JsonText::fromText(e.caption));
        JsonText::append(c, u"kind"_s, JsonText::fromText(e.kind));
        if (!e.items.isEmpty()) {
            Json items = Json::array();
            for (int i = 0; i < e.items.size(); ++i) {
                Json item = Json::object();
                JsonText::append(item, u"index"_s, i);
                JsonText::append(item, u"text"_s, JsonText::fromText(e.items.at(i)));
                items.push_back(std::move(item));
            }
            JsonText::append(c, u"items"_s, std::move(items));
        }
        if (e.kind != u"button" && e.kind != u"tab")
            JsonText::append(c, u"start"_s, e.byIndex ? Json(e.startIndex) : JsonText::fromText(e.startText));
        if (!e.enabled)
            JsonText::append(c, u"enabled"_s, false);
        if (e.readOnly)
            JsonText::append(c, u"readOnly"_s, true);
        if (!e.visible)
            JsonText::append(c, u"visible"_s, false);
        list.push_back(std::move(c));
    }
    Json doc = Json::object();
    JsonText::append(doc, u"frame"_s, JsonText::fromText(frame));
    JsonText::append(doc, u"controls"_s, std::move(list));
    QByteArray out;
    JsonText::write(out, doc);
    return out;
}

// Columns on a terminal: East Asian wide characters take two, half-width kana one.
int columns(const QString &text)
{
    int n = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        const bool wide = (u >= 0x1100 && u < 0xFF61) || (u >= 0xFFE0 && u <= 0xFFE6);
        n += wide ? 2 : 1;
    }
    return n;
}

QString padded(const QString &text, int width)
{
    return text + QString(qMax(0, width - columns(text)), u' ');
}

QString asTable(const QList<Entry> &entries)
{
    const QStringList head{u"名前"_s, u"種類"_s, u"見出し"_s, u"初期値"_s, u"項目"_s};
    QList<QStringList> rows;
    for (const Entry &e : entries) {
        QString start;
        if (e.byIndex)
            start = QString::number(e.startIndex);
        else if (e.kind != u"button" && e.kind != u"tab")
            start = u'"' + e.startText + u'"';
        QStringList notes;
        if (!e.enabled)
            notes << u"無効"_s;
        if (e.readOnly)
            notes << u"表示のみ"_s;
        if (!e.visible)
            notes << u"非表示"_s;
        if (!notes.isEmpty())
            start += (start.isEmpty() ? QString() : u" "_s) + u'(' + notes.join(u'・') + u')';
        QStringList items;
        for (int i = 0; i < e.items.size(); ++i)
            items << QString::number(i) + u' ' + e.items.at(i);
        rows.append({e.name, kindShown(e.kind), e.caption, start, items.join(u", "_s)});
    }
    QList<int> width(head.size(), 0);
    for (int i = 0; i < head.size(); ++i)
        width[i] = columns(head.at(i));
    for (const QStringList &row : rows)
        for (int i = 0; i < row.size(); ++i)
            width[i] = qMax(width[i], columns(row.at(i)));
    QString out;
    auto line = [&](const QStringList &cells) {
        QString l;
        for (int i = 0; i < cells.size(); ++i)
            l += i + 1 < cells.size() ? padded(cells.at(i), width[i]) + u"  "_s : cells.at(i);
        while (l.endsWith(u' '))
            l.chop(1);
        out += l + u'\n';
    };
    line(head);
    for (const QStringList &row : rows)
        line(row);
    return out;
}

} // namespace

// sk1check controls opening|timber [--text]
int Sk1CheckControls(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString frame;
    bool text = false;
    for (const QString &a : args) {
        if (a == u"--text" && !text) {
            text = true;
        } else if (frame.isEmpty() && !a.startsWith(u"--")) {
            frame = a;
        } else {
            err << u"sk1check controls: 引数「%1」は使えません。\n"_s.arg(a);
            return 2;
        }
    }
    AppState app;
    InitialTextStyles(app.textStyles);
    MemoryClipboard clipboard;
    std::unique_ptr<FormModel> model = frame.isEmpty() ? nullptr : createFrameModel(frame, app, clipboard);
    if (!model) {
        err << (frame.isEmpty() ? u"sk1check controls: フレーム（opening か timber）を指定してください。\n"_s
                                : u"sk1check controls: フレーム「%1」はありません（opening か timber です）。\n"_s.arg(
                                      frame));
        return 2;
    }
    // The start values are those a case begins with.
    model->start();
    const QList<Entry> entries = listControls(*model);
    if (text)
        out << asTable(entries);
    else
        out << QString::fromUtf8(asJson(frame, entries)) << u'\n';
    return 0;
}
