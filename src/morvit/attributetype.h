#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace Morvit {

// The types of a view's attributes, by the names the views and the arrays use.
enum class AttributeType { Integer, Real, Enum, Date, Boolean, String, Object };

std::optional<AttributeType> ParseAttributeType(const QString &name); // exact names only
QString AttributeTypeName(AttributeType type);

// A value brought to an attribute's type. An invalid QVariant stands for "no value".
struct Conversion {
    bool Ok = false;
    QVariant Value; // the typed value (qint32, double, QString, QDate, bool)
    QString Reason; // why it does not fit, when !Ok
};

// What a value given for an attribute becomes; choices restrict an Enum (empty: any text).
// Object values are object ids; whether the object exists is for the caller to check.
Conversion ConvertToAttribute(const QVariant &value, AttributeType type,
                              const QStringList &choices = {});

// The typed value as the workspace stores it (SQLite INTEGER, REAL or TEXT).
QVariant ToStored(const QVariant &typed, AttributeType type);
// A stored value back as its type; a value stored by hand that does not convert is
// handed back as it is.
QVariant FromStored(const QVariant &stored, AttributeType type);

// A value as the transfer report shows it: numbers in the C locale, dates as ISO text,
// booleans as True/False, no value as "".
QString ValueText(const QVariant &value);

} // namespace Morvit
