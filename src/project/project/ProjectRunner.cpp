#include "project/ProjectRunner.h"

#include "cases/CaseRunner.h"
#include "form/FormModel.h"
#include "input/Formula.h"
#include "opening/OpeningBindings.h"
#include "opening/OpeningFrameModel.h"
#include "cases/FrameFactory.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "timber/TimberOutputBindings.h"
#include "timber/ColumnBindings.h"
#include "timber/WallBindings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

bool takesIndex(Control::Kind kind)
{
    return kind == Control::Kind::List || kind == Control::Kind::Radio;
}

// What stopped a calculation, as the person saw it.
QString stopReason(const ActionResult &r)
{
    if (!r.error.isEmpty())
        return r.error;
    if (!r.message.isEmpty())
        return r.message;
    return u"計算できませんでした。"_s;
}

struct Run
{
    AppState app;
    MemoryClipboard clipboard;
    std::unique_ptr<FormModel> model;
};

// A frame as a new window would start it, with the project's output settings.
std::unique_ptr<Run> startFrame(const Project &project, const QString &frame)
{
    auto run = std::make_unique<Run>();
    run->app.openingOutput = project.openingOutput;
    run->app.timberOutput = project.timberOutput;
    InitialTextStyles(run->app.textStyles);
    run->model = createFrameModel(frame, run->app, run->clipboard);
    run->model->start();
    return run;
}

// The exact areas behind the rounded labels, from the inputs the press
// worked on; unknown where they do not read.
OpeningFigures openingFigures(ScheduleKind kind, const FormModel &model)
{
    OpeningFigures f;
    try {
        QString floor;
        switch (kind) {
        case ScheduleKind::Daylight: {
            const auto *frame = dynamic_cast<const OpeningFrameModel *>(&model);
            if (!frame)
                return f;
            floor = OpeningBindings::readDaylight(model).floorFormula;
            f.requiredArea = frame->daylight().requiredArea;
            f.effectiveArea = frame->daylight().effectiveArea;
            break;
        }
        case ScheduleKind::Ventilation: {
            const VentilationCheck::Input in = OpeningBindings::readVentilation(model);
            const VentilationCheck::Result r = VentilationCheck::calculate(in);
            floor = in.floorFormula;
            f.requiredArea = r.requiredArea;
            f.effectiveArea = r.effectiveArea;
            break;
        }
        case ScheduleKind::Smoke: {
            const SmokeCheck::Input in = OpeningBindings::readSmoke(model);
            const SmokeCheck::Result r = SmokeCheck::calculate(in);
            floor = in.floorFormula;
            f.requiredArea = r.requiredArea;
            f.effectiveArea = r.effectiveArea;
            break;
        }
        case ScheduleKind::Joint:
            return f;
        }
        f.floorArea = EvalFormula(floor);
        f.known = true;
    } catch (...) {
        // The press went through; a second reading that does not is no verdict.
        f.known = false;
    }
    return f;
}

QString text(const Json &v)
{
    return QString::fromStdString(v.get<std::string>());
}

} // namespace

