/*
 * Runs a scripted case against one frame model and reports what the frame shows afterwards as
 * JSON. The case text is parsed by OrderedJson, and readSteps turns its steps into actions. A
 * model is then built by the factory and started, checked against the actions' names and kinds,
 * and driven one action at a time, with checkReachable run before each. Every problem with the
 * case is thrown as a CaseFault and caught in run, which then returns an outcome holding only the
 * message. Press results go to "results", other noteworthy results to "notices", and the final
 * state of every control follows them.
 */
#include "app/CaseRunner.h"

#include "app/Settings.h"
#include "stock/ClipboardPort.h"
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
    // Set changes a control's value, Press presses a button, and Tab switches to a page.
    enum class Kind { Set, Press, Tab };
    Kind kind = Kind::Set;
    int step = 0; // 1-based number of the step in the case
    QString name;
    // For Set only: the string or number from the case, matched later against the control's kind.
    OrderedJson value;
    // For Press only: the "file" member resolved against the case's folder, or empty when the step
    // has none.
    QString file;
};

// A case that cannot run; the message names what is wrong.
struct CaseFault
{
    QString message;
};

// Every malformed case or impossible step ends here, and run catches it, so no action after the
// failing one takes place.
[[noreturn]] void fault(const QString &message)
{
    throw CaseFault{message};
}

QString stepText(int step)
{
    // Steps are counted from 1, so the first element of "steps" is step 1 in every message.
    return u"手順 %1"_s.arg(step);
}

// Gives the kind in words for messages; Other and any unlisted value fall through to the generic
// name.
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

// Edit and Combo take text in a Set step, List and Radio take a 0-based item index, and any other
// kind cannot be set.
bool takesText(Control::Kind kind)
{
    return kind == Control::Kind::Edit || kind == Control::Kind::Combo;
}

bool takesIndex(Control::Kind kind)
{
    return kind == Control::Kind::List || kind == Control::Kind::Radio;
}

// Rejects any member not in allowed, so a misspelt key is reported instead of being ignored.
void checkMembers(const OrderedJson &object, const QStringList &allowed, const QString &where)
{
    for (const QString &key : object.keys()) {
        if (!allowed.contains(key))
            fault(u"%1：不明な項目「%2」があります。"_s.arg(where, key));
    }
}

// The shape of the case, before any frame exists.
QList<Action> readSteps(const OrderedJson &steps, const QString &baseDir)
{
    QList<Action> actions;
    for (int i = 0; i < steps.size(); ++i) {
        const int number = i + 1;
        const QString where = stepText(number);
        const OrderedJson &step = steps.at(i);
        if (!step.isObject())
            fault(u"%1：手順はオブジェクト（{…}）で書いてください。"_s.arg(where));

        // Exactly one verb must be present, so a step with both "set" and "press", or with
        // neither, is rejected.
        QStringList verbs;
        for (const QString &verb : {u"set"_s, u"press"_s, u"tab"_s}) {
            if (step.find(verb))
                verbs.append(verb);
        }
        if (verbs.size() != 1)
            fault(u"%1：\"set\"、\"press\"、\"tab\" のどれか一つを書いてください。"_s.arg(where));
        const QString verb = verbs.first();
        const OrderedJson &arg = *step.find(verb);
        // Only press steps may carry "file"; any step may carry "comment", which is otherwise
        // ignored.
        checkMembers(step,
            verb == u"press" ? QStringList{verb, u"file"_s, u"comment"_s} : QStringList{verb, u"comment"_s},
            where);

        if (verb == u"set") {
            if (!arg.isObject() || arg.size() == 0)
                fault(u"%1：\"set\" には {\"コントロール名\": 値, …} を書いてください。"_s.arg(where));
            // Makes one action per member, in the order written, so {"A": 1, "B": "x"} sets A
            // before B, both under the same step number.
            for (int k = 0; k < arg.size(); ++k) {
                const OrderedJson &v = arg.at(k);
                if (!v.isString() && !v.isNumber())
                    fault(u"%1：「%2」の値は文字列か数値で書いてください（%3 が書かれています）。"_s.arg(
                        where, arg.keys().at(k), OrderedJson::typeName(v.type())));
                actions.append({Action::Kind::Set, number, arg.keys().at(k), v, QString()});
            }
            continue;
        }

        if (!arg.isString() || arg.toString().isEmpty())
            fault(u"%1：\"%2\" にはコントロール名を文字列で書いてください。"_s.arg(where, verb));
        Action action{
            verb == u"press" ? Action::Kind::Press : Action::Kind::Tab, number, arg.toString(), {}, {}};
        if (const OrderedJson *file = step.find(u"file"_s)) {
            if (!file->isString() || file->toString().isEmpty())
                fault(u"%1：\"file\" にはファイルのパスを文字列で書いてください。"_s.arg(where));
            // A relative path is taken from baseDir: "data/x.sk1" with base "/cases" becomes
            // "/cases/data/x.sk1".
            action.file = QDir::cleanPath(QDir(baseDir).absoluteFilePath(file->toString()));
        }
        actions.append(action);
    }
    return actions;
}

