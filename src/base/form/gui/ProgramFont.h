#pragma once

#include <QFont>

// The face the forms are laid out for, "ＭＳ Ｐゴシック", with IPA's
// proportional Gothic (same metrics) standing in where it is missing.
QFont programFont(int pixelSize);
// The faces programFont() draws with, in the order it tries them for each character.
QStringList programFamilies();
// Lets every font naming the designed face fall back the same way.
void installProgramFontSubstitutes();
