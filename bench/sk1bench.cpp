// What the program's own work costs against the least the same output
// could cost: each figure beside its floor from the same run, and the ratio.
#include "cases/FrameFactory.h"
#include "form/Settings.h"
#include "batch/CaseLines.h"
#include "batch/Sk1Check.h"
#include "input/Formula.h"
#include "input/Number.h"
#include "sheet/ClipboardPort.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// ---- formula evaluation against strtod of the same numbers

const QStringList &formulas()
{
    static const QStringList f{u"3.64*2.73+1.82*0.91"_s, u"1.69*1.8"_s, u"(3.64×2.73)X1/7"_s,
        u"12.5*4.55-0.91*0.91/2"_s, u"20"_s, u"0.5*(7.28+3.64)*2.73"_s};
    return f;
}

void BM_Formula(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &f : formulas())
            benchmark::DoNotOptimize(EvalFormula(f));
    }
}

void BM_Formula_floor(benchmark::State &state)
{
    // The numbers of the same formulas, each read with strtod.
    std::vector<std::string> numbers;
    for (const QString &f : formulas()) {
        QString n;
        for (QChar c : f + u' ') {
            if (c.isDigit() || c == u'.') {
                n += c;
            } else if (!n.isEmpty()) {
                numbers.push_back(n.toStdString());
                n.clear();
            }
        }
    }
    for (auto _ : state) {
        for (const std::string &n : numbers)
            benchmark::DoNotOptimize(std::strtod(n.c_str(), nullptr));
    }
}

// ---- fixed formatting against snprintf

std::vector<double> sampleValues()
{
    std::vector<double> v;
    unsigned x = 12345;
    for (int i = 0; i < 256; ++i) {
        x = x * 1103515245u + 12345u;
        v.push_back((x % 1000000) / 1000.0 - 200.0);
    }
    v[0] = 0.125;
    v[1] = 2.675;
    return v;
}

void BM_Fixed(benchmark::State &state)
{
    const std::vector<double> values = sampleValues();
    for (auto _ : state) {
        for (double d : values)
            benchmark::DoNotOptimize(Number::format("%2.2f", d));
    }
}

void BM_Fixed_floor(benchmark::State &state)
{
    const std::vector<double> values = sampleValues();
    char buf[64];
    for (auto _ : state) {
        for (double d : values) {
            std::snprintf(buf, sizeof buf, "%2.2f", d);
            benchmark::DoNotOptimize(buf);
        }
    }
}

// ---- a press against formatting its sheet's lines with snprintf

struct Frame
{
    AppState app;
    MemoryClipboard clipboard;
    std::unique_ptr<FormModel> model;
    explicit Frame(const QString &name) : model(createFrameModel(name, app, clipboard)) { model->start(); }
    void set(const QString &name, const QString &text) { model->setText(name, text); }
    void choose(const QString &name, int index) { model->setIndex(name, index); }
};

std::unique_ptr<Frame> wallFrame()
{
    auto f = std::make_unique<Frame>(u"timber"_s);
    f->choose(u"ComboBox26"_s, 1);
    for (const auto &[name, text] : std::vector<std::pair<QString, QString>>{{u"SaEdit1"_s, u"50"_s},
             {u"SaEdit7"_s, u"60"_s}, {u"SaEdit10"_s, u"20"_s}, {u"SaEdit13"_s, u"30"_s},
             {u"SaEdit16"_s, u"20"_s}, {u"SaEdit19"_s, u"30"_s}})
        f->set(name, text);
    return f;
}

std::unique_ptr<Frame> daylightFrame()
{
    auto f = std::make_unique<Frame>(u"opening"_s);
    f->choose(u"ComboBox1"_s, 0);
    f->choose(u"RadioGroup1"_s, 0);
    f->set(u"SaEdit1"_s, u"1"_s);
    f->set(u"SaEdit2"_s, u"3"_s);
    f->set(u"ComboBox3"_s, u"洋室"_s);
    f->set(u"Edit1"_s, u"3.64*2.73"_s);
    f->choose(u"ComboBox2"_s, 0);
    f->set(u"Edit2"_s, u"1.69*1.8"_s);
    return f;
}

void pressBench(benchmark::State &state, Frame &f, const QString &button)
{
    qsizetype lines = 0;
    for (auto _ : state) {
        const ActionResult r = f.model->press(button);
        if (!r.error.isEmpty() || !r.sent) {
            state.SkipWithError("the press sent no sheet");
            break;
        }
        lines = r.sheet.size();
    }
    state.counters["lines"] = double(lines);
}

