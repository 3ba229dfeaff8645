#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The report tree's pictures: fourteen 16 x 16 images under their keys, and the window's
// 32 x 32 information picture. They ship as resources of this library.
class ImageList {
public:
    ImageList();

    // The keys in the list's order: "Pass", "Fail", "Object", ... "PfdFail", "Pfd".
    static const QStringList &Keys();

    // The picture under a key; a null icon for the empty key or a key not in the list.
    QIcon Picture(const QString &strKey) const { return m_pictures.value(strKey); }
    bool Contains(const QString &strKey) const { return m_pictures.contains(strKey); }

    static QPixmap InformationPicture();

private:
    QHash<QString, QIcon> m_pictures;
};
