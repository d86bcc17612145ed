#pragma once

#include <QJsonObject>

// The building of the official worked example, in the keys of `lw` and
// `column`.
inline QJsonObject workedHouse()
{
    using namespace Qt::StringLiterals;
    return QJsonObject{
        {u"storeys"_s, 2},
        {u"use"_s, u"house"_s},
        {u"h1"_s, 3.0},
        {u"h2"_s, 3.0},
        {u"rise"_s, 0.5},
        {u"eaves"_s, 0.5},
        {u"pitch"_s, 4},
        {u"roof"_s, u"slate"_s},
        {u"wall"_s, u"siding"_s},
        {u"solar"_s, u"standard"_s},
        {u"af1"_s, 60},
        {u"af2"_s, 60},
        {u"c0"_s, 0.2},
    };
}
