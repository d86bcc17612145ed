#pragma once

#include <QFont>

// The face the forms are laid out for, "ＭＳ Ｐゴシック", with IPA's
// proportional Gothic (same metrics) standing in where it is missing.
QFont programFont(int pixelSize);
// Lets every font naming the designed face fall back the same way.
void installProgramFontSubstitutes();
