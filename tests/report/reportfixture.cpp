/*
 * Turns a report tree into indented text by walking it depth first, parents before children, so
 * that tests can compare a whole tree with one string.
 */
#include "reportfixture.h"

#include "report/reporttree.h"

#include <QStringList>

namespace {
void dump(const QTreeWidgetItem *node, int depth, QStringList &lines)
{
    lines << QString(depth * 2, QLatin1Char(' ')) + node->text(0) + QStringLiteral(" [")
            + ReportTree::ImageKey(node) + QLatin1Char(']');
    for (int i = 0; i < node->childCount(); ++i)
        dump(node->child(i), depth + 1, lines);
}
} // namespace

QString DumpTree(const QTreeWidget &tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        dump(tree.topLevelItem(i), 0, lines);
    // Joining puts no line break after the last node, and an empty tree gives an empty string.
    return lines.join(QLatin1Char('\n'));
}
