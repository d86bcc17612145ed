#include "cases/CaseRunner.h"

#include "form/JsonText.h"
#include "form/Settings.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// One action: a "set" step becomes one action per control.
struct Action
{
    enum class Kind { Set, Press, Tab };
    Kind kind = Kind::Set;
    int step = 0; // 1-based number of the step in the case
    QString name;
    Json value;
    QString file;
};

// A case that cannot run; the message names what is wrong.
struct CaseFault
{
    QString message;
};

[[noreturn]] void fault(const QString &message)
{
    throw CaseFault{message};
}

QString stepText(int step)
{
    return u"手順 %1"_s.arg(step);
}

QString kindName(Control::Kind kind)
{
    switch (kind) {
    case Control::Kind::Label:
        return u"ラベル"_s;
    case Control::Kind::Edit:
        return u"入力欄"_s;
    case Control::Kind::Combo:
        return u"コンボボックス"_s;
    case Control::Kind::List:
        return u"選択リスト"_s;
    case Control::Kind::Radio:
        return u"ラジオグループ"_s;
    case Control::Kind::Button:
        return u"ボタン"_s;
    case Control::Kind::Shape:
        return u"図形"_s;
    case Control::Kind::Page:
        return u"タブ"_s;
    case Control::Kind::Other:
        break;
    }
    return u"その他のコントロール"_s;
}

bool takesText(Control::Kind kind)
{
    return kind == Control::Kind::Edit || kind == Control::Kind::Combo;
}

bool takesIndex(Control::Kind kind)
{
    return kind == Control::Kind::List || kind == Control::Kind::Radio;
}

void checkMembers(const Json &object, const QStringList &allowed, const QString &where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (!allowed.contains(key))
            fault(u"%1：不明な項目「%2」があります。"_s.arg(where, key));
    }
}

// The member of that name, or nullptr.
const Json *member(const Json &object, const char *name)
{
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The shape of the case, before any frame exists.
QList<Action> readSteps(const Json &steps, const QString &baseDir)
{
    QList<Action> actions;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int number = int(i) + 1;
        const QString where = stepText(number);
        const Json &step = steps[i];
        if (!step.is_object())
            fault(u"%1：手順はオブジェクト（{…}）で書いてください。"_s.arg(where));

        QStringList verbs;
        for (const char *verb : {"set", "press", "tab"}) {
            if (member(step, verb))
                verbs.append(QString::fromLatin1(verb));
        }
        if (verbs.size() != 1)
            fault(u"%1：\"set\"、\"press\"、\"tab\" のどれか一つを書いてください。"_s.arg(where));
        const QString verb = verbs.first();
        const Json &arg = *member(step, verb.toLatin1().constData());
        checkMembers(step,
            verb == u"press" ? QStringList{verb, u"file"_s, u"comment"_s} : QStringList{verb, u"comment"_s},
            where);

        if (verb == u"set") {
            if (!arg.is_object() || arg.empty())
                fault(u"%1：\"set\" には {\"コントロール名\": 値, …} を書いてください。"_s.arg(where));
            for (auto it = arg.begin(); it != arg.end(); ++it) {
                const Json &v = it.value();
                const QString name = QString::fromStdString(it.key());
                if (!v.is_string() && !v.is_number())
                    fault(u"%1：「%2」の値は文字列か数値で書いてください（%3 が書かれています）。"_s.arg(
                        where, name, JsonText::typeName(v)));
                actions.append({Action::Kind::Set, number, name, v, QString()});
            }
            continue;
        }

        const QString argText = JsonText::toText(arg);
        if (!arg.is_string() || argText.isEmpty())
            fault(u"%1：\"%2\" にはコントロール名を文字列で書いてください。"_s.arg(where, verb));
        Action action{verb == u"press" ? Action::Kind::Press : Action::Kind::Tab, number, argText, {}, {}};
        if (const Json *file = member(step, "file")) {
            const QString path = JsonText::toText(*file);
            if (!file->is_string() || path.isEmpty())
                fault(u"%1：\"file\" にはファイルのパスを文字列で書いてください。"_s.arg(where));
            action.file = QDir::cleanPath(QDir(baseDir).absoluteFilePath(path));
        }
        actions.append(action);
    }
    return actions;
}

