#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

class TimberForm;

// The ".sk1" wall file: one fixed record of the tab's three choices, its
// 38 number fields and the two increase factors, little-endian; the current
// layout goes on with the method, the building's data and the quasi-bearing
// walls. Each layout is the one before with more at its end: marker 15 has
// no method and data, the oldest no marker and no factors.
class WallFile
{
public:
    static constexpr qint32 WallFileMarker = 16;
    static constexpr qint32 kTableMarker = 15;
    static constexpr int kNumbers = 38;
    static constexpr int kLwChoices = 6;
    static constexpr int kLwNumbers = 15;
    static constexpr int kTableSize = 16 + 8 * kNumbers + 16; // 336
    static constexpr int kSize = kTableSize + 4 + 4 * kLwChoices + 8 * kLwNumbers; // 484
    static constexpr int kOlderSize = 12 + 8 * kNumbers; // 316

    struct Content
    {
        qint32 storey = 1;
        qint32 roof = 0;
        qint32 wind = 1;
        std::array<double, kNumbers> numbers{};
        double factor2 = 1; // earthquake
        double factor3 = 1; // wind
        bool older = false; // read from the 316-byte layout
        // Held by the current layout only; the others read as the table (1)
        // with the building data of a new tab.
        qint32 method = 1;
        std::array<qint32, kLwChoices> lwChoices = defaultChoices(); // BuildingDataBindings::choiceFields()
        std::array<double, kLwNumbers> lwNumbers = defaultNumbers(); // BuildingDataBindings::numberFields()
    };

    static std::array<qint32, kLwChoices> defaultChoices();
    static std::array<double, kLwNumbers> defaultNumbers();

    // The fields behind the 38 numbers, in file order.
    static const QStringList &numberFields();
    // Every input a file holds, for marking them saved.
    static QStringList fieldNames();

    // The tab's inputs as a file holds them: a number that is no number
    // (or a factor still showing an expression) as 0 (the factors 1).
    static Content contentOf(const TimberForm &form);
    // The content onto the tab, numbers as "%2.2f".
    static void show(TimberForm &form, const Content &content);

    // The shortest layout that holds everything: a record under the table
    // whose building data is still a new tab's is the 336-byte one, as
    // before; anything else the current layout.
    static QByteArray encode(const Content &content);
    // Any layout. A record shorter than its layout, an unknown marker (an
    // unmarked record longer than the oldest layout counts as one), a
    // choice outside its list, or a number that is not finite is refused:
    // false, with a Japanese reason in *error and *content untouched.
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
