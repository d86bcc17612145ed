#pragma once

#include <QString>

class TimberForm;
struct TimberOutputSettings;

// The timber frame's own controls that other code names: its pages and the
// output settings.
namespace TimberControls {
extern const QString jointPage; // "仕口金物"
extern const QString wallPage; // "必要壁量"
extern const QString outputPage; // "出力設定"
// Where the sheet goes: from the reference point, and the spacing of its lines.
extern const QString xDistance;
extern const QString yDistance;
extern const QString lineSpacing;
extern const QString scale; // "出力先のｽｹ-ﾙ"
} // namespace TimberControls

// The timber frame's pages and its output-settings page ("出力設定"): the
// controls by objectName with their captions and start values, and the
// exchange with the program's timber output settings.
namespace TimberOutputBindings {

void declarePages(TimberForm &form);
void declareOutputSettings(TimberForm &form);

// The settings as a new frame shows them.
void show(TimberForm &form, const TimberOutputSettings &settings);
// The settings as the page holds them (strict numbers: CalcError).
void store(const TimberForm &form, TimberOutputSettings &settings);

double scale(const TimberForm &form);
// The style number of the sheet's lines: the chosen one, 0 for none.
int styleNumber(const TimberForm &form);
// Character width and gap, strict integers of 0..9999 (CalcError).
int characterWidth(const TimberForm &form);
int characterGap(const TimberForm &form);

// How messages name one of the page's fields.
QString caption(const QString &name);

} // namespace TimberOutputBindings