// What does not change while the case runs: names and kinds.
void checkAgainstFrame(const QList<Action> &actions, const FormModel &model)
{
    for (const Action &a : actions) {
        const QString where = stepText(a.step);
        if (!model.has(a.name))
            fault(u"%1：このフレームにコントロール「%2」はありません。"_s.arg(where, a.name));
        const Control::Kind kind = model.control(a.name).kind;
        switch (a.kind) {
        case Action::Kind::Set:
            if (takesText(kind)) {
                if (!a.value.is_string())
                    fault(u"%1：「%2」は%3なので、値は文字列で書いてください。"_s.arg(
                        where, a.name, kindName(kind)));
            } else if (takesIndex(kind)) {
                const double v = a.value.is_number() ? a.value.get<double>() : 0.5;
                if (v != std::trunc(v) || std::fabs(v) > 1e9)
                    fault(u"%1：「%2」は%3なので、値は項目番号（0 から始まる整数）で書いてください。"_s.arg(
                        where, a.name, kindName(kind)));
            } else {
                fault(u"%1：「%2」は%3で、値を設定できません。"_s.arg(where, a.name, kindName(kind)));
            }
            break;
        case Action::Kind::Press:
            if (kind != Control::Kind::Button)
                fault(u"%1：「%2」は%3で、押せません。"_s.arg(where, a.name, kindName(kind)));
            break;
        case Action::Kind::Tab:
            if (kind != Control::Kind::Page)
                fault(u"%1：「%2」は%3で、タブではありません。"_s.arg(where, a.name, kindName(kind)));
            break;
        }
    }
}

// What a person could not do in the frame's state at that moment.
void checkReachable(const Action &a, const FormModel &model)
{
    const QString where = stepText(a.step);
    const Control &ctl = model.control(a.name);
    if (!ctl.visible)
        fault(u"%1：「%2」は表示されていないため操作できません。"_s.arg(where, a.name));
    if (!ctl.enabled)
        fault(u"%1：「%2」は使用不可のため操作できません。"_s.arg(where, a.name));
    if (a.kind != Action::Kind::Set)
        return;
    if (takesText(ctl.kind) && ctl.readOnly)
        fault(u"%1：「%2」は読み取り専用のため入力できません。"_s.arg(where, a.name));
    if (takesIndex(ctl.kind)) {
        const double v = a.value.get<double>();
        if (v < 0 || v >= ctl.items.size())
            fault(u"%1：「%2」の項目番号 %3 は範囲外です（0 から %4 まで）。"_s.arg(
                where, a.name, QString::number(qint64(v)), QString::number(ctl.items.size() - 1)));
    }
}

Json textOrNull(const QString &text)
{
    return text.isEmpty() ? Json() : JsonText::fromText(text);
}

// message, error, sheet and stock of one action.
void addResultFields(Json &entry, const ActionResult &r)
{
    JsonText::append(entry, u"message"_s, textOrNull(r.message));
    JsonText::append(entry, u"error"_s, textOrNull(r.error));
    if (!r.sent) {
        JsonText::append(entry, u"sheet"_s, Json());
        JsonText::append(entry, u"stock"_s, Json());
        return;
    }
    Json sheet = Json::array();
    for (const SheetLine &line : r.sheet) {
        Json l = Json::object();
        JsonText::append(l, u"text"_s, JsonText::fromText(line.text));
        JsonText::append(l, u"x"_s, line.x);
        JsonText::append(l, u"y"_s, line.y);
        sheet.push_back(std::move(l));
    }
    JsonText::append(entry, u"sheet"_s, std::move(sheet));
    const QByteArray stock = r.stock.toBase64();
    JsonText::append(entry, u"stock"_s, Json(std::string(stock.constData(), std::size_t(stock.size()))));
}

bool noteworthy(const ActionResult &r)
{
    return !r.message.isEmpty() || !r.error.isEmpty() || r.sent;
}

// How the output document is laid out: indented for a person, or on one
// line for JSON Lines.
struct DocLayout
{
    bool oneLine = false;
    const char *member(bool first) const
    {
        if (oneLine)
            return first ? "" : ",";
        return first ? "\n  " : ",\n  ";
    }
    const char *colon() const { return oneLine ? ":" : ": "; }
    const char *entry(bool first) const
    {
        if (oneLine)
            return first ? "" : ",";
        return first ? "\n    " : ",\n    ";
    }
    const char *end() const { return oneLine ? "" : "\n"; }
    void write(QByteArray &out, const Json &value, int indent) const
    {
        if (oneLine)
            JsonText::writeLine(out, value);
        else
            JsonText::write(out, value, indent);
    }
};

// One member of the output's top-level object whose value is an array of
// objects, written entry by entry as the case runs, so that no result is
// held twice.
class ArrayMember
{
public:
    ArrayMember(QByteArray &out, const DocLayout &layout, const char *name, bool first)
        : m_out(out), m_layout(layout)
    {
        m_out += m_layout.member(first);
        JsonText::writeString(m_out, name);
        m_out += m_layout.colon();
        m_out += '[';
    }
    // The document, after the separator of one more entry.
    QByteArray &next()
    {
        m_out += m_layout.entry(m_count++ == 0);
        return m_out;
    }
    void add(const Json &entry) { m_layout.write(next(), entry, 2); }
    void close()
    {
        if (m_count && !m_layout.oneLine)
            m_out += "\n  ";
        m_out += ']';
    }

private:
    QByteArray &m_out;
    const DocLayout &m_layout;
    int m_count = 0;
};