// The same sheet's records, each written as text and position with snprintf.
void floorBench(benchmark::State &state, Frame &f, const QString &button)
{
    const ActionResult r = f.model->press(button);
    struct Line
    {
        std::string text;
        double x, y;
    };
    std::vector<Line> lines;
    for (const SheetLine &l : r.sheet)
        lines.push_back({l.text.toStdString(), l.x, l.y});
    char buf[512];
    for (auto _ : state) {
        for (const Line &l : lines) {
            std::snprintf(buf, sizeof buf, "%s %8.2f %8.2f", l.text.c_str(), l.x, l.y);
            benchmark::DoNotOptimize(buf);
        }
    }
    state.counters["lines"] = double(lines.size());
}

void BM_WallPress(benchmark::State &state)
{
    auto f = wallFrame();
    pressBench(state, *f, u"Button3"_s);
}

void BM_WallPress_floor(benchmark::State &state)
{
    auto f = wallFrame();
    floorBench(state, *f, u"Button3"_s);
}

void BM_DaylightPress(benchmark::State &state)
{
    auto f = daylightFrame();
    pressBench(state, *f, u"Button2"_s);
}

void BM_DaylightPress_floor(benchmark::State &state)
{
    auto f = daylightFrame();
    floorBench(state, *f, u"Button2"_s);
}

// ---- sk1check run against reading and writing its output as JSON

const QByteArray kWallCase = R"({"frame": "timber", "steps": [
  {"set": {"ComboBox26": 1, "SaEdit1": "50", "SaEdit7": "60", "SaEdit10": "20", "SaEdit13": "30",
           "SaEdit16": "20", "SaEdit19": "30"}},
  {"press": "Button3"}]})";

// The case as a file, once for the whole run.
const QString &caseFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + u"/wall.json"_s;
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(kWallCase) != kWallCase.size())
            std::abort();
        return p;
    }();
    return path;
}

// `sk1check run CASE.json` from the arguments to the last byte of output.
QByteArray runCase()
{
    QByteArray outBytes;
    QString errText;
    {
        QTextStream out(&outBytes);
        QTextStream err(&errText);
        if (Sk1CheckMain({u"run"_s, caseFile()}, out, err) != 0)
            return {};
    }
    return outBytes;
}

