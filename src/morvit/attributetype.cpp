/*
 * Brings loosely typed values to an attribute's type, to the form the workspace stores and to
 * display text. ConvertToAttribute relies mostly on small converters that return an empty optional
 * when a value does not fit, and wraps the outcome as a Conversion, with a reason on failure.
 * ToStored maps the typed value to an integer, real or text, and FromStored leads back through the
 * same conversion. Number text is read in the C locale and dates in ISO form, so the user's locale
 * does not change the result.
 */
#include "attributetype.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace Morvit {

namespace {

struct TypeName {
    AttributeType Type;
    const char *Name;
};
// Both name lookups scan this table, so a type left out of it could not be parsed and would have
// an empty name.
constexpr TypeName kTypeNames[] = {
    {AttributeType::Integer, "Integer"}, {AttributeType::Real, "Real"},
    {AttributeType::Enum, "Enum"},       {AttributeType::Date, "Date"},
    {AttributeType::Boolean, "Boolean"}, {AttributeType::String, "String"},
    {AttributeType::Object, "Object"},
};

// Bool is not counted as a number; callers that accept booleans test for them separately.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray
        || v.typeId() == QMetaType::QChar;
}

Conversion fits(QVariant value)
{
    return {true, std::move(value), {}};
}

Conversion doesNotFit(AttributeType type)
{
    return {false, {}, QStringLiteral("does not convert to %1").arg(AttributeTypeName(type))};
}

std::optional<double> toDouble(const QVariant &v)
{
    if (isNumber(v))
        return v.toDouble();
    if (isText(v)) {
        bool ok = false;
        const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

// Accepts whole numbers within 32 bits, whatever type carries them: the text "12" and the double
// 7.0 fit, 7.5 does not.
std::optional<qint32> toInt32(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return std::nullopt;
    if (isText(v)) {
        bool ok = false;
        const qlonglong n = QLocale::c().toLongLong(v.toString().trimmed(), &ok);
        // Text that is no plain integer falls through to the double route below, so "3.0" still
        // gives 3 while "3.5" is refused there.
        if (ok) {
            if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
                return std::nullopt;
            return qint32(n);
        }
    }
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::ULongLong) {
        const bool isSigned = v.typeId() == QMetaType::LongLong;
        // Checked while still unsigned: 18446744073709551615 would turn into -1 as a signed number
        // and pass the range test below.
        if (!isSigned && v.toULongLong() > quint64(std::numeric_limits<qint32>::max()))
            return std::nullopt;
        const qlonglong n = v.toLongLong();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(n);
    }
    const std::optional<double> d = toDouble(v);
    // The tests must come before the cast, because casting a NaN or an out-of-range double to
    // qint32 is undefined.
    if (!d || !std::isfinite(*d) || std::trunc(*d) != *d
        || *d < double(std::numeric_limits<qint32>::min())
        || *d > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(*d);
}

std::optional<bool> toBool(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Numbers are looser than text here: the number 2 is true, but the text "2" is none of the
    // accepted words and does not convert.
    if (isNumber(v))
        return v.toDouble() != 0.0;
    if (isText(v)) {
        const QString t = v.toString().trimmed().toLower();
        if (t == u"true" || t == u"yes" || t == u"1")
            return true;
        if (t == u"false" || t == u"no" || t == u"0")
            return false;
    }
    return std::nullopt;
}

// A date the stored form (yyyy-MM-dd) can hold: ISO text has no year outside 1..9999.
std::optional<QDate> storableDate(const QDate &d)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return std::nullopt;
    return d;
}

std::optional<QDate> toDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return storableDate(v.toDate());
    // The time of day is dropped.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? storableDate(v.toDateTime().date()) : std::nullopt;
    // Text with a time also gives its date: "2024-03-05T10:30:00" becomes 2024-03-05.
    if (isText(v)) {
        const QString t = v.toString().trimmed();
        QDate d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid())
            d = QDateTime::fromString(t, Qt::ISODate).date();
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

} // namespace