namespace ProjectRunner {

ControlValues captureInputs(const FormModel &model, const QStringList &names)
{
    ControlValues out;
    for (const QString &name : names) {
        if (!model.has(name))
            continue;
        const Control &ctl = model.control(name);
        ControlValue v;
        v.name = name;
        v.byIndex = takesIndex(ctl.kind);
        if (v.byIndex)
            v.index = ctl.index;
        else
            v.text = ctl.text;
        out.append(v);
    }
    return out;
}

ScheduleRow captureRow(const FormModel &model, const QStringList &inputs, const QStringList &results,
    bool hasVerdict, const QString &error)
{
    ScheduleRow row;
    row.inputs = captureInputs(model, inputs);
    row.error = error;
    if (!error.isEmpty())
        return row;
    bool ng = false, any = false;
    for (const QString &name : results) {
        if (!model.has(name))
            continue;
        const Control &ctl = model.control(name);
        row.results.append({name, ctl.text.trimmed()});
        any = any || !ctl.text.trimmed().isEmpty();
        ng = ng || ctl.text.contains(u"NG"_s) || ctl.color == u"clRed";
    }
    if (hasVerdict && any)
        row.verdict = ng ? u"NG"_s : u"OK"_s;
    return row;
}

ScheduleRow captureRow(ScheduleKind kind, const FormModel &model, const QString &error)
{
    const ScheduleInfo &i = scheduleInfo(kind);
    ScheduleRow row = captureRow(model, i.inputs, i.results, !i.verdict.isEmpty(), error);
    if (error.isEmpty())
        row.figures = openingFigures(kind, model);
    return row;
}

ScheduleRow captureWall(const FormModel &model, const QString &error)
{
    return captureRow(model, wallInputNames(), wallResultNames(), true, error);
}

ScheduleRow captureColumn(const FormModel &model, const QString &error)
{
    return captureRow(model, columnInputNames(), columnResultNames(), true, error);
}

void applyInputs(FormModel &model, const ControlValues &inputs)
{
    for (const ControlValue &v : inputs) {
        if (!model.has(v.name))
            continue;
        const Control &ctl = model.control(v.name);
        if (!ctl.enabled || !ctl.visible)
            continue;
        if (v.byIndex && takesIndex(ctl.kind))
            model.setIndex(v.name, v.index);
        else if (!v.byIndex && !takesIndex(ctl.kind) && !ctl.readOnly)
            model.setText(v.name, v.text);
    }
}

ScheduleRow captureTabs(const FormModel &model, const QString &frame)
{
    ScheduleRow row;
    row.inputs = captureInputs(model, frameInputNames(frame));
    for (const QString &name : frameResultNames(frame))
        if (model.has(name))
            row.results.append({name, model.control(name).text});
    return row;
}

void applyTabs(FormModel &model, const ScheduleRow &row)
{
    applyInputs(model, row.inputs);
    for (const auto &[name, text] : row.results)
        model.showSaved(name, text);
    QStringList names;
    for (const ControlValue &v : row.inputs)
        names.append(v.name);
    model.markSaved(names);
}

ScheduleRow recalculate(const Project &project, ScheduleKind kind, const ScheduleRow &row)
{
    const ScheduleInfo &i = scheduleInfo(kind);
    std::unique_ptr<Run> run = startFrame(project, i.frame);
    run->model->changeTab(i.page);
    applyInputs(*run->model, row.inputs);
    const ActionResult r = run->model->press(i.button);
    ScheduleRow out = captureRow(kind, *run->model, r.sent ? QString() : stopReason(r));
    // The row keeps what it was given, even what the frame would not take.
    out.inputs = row.inputs;
    out.extra = row.extra;
    return out;
}

namespace {

// The wall or column data worked out again on a fresh timber frame, by the
// button of its tab.
ScheduleRow recalculateTimberData(const Project &project, const ScheduleRow &row, SentSheet *sheet, const QString &page,
    const QString &button, ScheduleRow (*capture)(const FormModel &, const QString &))
{
    std::unique_ptr<Run> run = startFrame(project, u"timber"_s);
    run->model->changeTab(page);
    applyInputs(*run->model, row.inputs);
    const ActionResult r = run->model->press(button);
    ScheduleRow out = capture(*run->model, r.sent ? QString() : stopReason(r));
    out.inputs = row.inputs;
    out.extra = row.extra;
    if (sheet)
        *sheet = r.sent ? r.sentSheet : SentSheet();
    return out;
}

} // namespace

ScheduleRow recalculateWall(const Project &project, const ScheduleRow &row, SentSheet *sheet)
{
    return recalculateTimberData(project, row, sheet, TimberControls::wallPage, WallControls::calculate, captureWall);
}

ScheduleRow recalculateColumn(const Project &project, const ScheduleRow &row, SentSheet *sheet)
{
    return recalculateTimberData(project, row, sheet, ColumnControls::page, ColumnControls::calculate, captureColumn);
}

void recalculateAll(Project &project)
{
    for (ScheduleKind kind : kScheduleKinds) {
        for (ScheduleRow &row : project.rows(kind))
            row = recalculate(project, kind, row);
    }
    if (project.wall.present)
        project.wall.row = recalculateWall(project, project.wall.row, &project.wall.sheet);
    if (project.column.present)
        project.column.row = recalculateColumn(project, project.column.row, &project.column.sheet);
}

bool addCase(Project &project, const QString &casePath, QString *error)
{
    const QString shown = QDir::toNativeSeparators(casePath);
    QFile file(casePath);
    if (!QFileInfo(casePath).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = u"ケースファイル「%1」を開けません。"_s.arg(shown);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const QString baseDir = QFileInfo(casePath).absolutePath();
    const CaseRunner runner(createFrameModel, {u"opening"_s, u"timber"_s});

    // The whole case first: its own message names anything wrong with it.
    const CaseOutcome whole = runner.run(bytes, baseDir);
    if (!whole.ok) {
        *error = u"ケースファイル「%1」：%2"_s.arg(shown, whole.error);
        return false;
    }
    try {
        const Json doc = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
        const QString frame = text(doc.at("frame"));
        const Json &steps = doc.at("steps");
        // Every press of a calculate button is one row: the case up to that
        // step, run again, shows the inputs the press worked on.
        for (size_t i = 0; i < steps.size(); ++i) {
            const Json &step = steps.at(i);
            if (!step.contains("press") || !step.at("press").is_string())
                continue;
            const QString button = text(step.at("press"));
            ScheduleKind kind{};
            const bool wall = frame == u"timber" && button == WallControls::calculate;
            const bool column = frame == u"timber" && button == ColumnControls::calculate;
            if (!wall && !column && !scheduleOfButton(frame, button, &kind))
                continue;
            Json part = doc;
            part["steps"] = Json(steps.begin(), steps.begin() + std::ptrdiff_t(i) + 1);
            const std::string dumped = part.dump();
            const CaseOutcome upTo = runner.run(QByteArray::fromStdString(dumped), baseDir);
            if (!upTo.ok) {
                *error = u"ケースファイル「%1」：%2"_s.arg(shown, upTo.error);
                return false;
            }
            const Json out = Json::parse(upTo.json.constData(), upTo.json.constData() + upTo.json.size());
            // As on the screen, only a calculation that went through becomes a row.
            const Json &results = out.at("results");
            if (results.empty() || results.back().at("sheet").is_null())
                continue;
            const Json &controls = out.at("controls");
            const QStringList names
                = wall ? wallInputNames() : (column ? columnInputNames() : scheduleInfo(kind).inputs);
            ScheduleRow row;
            for (const QString &name : names) {
                const std::string key = name.toStdString();
                if (!controls.contains(key))
                    continue;
                const Json &v = controls.at(key);
                ControlValue cv;
                cv.name = name;
                if (v.is_number()) {
                    cv.byIndex = true;
                    cv.index = v.get<int>();
                } else if (v.is_string()) {
                    cv.text = text(v);
                } else {
                    continue;
                }
                row.inputs.append(cv);
            }
            if (wall) {
                project.wall.present = true;
                project.wall.row = row;
            } else if (column) {
                project.column.present = true;
                project.column.row = row;
            } else {
                project.put(kind, row);
            }
        }
    } catch (const Json::exception &e) {
        *error = u"ケースファイル「%1」を読み取れません（%2）。"_s.arg(shown, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace ProjectRunner
