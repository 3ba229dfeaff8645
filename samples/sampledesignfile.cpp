/*
 * Saves and loads one exported case as lines of tab-separated fields below a fixed header line.
 * Write turns each value into text by the type named in its row, then escapes and joins the
 * fields; Read splits a line, unescapes its fields and converts the text back by the same type
 * name. The two directions, and the two escaping functions, must therefore change together. Read
 * and Write report failures through SampleDesignError::Raise, while HasHeader answers false for a
 * file it cannot open.
 */
#include "sampledesignfile.h"

#include "sampledesignerror.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {

const QString kHeader = QStringLiteral("SampleDesignFile\t1");

QString valueText(const QString &type, const QVariant &value)
{
    // Seventeen significant digits bring a double back unchanged: 0.1 is written as
    // 0.10000000000000001 and reads as 0.1 again.
    if (type == QLatin1String("Real"))
        return QString::number(value.toDouble(), 'g', 17);
    if (type == QLatin1String("Boolean"))
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (type == QLatin1String("Date"))
        return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

QVariant valueFromText(const QString &type, const QString &text)
{
    if (type == QLatin1String("Integer"))
        return text.toInt();
    if (type == QLatin1String("Real"))
        return text.toDouble();
    if (type == QLatin1String("Boolean"))
        return text == QLatin1String("True");
    if (type == QLatin1String("Date"))
        return QDate::fromString(text, Qt::ISODate);
    // A type without a branch above, such as String or Enum, stays as text.
    return text;
}

QString joinFields(const QStringList &fields)
{
    QStringList escaped;
    for (const QString &field : fields)
        escaped << SampleDesignFile::EscapeField(field);
    return escaped.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

} // namespace

// Replaces the backslash as well as the tab and line breaks; otherwise a value that really holds a
// backslash and a "t" would come back as a tab.
QString SampleDesignFile::EscapeField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// Consumes a backslash and the character after it as one pair, from left to right. Backslash,
// backslash, "t" therefore gives a backslash and a plain "t", not a tab.
QString SampleDesignFile::UnescapeField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has no partner and is kept.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(++i);
        switch (next.unicode()) {
        case 't': out += QLatin1Char('\t'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: out += next;
        }
    }
    return out;
}

bool SampleDesignFile::HasHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // readLine keeps the line end; trimming it lets files with LF and CRLF endings both match.
    return QString::fromUtf8(file.readLine()).trimmed() == kHeader;
}

SampleDesignFile SampleDesignFile::Read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        SampleDesignError::Raise(
            QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != kHeader)
        SampleDesignError::Raise(QStringLiteral("%1 is not a sample design file").arg(path));

    SampleDesignFile result;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Split first and unescape afterwards: a tab inside a value is still in its escaped form
        // here, so it cannot be taken for a separator.
        QStringList fields = line.split(QLatin1Char('\t'));
        for (QString &field : fields)
            field = UnescapeField(field);
        const QString record = fields.takeFirst();
        // Index 0 is the header, so n + 1 is the line number counted from 1.
        const auto bad = [&] {
            SampleDesignError::Raise(QStringLiteral("%1, line %2: malformed \"%3\" record")
                                         .arg(path).arg(n + 1).arg(record));
        };
        if (record == QLatin1String("Program") && fields.size() == 1) {
            result.Program = fields.at(0);
        } else if (record == QLatin1String("Kind") && fields.size() == 1) {
            result.Kind = fields.at(0);
        } else if (record == QLatin1String("Mode") && fields.size() == 1) {
            bool ok = false;
            result.Mode = fields.at(0).toInt(&ok);
            if (!ok)
                bad();
        } else if (record == QLatin1String("Object") && fields.size() == 6
                   && result.Data.isEmpty()) {
            // Object is accepted only while Data is empty and Att only once it is not, so the head
            // is always row 0 and a second Object record is malformed.
            result.Data << QVariant(QVariantList{QStringLiteral("Object"), fields.at(0).toInt(),
                                                 fields.at(1), fields.at(2), fields.at(3).toInt(),
                                                 fields.at(4), fields.at(5)});
        } else if (record == QLatin1String("Att") && (fields.size() == 2 || fields.size() == 3)
                   && !result.Data.isEmpty()) {
            // Two fields mean that the attribute has no value, kept as an invalid QVariant. Three
            // fields with an empty last one mean a value that is present, such as an empty string.
            const QVariant value
                = fields.size() == 3 ? valueFromText(fields.at(1), fields.at(2)) : QVariant();
            result.Data << QVariant(QVariantList{fields.at(0), fields.at(1), value});
        } else {
            bad();
        }
    }
    return result;
}

void SampleDesignFile::Write(const QString &path) const
{
    QString text = kHeader + QLatin1Char('\n');
    text += joinFields({QStringLiteral("Program"), Program});
    text += joinFields({QStringLiteral("Kind"), Kind});
    if (!Data.isEmpty()) {
        text += joinFields({QStringLiteral("Mode"), QString::number(Mode)});
        const QVariantList head = Data.first().toList();
        QStringList object{QStringLiteral("Object")};
        // value() yields an invalid QVariant beyond the end of a short head, which becomes an
        // empty field, so the record still has the six fields Read requires.
        for (qsizetype i = 1; i < 7; ++i)
            object << head.value(i).toString();
        text += joinFields(object);
        for (qsizetype i = 1; i < Data.size(); ++i) {
            const QVariantList row = Data.at(i).toList();
            const QString type = row.value(1).toString();
            QStringList fields{QStringLiteral("Att"), row.value(0).toString(), type};
            // Leaving the field out, rather than writing it empty, is what tells Read that there
            // was no value.
            if (row.value(2).isValid())
                fields << valueText(type, row.value(2));
            text += joinFields(fields);
        }
    }

    // Written whole or not at all: a failed write leaves the previous content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        SampleDesignError::Raise(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}