std::optional<AttributeType> ParseAttributeType(const QString &name)
{
    for (const TypeName &t : kTypeNames)
        if (name == QLatin1String(t.Name))
            return t.Type;
    return std::nullopt;
}

QString AttributeTypeName(AttributeType type)
{
    for (const TypeName &t : kTypeNames)
        if (t.Type == type)
            return QLatin1String(t.Name);
    return {};
}

Conversion ConvertToAttribute(const QVariant &value, AttributeType type, const QStringList &choices)
{
    // No value fits every type, so a caller that needs a value has to test for that itself.
    if (!value.isValid() || value.isNull())
        return fits({});
    switch (type) {
    case AttributeType::Integer:
    // Object ids take the integer route, with the same 32-bit range.
    case AttributeType::Object:
        if (const auto n = toInt32(value))
            return fits(*n);
        return doesNotFit(type);
    case AttributeType::Real:
        if (value.typeId() != QMetaType::Bool)
            if (const auto d = toDouble(value); d && std::isfinite(*d))
                return fits(*d);
        return doesNotFit(type);
    case AttributeType::Boolean:
        if (const auto b = toBool(value))
            return fits(*b);
        return doesNotFit(type);
    case AttributeType::Date:
        if (const auto d = toDate(value))
            return fits(*d);
        return doesNotFit(type);
    case AttributeType::Enum: {
        if (!isText(value) && !isNumber(value))
            return doesNotFit(type);
        const QString text = value.toString();
        // Free text is kept as given, surrounding blanks included.
        if (choices.isEmpty())
            return fits(text);
        // Blanks and case are ignored in the match, but the result is the choice's own spelling: "
        // red " against the choice "Red" gives "Red".
        for (const QString &choice : choices)
            if (choice.compare(text.trimmed(), Qt::CaseInsensitive) == 0)
                return fits(choice);
        return {
            false, {}, QStringLiteral("is not one of %1").arg(choices.join(QStringLiteral(", ")))};
    }
    case AttributeType::String:
        // These go through ValueText, so a true boolean becomes the text "True" and a date its ISO
        // text.
        if (isText(value) || isNumber(value) || value.typeId() == QMetaType::Bool
            || value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return fits(ValueText(value));
        return doesNotFit(type);
    }
    return doesNotFit(type);
}

// Expects a value already converted by ConvertToAttribute: nothing is checked here, and text that
// is no number would be stored as 0 for an Integer.
QVariant ToStored(const QVariant &typed, AttributeType type)
{
    if (!typed.isValid())
        return {};
    switch (type) {
    case AttributeType::Integer:
    case AttributeType::Object: return qlonglong(typed.toInt());
    case AttributeType::Real: return typed.toDouble();
    // Booleans are stored as 1 or 0, which toBool turns back into true or false on reading.
    case AttributeType::Boolean: return qlonglong(typed.toBool() ? 1 : 0);
    case AttributeType::Date: return typed.toDate().toString(Qt::ISODate);
    case AttributeType::Enum:
    case AttributeType::String: return typed.toString();
    }
    return {};
}

QVariant FromStored(const QVariant &stored, AttributeType type)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    // With no choices given, an Enum takes any text, so a stored value outside the current choices
    // still reads back.
    QStringList anyChoice;
    const Conversion c = ConvertToAttribute(stored, type, anyChoice);
    return c.Ok ? c.Value : stored;
}

QString ValueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // Writes the fewest digits that read back as the same double, so 0.1 stays "0.1"; a float
        // is widened first, and its 0.1 shows as 0.10000000149011612.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return value.toDateTime().toString(Qt::ISODate);
    // A type with no text form gives "", just as no value does.
    default: return value.canConvert<QString>() ? value.toString() : QString();
    }
}

} // namespace Morvit
