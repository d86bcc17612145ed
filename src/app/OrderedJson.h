#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A JSON value whose object members keep their document order. QJsonObject
// sorts its keys, but a case's "set" step fires change handlers in the
// order written, and the output lists controls in the frame's order.
class OrderedJson
{
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    OrderedJson() = default; // null
    static OrderedJson boolean(bool v);
    static OrderedJson number(double v);
    static OrderedJson string(const QString &v);
    static OrderedJson array();
    static OrderedJson object();

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }
    bool toBool() const { return m_bool; }
    double toDouble() const { return m_number; }
    const QString &toString() const { return m_string; }

    // Elements of an array or members of an object.
    int size() const { return int(m_items.size()); }
    const OrderedJson &at(int i) const { return m_items.at(size_t(i)); }
    // Member names of an object, in order.
    const QStringList &keys() const { return m_keys; }
    // The member of that name, or nullptr.
    const OrderedJson *find(const QString &key) const;

    void append(const OrderedJson &v);
    // Replaces a member of that name, or appends it.
    void insert(const QString &key, const OrderedJson &v);

    // Strict JSON (UTF-8, no duplicate member names, nesting at most 64 deep).
    // On failure *error gets a Japanese message with line and column.
    static bool parse(const QByteArray &text, OrderedJson *out, QString *error);
    // Indented by two blanks; containers of at most four plain values on one line.
    QByteArray toJson() const;
    // A short description of the type, for messages ("文字列", "数値", ...).
    static QString typeName(Type type);

private:
    void write(QByteArray &out, int indent) const;
    bool isFlat() const;

    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    QString m_string;
    std::vector<OrderedJson> m_items;
    QStringList m_keys;
};
