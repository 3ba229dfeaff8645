/*
 * Fills a hash with one icon per key, loaded from the library's resources, and loads the larger
 * information picture separately on request.
 */
#include "imagelist.h"

// Resources of a static library are registered by hand; this must sit outside a namespace.
static void initReportResources() { Q_INIT_RESOURCE(report); }

ImageList::ImageList()
{
    initReportResources();
    // The key is lowercased because resource paths are case-sensitive: "PfdFail" is read from
    // :/report/images/pfdfail.png.
    for (const QString &key : Keys())
        m_pictures.insert(key, QIcon(QStringLiteral(":/report/images/%1.png").arg(key.toLower())));
}

const QStringList &ImageList::Keys()
{
    static const QStringList keys{
        QStringLiteral("Pass"),    QStringLiteral("Fail"),    QStringLiteral("Object"),
        QStringLiteral("String"),  QStringLiteral("Integer"), QStringLiteral("Real"),
        QStringLiteral("Enum"),    QStringLiteral("Date"),    QStringLiteral("Boolean"),
        QStringLiteral("CMError"), QStringLiteral("CMWarning"), QStringLiteral("Warn"),
        QStringLiteral("PfdFail"), QStringLiteral("Pfd"),
    };
    return keys;
}

QPixmap ImageList::InformationPicture()
{
    // Being static, this can run before an ImageList exists, so it registers the resources itself.
    initReportResources();
    return QPixmap(QStringLiteral(":/report/images/information.png"));
}