// What does not change while the case runs: names and kinds.
void checkAgainstFrame(const QList<Action> &actions, const FormModel &model)
{
    // Runs once, after the frame has started and before any action, so a wrong name or kind fails
    // the case before anything is changed.
    for (const Action &a : actions) {
        const QString where = stepText(a.step);
        if (!model.has(a.name))
            fault(u"%1：このフレームにコントロール「%2」はありません。"_s.arg(where, a.name));
        const Control::Kind kind = model.control(a.name).kind;
        switch (a.kind) {
        case Action::Kind::Set:
            if (takesText(kind)) {
                if (!a.value.isString())
                    fault(u"%1：「%2」は%3なので、値は文字列で書いてください。"_s.arg(
                        where, a.name, kindName(kind)));
            } else if (takesIndex(kind)) {
                // A string becomes 0.5 here, which fails the integer test and gets the same
                // message as a fraction such as 1.5. The 1e9 bound keeps the later int conversion
                // in range.
                const double v = a.value.isNumber() ? a.value.toDouble() : 0.5;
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
    // Checked just before its action, against the state the earlier actions left, not the state at
    // the start.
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
        const double v = a.value.toDouble();
        // Example: a list with 3 items accepts 0, 1 and 2, while 3 or -1 fails with a message
        // giving the range 0 to 2.
        if (v < 0 || v >= ctl.items.size())
            fault(u"%1：「%2」の項目番号 %3 は範囲外です（0 から %4 まで）。"_s.arg(
                where, a.name, QString::number(qint64(v)), QString::number(ctl.items.size() - 1)));
    }
}

OrderedJson textOrNull(const QString &text)
{
    // Empty text is written as JSON null, so a report shows null rather than "" when there is no
    // message.
    return text.isEmpty() ? OrderedJson() : OrderedJson::string(text);
}

// message, error, sheet and stock of one action.
void addResultFields(OrderedJson &entry, const ActionResult &r)
{
    entry.insert(u"message"_s, textOrNull(r.message));
    entry.insert(u"error"_s, textOrNull(r.error));
    // sheet and stock are null when nothing was sent; otherwise they hold the sheet lines with
    // their x and y, and the stock bytes as Base64.
    if (!r.sent) {
        entry.insert(u"sheet"_s, OrderedJson());
        entry.insert(u"stock"_s, OrderedJson());
        return;
    }
    OrderedJson sheet = OrderedJson::array();
    for (const SheetLine &line : r.sheet) {
        OrderedJson l = OrderedJson::object();
        l.insert(u"text"_s, OrderedJson::string(line.text));
        l.insert(u"x"_s, OrderedJson::number(line.x));
        l.insert(u"y"_s, OrderedJson::number(line.y));
        sheet.append(l);
    }
    entry.insert(u"sheet"_s, sheet);
    entry.insert(u"stock"_s, OrderedJson::string(QString::fromLatin1(r.stock.toBase64())));
}

bool noteworthy(const ActionResult &r)
{
    // Decides whether a non-press result is reported at all; press results are reported in every
    // case.
    return !r.message.isEmpty() || !r.error.isEmpty() || r.sent;
}

} // namespace

// The factory builds a model from a frame name or returns null; frameNames only serve to list the
// choices when a name is unknown.
CaseRunner::CaseRunner(FrameModelFactory factory, QStringList frameNames)
    : m_factory(std::move(factory)), m_frameNames(std::move(frameNames))
{
}

CaseOutcome CaseRunner::runFile(const QString &path) const
{
    // shown is used only in messages, with the platform's separators.
    const QString shown = QDir::toNativeSeparators(path);
    CaseOutcome out;
    QFile file(path);
    // A directory and an unopenable file both give the same open error.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        out.error = u"ケースファイル「%1」を開けません。"_s.arg(shown);
        return out;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        out.error = u"ケースファイル「%1」を読み込めません。"_s.arg(shown);
        return out;
    }
    // The case file's folder is the base for relative "file" paths, and the path is prefixed only
    // to errors.
    out = run(bytes, QFileInfo(path).absolutePath());
    if (!out.ok)
        out.error = u"ケースファイル「%1」：%2"_s.arg(shown, out.error);
    return out;
}

CaseOutcome CaseRunner::run(const QByteArray &caseJson, const QString &baseDir) const
{
    OrderedJson value;
    QString error;
    // A JSON syntax error is returned as the parser's message, with line and column, and with no
    // step prefix.
    if (!OrderedJson::parse(caseJson, &value, &error)) {
        CaseOutcome out;
        out.error = error;
        return out;
    }
    return run(value, baseDir);
}

