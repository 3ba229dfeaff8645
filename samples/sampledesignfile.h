#pragma once

#include <QString>
#include <QVariantList>

// The sample servers' design file: UTF-8 text, one record a line, fields separated by
// tabs (format in samples/README.md). A blank file holds only the header lines.
class SampleDesignFile {
public:
    QString Program;   // the program key that wrote the file
    QString Kind;      // "Blank" or "Input"
    qint32 Mode = 0;   // ExportMode of the exported case
    QVariantList Data; // the exported view data array; empty in a blank file

    // Raises Platform::Error naming the file when it cannot be read or is not such a
    // file.
    static SampleDesignFile Read(const QString &path);
    // True when the file begins with the format's header line.
    static bool HasHeader(const QString &path);
    // Replaces the file's content; raises when it cannot be written.
    void Write(const QString &path) const;

    static QString EscapeField(const QString &text);
    static QString UnescapeField(const QString &text);
};