// The one-line document is written straight from the results and the
// frame: building a Json tree of them first took half of a case's time.
void writeTextOrNull(QByteArray &out, const QString &text)
{
    if (text.isEmpty())
        out += "null";
    else
        JsonText::writeString(out, text.toUtf8());
}

// addResultFields on one line.
void writeResultFields(QByteArray &out, const ActionResult &r)
{
    out += "\"message\":";
    writeTextOrNull(out, r.message);
    out += ",\"error\":";
    writeTextOrNull(out, r.error);
    if (!r.sent) {
        out += ",\"sheet\":null,\"stock\":null";
        return;
    }
    out += ",\"sheet\":[";
    bool first = true;
    for (const SheetLine &line : r.sheet) {
        out += first ? "{\"text\":" : ",{\"text\":";
        first = false;
        JsonText::writeString(out, line.text.toUtf8());
        out += ",\"x\":";
        JsonText::writeNumber(out, line.x);
        out += ",\"y\":";
        JsonText::writeNumber(out, line.y);
        out += '}';
    }
    out += "],\"stock\":\"";
    out += r.stock.toBase64();
    out += '"';
}

// "page", "controls", "disabled", "hidden" and "colors" on one line.
void writeFrameState(QByteArray &out, const FormModel &model)
{
    out += ",\"page\":";
    writeTextOrNull(out, model.activePage());
    out += ",\"controls\":{";
    QByteArray disabled;
    QByteArray hidden;
    QByteArray colors;
    auto list = [](QByteArray &to, const QByteArray &name) {
        if (!to.isEmpty())
            to += ',';
        JsonText::writeString(to, name);
    };
    bool first = true;
    for (const QString &name : model.names()) {
        const Control &ctl = model.control(name);
        const QByteArray key = name.toUtf8();
        if (!first)
            out += ',';
        first = false;
        JsonText::writeString(out, key);
        out += ':';
        if (takesIndex(ctl.kind))
            JsonText::writeNumber(out, ctl.index);
        else
            JsonText::writeString(out, ctl.text.toUtf8());
        if (!ctl.color.isEmpty()) {
            list(colors, key);
            colors += ':';
            JsonText::writeString(colors, ctl.color.toUtf8());
        }
        if (!ctl.enabled)
            list(disabled, key);
        if (!ctl.visible)
            list(hidden, key);
    }
    out += "},\"disabled\":[";
    out += disabled;
    out += "],\"hidden\":[";
    out += hidden;
    out += "],\"colors\":{";
    out += colors;
    out += '}';
}

void addMember(QByteArray &out, const DocLayout &layout, const char *name, const Json &value)
{
    out += layout.member(false);
    JsonText::writeString(out, name);
    out += layout.colon();
    layout.write(out, value, 1);
}

} // namespace

CaseRunner::CaseRunner(FrameModelFactory factory, QStringList frameNames)
    : m_factory(std::move(factory)), m_frameNames(std::move(frameNames))
{
}

CaseOutcome CaseRunner::runFile(const QString &path) const
{
    const QString shown = QDir::toNativeSeparators(path);
    CaseOutcome out;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        out.error = u"ケースファイル「%1」を開けません。"_s.arg(shown);
        return out;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.error = u"ケースファイル「%1」を読み込めません。"_s.arg(shown);
        return out;
    }
    out = run(bytes, QFileInfo(path).absolutePath());
    if (!out.ok)
        out.error = u"ケースファイル「%1」：%2"_s.arg(shown, out.error);
    return out;
}

