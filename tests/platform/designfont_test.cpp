#include "platform/designfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The free face from fonts-wine, which scripts/setup installs, makes "Tahoma" usable.
TEST(DesignFont, TheWineFaceIsRegisteredWhenNoTahomaIsInstalled)
{
    const bool installed = QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive);
    // Folders without the faces cannot supply it.
    if (!installed) {
        EXPECT_FALSE(Platform::EnsureDesignFont({QStringLiteral("/nonexistent")}));
    }
    ASSERT_TRUE(Platform::EnsureDesignFont()) << "fonts-wine is not installed";
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    QLabel label;
    label.setFont(tahoma);
    EXPECT_EQ(QFontInfo(label.font()).family(), QStringLiteral("Tahoma"));
    // Asking again registers nothing more.
    EXPECT_TRUE(Platform::EnsureDesignFont({}));
}

} // namespace
