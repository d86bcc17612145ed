#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <nlohmann/json.hpp>

// JSON values keep their members in document order: a case's "set" step
// fires change handlers in the order written, and the output lists
// controls in the frame's order.
using Json = nlohmann::ordered_json;

namespace JsonText {

inline constexpr int kMaxDepth = 64;

// Strict JSON: UTF-8 (a BOM ignored), no duplicate member names, arrays and
// objects nested at most kMaxDepth deep, finite numbers, no lone surrogate.
// On failure *error gets a Japanese message with line and column and *out
// is untouched. Neither the parse nor the checks recurse, and the duplicate
// check stays linear in the number of members.
bool parse(QByteArrayView text, Json *out, QString *error);

// Appends value indented by two blanks per level, starting at level indent;
// arrays and objects of at most four plain values go on one line. Numbers
// print as integers where they are whole and below 1e15, else in the
// shortest form that reads back the same.
void write(QByteArray &out, const Json &value, int indent = 0);
// The same on one line, without blanks between the parts (JSON Lines).
void writeLine(QByteArray &out, const Json &value);
// A string with the escapes write() uses.
void writeString(QByteArray &out, QByteArrayView utf8);
// A number as write() prints it (null where it is not finite).
void writeNumber(QByteArray &out, double value);

// Members are appended without a search; the caller knows the names differ.
void append(Json &object, const QString &key, Json value);

Json fromText(const QString &text);
QString toText(const Json &string);
// A short description of the type, for messages ("文字列", "数値", ...).
QString typeName(const Json &value);

} // namespace JsonText
