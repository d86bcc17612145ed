#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// The ".sk1" wall file: one fixed record of the tab's three choices, its
// 38 number fields and the two increase factors, little-endian. The older
// layout has no leading marker and no factors.
class WallFile
{
public:
    static constexpr qint32 WallFileMarker = 15;
    static constexpr int kNumbers = 38;
    static constexpr int kSize = 16 + 8 * kNumbers + 16; // 336
    static constexpr int kOlderSize = 12 + 8 * kNumbers; // 316

    struct Content
    {
        qint32 storey = 1; // ComboBox23
        qint32 roof = 0; // ComboBox24
        qint32 wind = 1; // ComboBox25
        std::array<double, kNumbers> numbers{};
        double factor2 = 1; // ComboCalc2
        double factor3 = 1; // ComboCalc3
        bool older = false; // read from the 316-byte layout
    };

    // The fields behind the 38 numbers, in file order.
    static const QStringList &numberFields();

    // Always the current layout.
    static QByteArray encode(const Content &content);
    // Either layout. A record shorter than its layout, a choice other than 0
    // or 1, or a number that is not finite is refused: false, with a
    // Japanese reason in *error and *content untouched.
    static bool decode(const QByteArray &bytes, Content *content, QString *error);

    // Writes a new file and renames it over the old one, so a failed save
    // leaves an existing file as it was.
    static bool save(const QString &path, const Content &content, QString *error);
    static bool load(const QString &path, Content *content, QString *error);

    // The dialogs: Qt filter, default suffix, first proposed name.
    static QString dialogFilter();
    static QString defaultSuffix();
    static QString initialName();
};
