#include "timber/WallCaptions.h"

#include "timber/BuildingDataForm.h"

#include <QHash>

using namespace Qt::StringLiterals;

QString WallFieldCaption(const QString &name)
{
    static const QHash<QString, QString> captions = [] {
        QHash<QString, QString> c;
        const QString floors[2] = {u"2階"_s, u"1階"_s};
        // Required walls: area, multiplier and result of each row.
        const int rows[3][2][3]
            = {{{1, 2, 6}, {7, 8, 9}}, {{10, 11, 12}, {13, 14, 15}}, {{16, 17, 18}, {19, 20, 21}}};
        const QString block[3] = {u"地震力"_s, u"風圧力 X面"_s, u"風圧力 Y面"_s};
        const QString area[3] = {u"床面積"_s, u"見付け面積"_s, u"見付け面積"_s};
        for (int b = 0; b < 3; ++b) {
            for (int f = 0; f < 2; ++f) {
                const QString head = floors[f] + u' ' + block[b] + u"の"_s;
                c.insert(u"SaEdit%1"_s.arg(rows[b][f][0]), head + area[b]);
                c.insert(u"SaEdit%1"_s.arg(rows[b][f][1]), head + u"乗じる数値"_s);
                c.insert(u"SaEdit%1"_s.arg(rows[b][f][2]), head + u"必要壁量"_s);
            }
        }
        const QString sides[4] = {u"X方向 上側"_s, u"X方向 下側"_s, u"Y方向 左側"_s, u"Y方向 右側"_s};
        for (int i = 0; i < 4; ++i) {
            c.insert(u"SaEdit%1"_s.arg(22 + i), floors[0] + u' ' + sides[i] + u"の存在壁量"_s);
            c.insert(u"SaEdit%1"_s.arg(30 + i), floors[1] + u' ' + sides[i] + u"の存在壁量"_s);
        }
        c.insert(u"SaEdit26"_s, u"2階 X方向の全体壁量"_s);
        c.insert(u"SaEdit27"_s, u"2階 Y方向の全体壁量"_s);
        c.insert(u"SaEdit28"_s, u"1階 X方向の全体壁量"_s);
        c.insert(u"SaEdit29"_s, u"1階 Y方向の全体壁量"_s);
        const QString strips[4] = {u"上側"_s, u"下側"_s, u"左側"_s, u"右側"_s};
        for (int i = 0; i < 4; ++i) {
            c.insert(u"SaEdit%1"_s.arg(34 + i), floors[0] + u" 側端部分床面積 "_s + strips[i]);
            c.insert(u"SaEdit%1"_s.arg(38 + i), floors[1] + u" 側端部分床面積 "_s + strips[i]);
        }
        c.insert(u"ComboCalc2"_s, u"地震時割増率"_s);
        c.insert(u"ComboCalc3"_s, u"暴風時割増率"_s);
        return c;
    }();
    const auto it = captions.constFind(name);
    return it != captions.constEnd() ? *it : BuildingDataForm::captionOf(name);
}
