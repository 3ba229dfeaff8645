#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class ImageList;
class QDomElement;
class QDomNode;
class QTreeWidget;
class QTreeWidgetItem;

// Builds the report window's tree from the parsed report: one node per object, attribute,
// error and warning line, each with its picture; warnings and errors mark their object.
class ReportTree {
public:
    ReportTree(QTreeWidget &tree, const ImageList &images) : m_tree(tree), m_images(images) {}

    // Adds the node for an XML node and, below it, those of its children, in document
    // order; with no parent the node goes to the end of the top level.
    void AddReportNode(const QDomNode &node, QTreeWidgetItem *parent);

    // The first child of node whose text equals strText exactly; null when none does.
    static QTreeWidgetItem *FindChildNode(const QTreeWidgetItem *node, const QString &strText);

    // Attribute readers: a missing attribute is never a failure.
    static QString GetObjectDisplayName(const QDomElement &element);
    static QString GetAttributeName(const QDomElement &element);
    static QString GetAttributeImage(const QDomElement &element);
    static QString GetErrorText(const QDomElement &element);
    static QString GetWarningText(const QDomElement &element);

    // A node's image key, kept beside its picture; empty for a node without one.
    static QString ImageKey(const QTreeWidgetItem *node);
    void SetImageKey(QTreeWidgetItem *node, const QString &strKey) const;

private:
    QTreeWidgetItem *addOne(const QDomNode &node, QTreeWidgetItem *parent);

    QTreeWidget &m_tree;
    const ImageList &m_images;
    // The error texts shown under each node, for the repeat test.
    QHash<const QTreeWidgetItem *, QSet<QString>> m_errorLines;
    // Nodes marked by an error, whatever picture a later error gave them.
    QSet<const QTreeWidgetItem *> m_holdsError;
};
