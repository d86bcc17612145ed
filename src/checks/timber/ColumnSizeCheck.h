#pragma once

#include "timber/BuildingWeight.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The minimum column size from the building's weight (令43条 as amended in
// April 2025, 平12建告1349号), as the national workbook computes it: loads
// per floor area, the clear height, the required side per storey (methods
// 2-1 and 2-2) and the area one column of a section may carry (2-3).
// Lengths in mm, loads in kN/m², areas in m², strengths in N/mm².

enum class TimberStandard { Machine, Visual, Ungraded, Glulam, Lvl, Typed };

// A material: a row of the strength table, or a typed Fc for a timber the
// minister designated.
struct ColumnMaterial
{
    TimberStandard standard = TimberStandard::Ungraded;
    QString species; // "ー" for glulam and LVL
    QString grade; // "ー" for ungraded timber
    double fc = 0; // Typed only

    // 「すぎ 目視等級 二級」, 「Fc 24 N/mm2（指定）」 (sheet text: Shift-JIS has no ²)
    QString label() const;
};

namespace ColumnStrength {

struct Row
{
    TimberStandard standard;
    QString species;
    QString grade;
    double fc;
};

// The table, read once from the resource.
const QList<Row> &rows();
// The standard as the table names it (「JAS目視等級区分構造用製材」).
QString standardName(TimberStandard standard);
QString standardShortName(TimberStandard standard);
// What a list offers: the species of a standard and the grades of a species,
// in the table's order. えぞまつ and とどまつ share one visually graded row.
QStringList species(TimberStandard standard);
QStringList grades(TimberStandard standard, const QString &species);

// Fc of a table material, or why there is none (Japanese).
struct Lookup
{
    std::optional<double> fc;
    QString problem;
    bool speciesWrong = false; // else the grade is wrong
};
Lookup find(const ColumnMaterial &m);

} // namespace ColumnStrength

struct ColumnSection
{
    double b = 105;
    double d = 105;
    // "105", "210×105": a square by its side
    QString key() const;
};

enum class ColumnPosition { Perimeter, Interior };

// A column the designer lists.
struct ColumnEntry
{
    QString symbol;
    int storey = 1;
    ColumnPosition position = ColumnPosition::Perimeter;
    double b = 105;
    double d = 105;
    ColumnMaterial material;
    double area = 0; // tributary floor area
};

struct ColumnInput
{
    Building building;
    QList<ColumnMaterial> materials1;
    QList<ColumnMaterial> materials2; // two storeys only
    QList<ColumnSection> sections;
    QList<ColumnEntry> columns;
};

enum class ColumnField {
    Building, // see building
    MaterialSpecies,
    MaterialGrade,
    MaterialFc,
    SectionB,
    SectionD,
    ColumnStorey,
    ColumnB,
    ColumnD,
    ColumnSpecies,
    ColumnGrade,
    ColumnFc,
    ColumnArea,
};

struct ColumnProblem
{
    ColumnField field;
    int storey = 0; // materials
    int index = 0; // within its list
    QString reason; // Japanese
    std::optional<BuildingProblem> building;
};

// One section under one load: the area it may carry, or too slender.
struct ColumnArea
{
    bool slender = false;
    double lambda = 0;
    double eta = 0;
    double area = 0; // ROUNDDOWN to 0.1 m²
};

struct ColumnMaterialResult
{
    double fc = 0;
    double d0 = 0;
    double de = 0; // max(dbe, dse) with this Fc and 5 m²
    QList<ColumnArea> perimeter; // by section
    QList<ColumnArea> interior;
};

struct ColumnStoreyResult
{
    int storey = 1;
    double l = 0; // clear height
    double wdPerimeter = 0;
    double wdInterior = 0;
    double d0 = 0; // with Fc 17.7 and 5 m²
    double dbe = 0;
    double dse = 0;
    double de = 0;
    double ratio = 0; // l/de cut to 0.1
    QList<ColumnMaterialResult> materials;
};

struct ColumnVerdict
{
    QString symbol;
    int storey = 1;
    double fc = 0;
    double wd = 0;
    ColumnArea carries;
    double required = 0; // max(dbe with its own load and area, dse)
    double side = 0; // shorter side
    bool slender = false;
    bool overloaded = false;
    bool thin = false;
    bool ok() const { return !slender && !overloaded && !thin; }
    // 「細長比超過」「負担面積超過」「小径不足」 joined, or empty
    QString reason() const;
};

struct ColumnResult
{
    QList<ColumnStoreyResult> storeys; // upper storey first
    QList<ColumnVerdict> columns;
    int failing() const;
};

namespace ColumnSize {

constexpr double kStandardFc = 17.7; // ungraded すぎ, method 2-1
constexpr double kStandardArea = 5; // m² one column carries in 2-1 and 2-2
constexpr double kSlenderLimit = 43.3; // l/db

// A spreadsheet's ROUNDUP(v, 0) and ROUNDDOWN(v, digits), on v first
// rounded to 15 significant digits.
double roundUp(double v);
double roundDown(double v, int digits);

std::optional<ColumnProblem> check(const ColumnInput &in);
// Only for an input that check() accepts.
ColumnResult calculate(const ColumnInput &in);

// The pieces, for the sheet and the tests.
struct Loads
{
    double roof = 0; // R
    double wall1 = 0; // W1, W2
    double wall2 = 0;
    double inner1 = 0; // 200·h/2.8 / 1000
    double inner2 = 0;
    double floor = 0; // F
    double perimeter1 = 0;
    double interior1 = 0;
    double perimeter2 = 0;
    double interior2 = 0;
};
Loads loads(const Building &b);
double clearHeight(const Building &b, int storey);
double d0(double wd, double ae, double fc);
double dbe(double l, double d0);
double dse(double l);
ColumnArea area(double l, const ColumnSection &s, double fc, double wd);

} // namespace ColumnSize
