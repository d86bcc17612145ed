#pragma once

#include "sheet/SentSheet.h"
#include "sheet/StockTypes.h"

#include <QHash>

#include <QString>

class IniFile;

struct OpeningOutputSettings
{
    int styleNumber = 2;
    double lineSpacing = 6.0;
    double yDistance = 1.0; // the Y distance, despite the name
    double xDistance = 2.0; // the X distance
    double scale = 100.0;
};

struct SiteSettings
{
    int coordinateUnit = 1;
    int drawCircle = 0;
    double circleRadius = 16.0;
    int linePen = 1;
    int lineType = 1;
    int circlePen = 1;
    int circleType = 1;
    double scale = 100.0;
};

struct TimberOutputSettings
{
    int styleNumber = 2;
    int calculationType = 0;
    double lineSpacing = 6.0;
    double yDistance = 1.0;
    double xDistance = 2.0;
    double scale = 100.0;
};

// Print, PDF and DXF output, section "PrintData".
struct PrintSettings
{
    QString projectName; // 物件名 in every title block ("Bukkenmei")
    int DxfVersion = 0; // 0 R12 (AC1009), 1 R2000 (AC1015) ("DxfVersion")
    int DxfScale = 0; // 0 real-building millimetres, 1 paper size 1:1 ("DxfScale")
};

// What the main window owns and the frames share: the three settings
// records and the text-style table every stock carries.
struct AppState
{
    OpeningOutputSettings openingOutput;
    SiteSettings site;
    TimberOutputSettings timberOutput;
    PrintSettings print;
    StyleTable textStyles{}; // styles 0..11 set by InitialTextStyles at start
    // The last sheet each check sent, by the check's name; it outlives a
    // frame exchange and stays until that check sends again. Not saved.
    QHash<QString, SentSheet> lastSheets;
};

// Reads the records; a missing file, section or key, or a value that
// does not convert, gives the default. Other content of the file is ignored.
void LoadSettings(const QString &path, AppState &state);
// The same from a file already read (IniFile::parse takes its bytes).
void LoadSettings(const IniFile &ini, AppState &state);
// Writes every key in the fixed order, Doubles in the shortest general form,
// keeping other sections and keys of an existing file. The file is replaced
// atomically; on failure the old file stays and *error gets a Japanese message.
bool SaveSettings(const QString &path, const AppState &state, QString *error = nullptr);
// What SaveSettings writes into the file it read, before it is replaced.
void WriteSettings(IniFile &ini, const AppState &state);

// The settings file of this run, chosen once at start and used for reading
// and writing: beside the executable with its extension replaced by ".ini"
// (".ini" appended where the executable has none); where that folder cannot
// be written, or the file there is read-only, the same file name in
// fallbackFolder (normally UserSettingsFolder()).
QString ChooseSettingsPath(const QString &exePath, const QString &fallbackFolder);
QString SettingsPathBesideExecutable(const QString &exePath);
// The per-user configuration folder: <generic config location>/SK1.
QString UserSettingsFolder();
