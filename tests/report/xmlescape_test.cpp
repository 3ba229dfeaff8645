/*
 * Drives the two escaping functions with tables of input and expected output: one maps a single
 * character to its entity, the other escapes just the text between double quotes. Comparing
 * complete strings makes a stray entity fail as surely as a missing one. The last test builds its
 * texts to a wanted length instead.
 */
#include "report/xmlescape.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

using Utils::EscapeQuotedText;
using Utils::EscapeXMLChar;

TEST(XmlEscapeTest, EscapeXMLCharTable)
{
    struct Row { QString in; QString out; };
    const Row rows[] = {
        {"<", "&lt;"}, {">", "&gt;"}, {"&", "&amp;"}, {"'", "&apos;"},
        {"\"", "\""}, {"a", "a"}, {"\r", "\r"}, {"\n", "\n"}, {"", ""},
        {QStringLiteral("\u00e9"), QStringLiteral("\u00e9")},
    };
    for (const Row &row : rows)
        EXPECT_EQ(EscapeXMLChar(row.in), row.out) << row.in.toStdString();
}

TEST(XmlEscapeTest, EscapeQuotedTextTable)
{
    struct Row { const char *name; QString in; QString out; };
    // Each double quote switches between outside and inside, so in "<"<"<" the first and third <
    // are escaped and the middle one stays.
    const Row rows[] = {
        {"empty", "", ""},
        {"no-quotes-unchanged", "a < b & 'c' > d", "a < b & 'c' > d"},
        {"cmerror-desc", R"(<CMError Desc="T < 5 & 'x'"/>)",
         R"(<CMError Desc="T &lt; 5 &amp; &apos;x&apos;"/>)"},
        {"apostrophe-opens-nothing", R"(a="1>2" b='<')", R"(a="1&gt;2" b='<')"},
        {"unmatched-quote-escapes-rest", R"(say "a<b & c)", R"(say "a&lt;b &amp; c)"},
        {"alternating", R"("<"<"<")", R"("&lt;"<"&lt;")"},
        {"line-breaks-kept", "\"a\r\nb\"", "\"a\r\nb\""},
        {"two-fragments", R"(<CMError Desc="a&b"/><CMError Desc="c>d"/>)",
         R"(<CMError Desc="a&amp;b"/><CMError Desc="c&gt;d"/>)"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(EscapeQuotedText(row.in), row.out) << row.name;
}

TEST(XmlEscapeTest, LongTextsAreEscapedWhole)
{
    // The escaping once stopped at 32,767 characters, dropping the report entry.
    for (const qsizetype length : {qsizetype(32766), qsizetype(32767), qsizetype(100000)}) {
        const QString text =
            QLatin1Char('"') + QString(length - 2, QLatin1Char('<')) + QLatin1Char('"');
        const QString escaped = EscapeQuotedText(text);
        // The two quotes stay and each < becomes four characters: length 32766 gives 2 + 32764 * 4
        // = 131058.
        ASSERT_EQ(escaped.size(), 2 + (length - 2) * 4) << length;
        EXPECT_TRUE(escaped.startsWith(QStringLiteral("\"&lt;&lt;")));
        EXPECT_TRUE(escaped.endsWith(QStringLiteral("&lt;\"")));
    }
}