void BM_CaseRun(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray out = runCase();
        if (out.isEmpty()) {
            state.SkipWithError("the case failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_CaseRun_floor(benchmark::State &state)
{
    const std::string json = runCase().toStdString();
    for (auto _ : state) {
        const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json);
        std::string out = doc.dump(2);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(json.size());
}

// ---- a stream of cases against reading and writing its output as JSON

// One case per tab of both frames, each on one line.
const QByteArray kTabCases[] = {
    R"({"frame": "opening", "steps": [{"set": {"ComboBox1": 0, "RadioGroup1": 0, "SaEdit1": "1", "SaEdit2": "3",)"
    R"( "ComboBox3": "洋室", "Edit1": "3.64*2.73", "ComboBox2": 0, "Edit2": "1.69*1.8"}}, {"press": "Button2"}]})",
    R"({"frame": "opening", "steps": [{"tab": "TabSheet2"}, {"set": {"ComboBox6": "LDK", "Edit3": "20",)"
    R"( "Edit4": "0.5", "SaEdit6": "3", "SaEdit7": "530"}}, {"press": "Button1"}]})",
    R"({"frame": "opening", "steps": [{"tab": "TabSheet3"}, {"set": {"ComboBox10": 1, "ComboBox8": "1階",)"
    R"( "ComboBox9": "AW-1", "Edit5": "30", "Edit6": "1.2"}}, {"press": "Button3"}]})",
    R"({"frame": "opening", "steps": [{"tab": "TabSheet4"}, {"set": {"SaEdit3": "8", "ComboCalc1": "50"}},)"
    R"( {"tab": "TabSheet1"}, {"set": {"SaEdit1": "2", "SaEdit2": "5", "Edit1": "10", "Edit2": "2"}},)"
    R"( {"press": "Button2"}]})",
    R"({"frame": "timber", "steps": [{"tab": "TabSheet1"}, {"set": {"ComboBox12": "C1", "ComboBox3": 3,)"
    R"( "ComboBox5": 6, "ComboBox8": 6}}, {"press": "Button1"}]})",
    R"({"frame": "timber", "steps": [{"set": {"ComboBox26": 1, "SaEdit1": "50", "SaEdit7": "60", "SaEdit10": "20",)"
    R"( "SaEdit13": "30", "SaEdit16": "20", "SaEdit19": "30"}}, {"press": "Button3"}]})",
    R"({"frame": "timber", "steps": [{"set": {"ComboBox29": 1, "SaEdit1": "60", "SaEdit7": "60", "SaEdit10": "20",)"
    R"( "SaEdit13": "30", "SaEdit16": "20", "SaEdit19": "30", "SaEdit28": "20", "SaEdit57": "10"}},)"
    R"( {"press": "Button3"}]})",
    R"({"frame": "timber", "steps": [{"tab": "TabSheet3"}, {"set": {"SaEdit3": "8", "ComboCalc1": "50"}},)"
    R"( {"tab": "TabSheet1"}, {"set": {"ComboBox12": "C2", "ComboBox3": 2, "ComboBox5": 4, "ComboBox8": 5}},)"
    R"( {"press": "Button1"}]})",
};
constexpr int kStreamCases = 10000;

// Standard output that keeps nothing, or only the first lines.
class Sink : public QIODevice
{
public:
    explicit Sink(int keepLines = 0) : m_keep(keepLines) { open(QIODevice::WriteOnly); }
    QList<QByteArray> lines;
    qint64 bytes = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (lines.size() < m_keep)
            lines.append(QByteArray(data, size).trimmed());
        bytes += size;
        return size;
    }

private:
    int m_keep;
};

// `sk1check run -` over the stream; false when a case failed.
bool runStream(const QByteArray &input, Sink &sink)
{
    QByteArray in = input;
    QBuffer device(&in);
    device.open(QIODevice::ReadOnly);
    QTextStream out(&sink);
    QString errText;
    QTextStream err(&errText);
    const int code = Sk1CheckRun({u"-"_s}, out, err, PdfMaker(), &device);
    out.flush();
    return code == 0;
}

QByteArray caseStream()
{
    QByteArray input;
    for (int i = 0; i < kStreamCases; ++i)
        input += kTabCases[i % std::size(kTabCases)] + '\n';
    return input;
}

void BM_CaseStream(benchmark::State &state)
{
    const QByteArray input = caseStream();
    qint64 bytes = 0;
    for (auto _ : state) {
        Sink sink;
        if (!runStream(input, sink)) {
            state.SkipWithError("a case failed");
            break;
        }
        bytes = sink.bytes;
    }
    state.counters["bytes"] = double(bytes);
}

void BM_CaseStream_floor(benchmark::State &state)
{
    // The stream's output lines, one of each case, each read and written
    // as many times as the stream has cases.
    Sink sink(int(std::size(kTabCases)));
    QByteArray first;
    for (const QByteArray &c : kTabCases)
        first += c + '\n';
    if (!runStream(first, sink)) {
        state.SkipWithError("a case failed");
        return;
    }
    std::vector<std::string> lines;
    for (const QByteArray &l : sink.lines)
        lines.push_back(l.toStdString());
    for (auto _ : state) {
        for (int i = 0; i < kStreamCases; ++i) {
            const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(lines[std::size_t(i) % lines.size()]);
            std::string out = doc.dump();
            benchmark::DoNotOptimize(out.data());
        }
    }
}

BENCHMARK(BM_Formula);
BENCHMARK(BM_Formula_floor);
BENCHMARK(BM_Fixed);
BENCHMARK(BM_Fixed_floor);
BENCHMARK(BM_WallPress);
BENCHMARK(BM_WallPress_floor);
BENCHMARK(BM_DaylightPress);
BENCHMARK(BM_DaylightPress_floor);
BENCHMARK(BM_CaseRun);
BENCHMARK(BM_CaseRun_floor);
BENCHMARK(BM_CaseStream);
BENCHMARK(BM_CaseStream_floor);

// Keeps each run's time per iteration so the ratios can follow the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    struct Goal
    {
        const char *name;
        const char *what;
        double limit;
    };
    const Goal goals[] = {{"BM_Formula", "formula evaluation / strtod", 0},
        {"BM_Fixed", "fixed formatting / snprintf", 2.0},
        {"BM_WallPress", "wall-quantity press / snprintf of its lines", 2.5},
        {"BM_DaylightPress", "daylighting press / snprintf of its lines", 2.5},
        {"BM_CaseRun", "sk1check run / JSON read and write of output", 2.0},
        {"BM_CaseStream", "run - of 10,000 cases / JSON of their output", 2.0}};
    std::printf("\n%-46s %12s %12s %7s  %s\n", "ratio (CPU ns per iteration)", "figure", "floor", "ratio", "goal");
    for (const Goal &g : goals) {
        const auto figure = reporter.times.find(g.name);
        const auto floor = reporter.times.find(std::string(g.name) + "_floor");
        if (figure == reporter.times.end() || floor == reporter.times.end() || floor->second <= 0)
            continue;
        const double ratio = figure->second / floor->second;
        char goal[32] = "-";
        if (g.limit > 0)
            std::snprintf(goal, sizeof goal, "<= %.1f %s", g.limit, ratio <= g.limit ? "met" : "NOT MET");
        std::printf("%-46s %12.0f %12.0f %7.2f  %s\n", g.what, figure->second, floor->second, ratio, goal);
    }
    const auto stream = reporter.times.find("BM_CaseStream");
    const auto streamFloor = reporter.times.find("BM_CaseStream_floor");
    if (stream != reporter.times.end() && streamFloor != reporter.times.end())
        std::printf("per case of the stream: %.1f us (its output's JSON read and write: %.1f us)\n",
            stream->second / 1000 / kStreamCases, streamFloor->second / 1000 / kStreamCases);
    return 0;
}