CaseOutcome CaseRunner::run(const OrderedJson &caseValue, const QString &baseDir) const
{
    CaseOutcome out;
    try {
        if (!caseValue.isObject())
            fault(u"ケースは {\"frame\": …, \"steps\": […]} の形のオブジェクトで書いてください。"_s);
        checkMembers(caseValue, {u"frame"_s, u"steps"_s, u"comment"_s}, u"ケース"_s);
        const OrderedJson *frame = caseValue.find(u"frame"_s);
        if (!frame || !frame->isString())
            fault(u"\"frame\" にフレーム名を文字列で書いてください。"_s);
        const OrderedJson *steps = caseValue.find(u"steps"_s);
        if (!steps || !steps->isArray())
            fault(u"\"steps\" に手順の配列を書いてください。"_s);
        const QList<Action> actions = readSteps(*steps, baseDir);

        // The frame as the main window starts it, with no settings file read.
        AppState app;
        InitialTextStyles(app.Mymoziretu);
        // The clipboard lives in memory and belongs to this run only.
        MemoryClipboard clipboard;
        std::unique_ptr<FormModel> model = m_factory(frame->toString(), app, clipboard);
        // An unknown frame name fails with the known names listed, quoted and separated, when any
        // were given.
        if (!model) {
            QString known;
            for (const QString &name : m_frameNames)
                known += (known.isEmpty() ? QString() : u"、"_s) + u'"' + name + u'"';
            fault(known.isEmpty()
                    ? u"フレーム「%1」はありません。"_s.arg(frame->toString())
                    : u"フレーム「%1」はありません（%2 のどれかです）。"_s.arg(frame->toString(), known));
        }

        OrderedJson results = OrderedJson::array();
        OrderedJson notices = OrderedJson::array();
        // Keeps only the last sent stock and sheet of the whole run, the start included.
        auto record = [&](const ActionResult &r) {
            if (r.sent) {
                out.stockSent = true;
                out.lastStock = r.stock;
                out.lastSheet = r.sentSheet;
            }
        };
        // Skips quiet results; the notice for the start has null step and name.
        auto notice = [&](const ActionResult &r, const OrderedJson &step, const OrderedJson &name) {
            if (!noteworthy(r))
                return;
            OrderedJson entry = OrderedJson::object();
            entry.insert(u"step"_s, step);
            entry.insert(u"name"_s, name);
            addResultFields(entry, r);
            notices.append(entry);
        };

        // start runs before checkAgainstFrame, so names are checked against the controls the model
        // has once its start handler has run.
        const ActionResult started = model->start();
        record(started);
        notice(started, OrderedJson(), OrderedJson());
        checkAgainstFrame(actions, *model);

        // Actions run in case order. A CaseFault from checkReachable stops the run and drops every
        // result gathered so far.
        for (const Action &a : actions) {
            checkReachable(a, *model);
            ActionResult r;
            switch (a.kind) {
            case Action::Kind::Set:
                // checkAgainstFrame matched the value's type to the control's kind, so strings go
                // to text controls and numbers to list or radio controls.
                r = a.value.isString() ? model->setText(a.name, a.value.toString())
                                       : model->setIndex(a.name, int(a.value.toDouble()));
                break;
            case Action::Kind::Press:
                r = model->press(a.name, a.file);
                break;
            case Action::Kind::Tab:
                r = model->changeTab(a.name);
                break;
            }
            record(r);
            // Every press gets an entry in results even when it says nothing; other actions appear
            // only when noteworthy.
            if (a.kind == Action::Kind::Press) {
                OrderedJson entry = OrderedJson::object();
                addResultFields(entry, r);
                results.append(entry);
            } else {
                notice(r, OrderedJson::number(a.step), OrderedJson::string(a.name));
            }
        }

        OrderedJson controls = OrderedJson::object();
        OrderedJson colors = OrderedJson::object();
        OrderedJson disabled = OrderedJson::array();
        OrderedJson hidden = OrderedJson::array();
        // Controls are reported in the model's names() order, list and radio controls by index and
        // the rest by text.
        for (const QString &name : model->names()) {
            const Control &ctl = model->control(name);
            controls.insert(
                name, takesIndex(ctl.kind) ? OrderedJson::number(ctl.index) : OrderedJson::string(ctl.text));
            if (!ctl.color.isEmpty())
                colors.insert(name, OrderedJson::string(ctl.color));
            if (!ctl.enabled)
                disabled.append(OrderedJson::string(name));
            if (!ctl.visible)
                hidden.append(OrderedJson::string(name));
        }

        OrderedJson doc = OrderedJson::object();
        doc.insert(u"results"_s, results);
        doc.insert(u"notices"_s, notices);
        doc.insert(u"page"_s, textOrNull(model->activePage()));
        doc.insert(u"controls"_s, controls);
        doc.insert(u"disabled"_s, disabled);
        doc.insert(u"hidden"_s, hidden);
        doc.insert(u"colors"_s, colors);
        out.json = doc.toJson();
        out.ok = true;
    } catch (const CaseFault &f) {
        // Resetting the outcome drops stockSent and the last sheet from earlier actions, so a
        // failed run reports only its error.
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