CaseOutcome CaseRunner::run(const QByteArray &caseJson, const QString &baseDir) const
{
    CaseOutcome out;
    Json caseValue;
    QString error;
    if (!JsonText::parse(caseJson, &caseValue, &error)) {
        out.error = error;
        return out;
    }
    try {
        if (!caseValue.is_object())
            fault(u"ケースは {\"frame\": …, \"steps\": […]} の形のオブジェクトで書いてください。"_s);
        checkMembers(caseValue, {u"frame"_s, u"steps"_s, u"comment"_s}, u"ケース"_s);
        const Json *frameValue = member(caseValue, "frame");
        if (!frameValue || !frameValue->is_string())
            fault(u"\"frame\" にフレーム名を文字列で書いてください。"_s);
        const QString frame = JsonText::toText(*frameValue);
        const Json *steps = member(caseValue, "steps");
        if (!steps || !steps->is_array())
            fault(u"\"steps\" に手順の配列を書いてください。"_s);
        const QList<Action> actions = readSteps(*steps, baseDir);
        // The case's text is no longer needed; its actions hold what they use.
        caseValue = Json();

        // The frame as the main window starts it, with no settings file read.
        AppState app;
        InitialTextStyles(app.textStyles);
        MemoryClipboard clipboard;
        std::unique_ptr<FormModel> model = m_factory(frame, app, clipboard);
        if (!model) {
            QString known;
            for (const QString &name : m_frameNames)
                known += (known.isEmpty() ? QString() : u"、"_s) + u'"' + name + u'"';
            fault(known.isEmpty() ? u"フレーム「%1」はありません。"_s.arg(frame)
                                  : u"フレーム「%1」はありません（%2 のどれかです）。"_s.arg(frame, known));
        }

        // The results go straight into the output; the notices, which follow
        // them there, wait aside.
        const DocLayout layout{m_layout == CaseRunner::Layout::OneLine};
        QByteArray &doc = out.json;
        QByteArray noticeText;
        doc = "{";
        ArrayMember results(doc, layout, "results", true);
        ArrayMember notices(noticeText, layout, "notices", false);
        auto record = [&](const ActionResult &r) {
            if (r.sent) {
                out.stockSent = true;
                out.lastStock = r.stock;
                out.lastSheet = r.sentSheet;
            }
        };
        // a is null for the frame's start.
        auto notice = [&](const ActionResult &r, const Action *a) {
            if (!noteworthy(r))
                return;
            if (layout.oneLine) {
                QByteArray &line = notices.next();
                line += "{\"step\":";
                line += a ? QByteArray::number(a->step) : QByteArray("null");
                line += ",\"name\":";
                writeTextOrNull(line, a ? a->name : QString());
                line += ',';
                writeResultFields(line, r);
                line += '}';
                return;
            }
            Json entry = Json::object();
            JsonText::append(entry, u"step"_s, a ? Json(a->step) : Json());
            JsonText::append(entry, u"name"_s, a ? JsonText::fromText(a->name) : Json());
            addResultFields(entry, r);
            notices.add(entry);
        };

        const ActionResult started = model->start();
        record(started);
        notice(started, nullptr);
        checkAgainstFrame(actions, *model);

        for (const Action &a : actions) {
            checkReachable(a, *model);
            ActionResult r;
            switch (a.kind) {
            case Action::Kind::Set:
                r = a.value.is_string() ? model->setText(a.name, JsonText::toText(a.value))
                                        : model->setIndex(a.name, int(a.value.get<double>()));
                break;
            case Action::Kind::Press:
                r = model->press(a.name, a.file);
                break;
            case Action::Kind::Tab:
                r = model->changeTab(a.name);
                break;
            }
            record(r);
            if (a.kind == Action::Kind::Press) {
                if (layout.oneLine) {
                    QByteArray &line = results.next();
                    line += '{';
                    writeResultFields(line, r);
                    line += '}';
                } else {
                    Json entry = Json::object();
                    addResultFields(entry, r);
                    results.add(entry);
                }
                // A file the case names was to be written or read.
                if (!a.file.isEmpty() && !r.error.isEmpty())
                    out.fileFailures.append(u"%1：%2"_s.arg(stepText(a.step), r.error));
            } else {
                notice(r, &a);
            }
        }
        results.close();
        notices.close();
        doc += noticeText;
        noticeText = QByteArray();
        if (layout.oneLine) {
            writeFrameState(doc, *model);
            doc += '}';
            out.ok = true;
            return out;
        }

        Json controls = Json::object();
        Json colors = Json::object();
        Json disabled = Json::array();
        Json hidden = Json::array();
        for (const QString &name : model->names()) {
            const Control &ctl = model->control(name);
            JsonText::append(
                controls, name, takesIndex(ctl.kind) ? Json(ctl.index) : JsonText::fromText(ctl.text));
            if (!ctl.color.isEmpty())
                JsonText::append(colors, name, JsonText::fromText(ctl.color));
            if (!ctl.enabled)
                disabled.push_back(JsonText::fromText(name));
            if (!ctl.visible)
                hidden.push_back(JsonText::fromText(name));
        }

        addMember(doc, layout, "page", textOrNull(model->activePage()));
        addMember(doc, layout, "controls", controls);
        addMember(doc, layout, "disabled", disabled);
        addMember(doc, layout, "hidden", hidden);
        addMember(doc, layout, "colors", colors);
        doc += layout.end();
        doc += '}';
        out.ok = true;
    } catch (const CaseFault &f) {
        out = CaseOutcome();
        out.error = f.message;
    } catch (const CalcError &e) {
        // Handlers' errors are caught by the frame; one here is a fault of the frame.
        out = CaseOutcome();
        out.error = u"フレームの内部エラー：%1"_s.arg(e.message());
    } catch (const std::exception &e) {
        out = CaseOutcome();
        out.error = u"フレームの内部エラー：%1"_s.arg(QString::fromLocal8Bit(e.what()));
    }
    return out;
}
