#pragma once

#include "form/JsonText.h"
#include "timber/BuildingWeight.h"

#include <QString>
#include <QTextStream>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>

// The building of `sk1check lw`, read from JSON by every command that takes
// one: the same keys, defaults and checks.
namespace BuildingJson {

// A refused file: the message names the key.
struct Refusal
{
    QString message;
};

[[noreturn]] void wrong(const char *key, const QString &expected);
const Json *find(const Json &doc, const char *key, bool required);
std::optional<double> number(const Json &doc, const char *key, bool required);
std::optional<int> whole(const Json &doc, const char *key, bool required, int lo, int hi);
// The index of the text among the choices.
int choice(const Json &doc, const char *key, std::initializer_list<const char *> texts);
const char *keyOf(BuildingField field);

// The building keys; a command's own keys are passed as also.
Building read(const Json &doc, const std::set<std::string> &also = {});

// Reads and parses a building file; on failure writes the message naming
// the file to err and returns false.
bool load(const QString &path, Json *doc, QTextStream &err);

} // namespace BuildingJson
