#include "designfont.h"

#include <QDir>
#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace Platform {

namespace {
const QString kTahoma = QStringLiteral("Tahoma");

bool tahomaKnown()
{
    return QFontDatabase::families().contains(kTahoma, Qt::CaseInsensitive);
}
} // namespace

QStringList DesignFontFolders()
{
    return {QStringLiteral("/usr/share/wine/fonts"), QStringLiteral("/usr/lib/wine/fonts")};
}

bool EnsureDesignFont(const QStringList &folders)
{
    if (tahomaKnown())
        return true;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &face : {QStringLiteral("tahoma.ttf"), QStringLiteral("tahomabd.ttf")}) {
            if (dir.exists(face))
                QFontDatabase::addApplicationFont(dir.filePath(face));
        }
        if (tahomaKnown())
            return true;
    }
    return false;
}

FontConfigurationLoader::FontConfigurationLoader()
    : m_loading([] {
          // Loading is thread-safe in fontconfig: should Qt load it at the same time, one of
          // the two configurations is kept and the other dropped.
          FcInit();
      })
{ }

FontConfigurationLoader::~FontConfigurationLoader()
{
    Wait();
}

void FontConfigurationLoader::Wait()
{
    if (m_loading.joinable())
        m_loading.join();
}

} // namespace Platform
