#pragma once

#include <QStringList>

namespace Platform {

// The folders where a free Tahoma-compatible face is looked for (Debian's fonts-wine).
QStringList DesignFontFolders();

// Makes the designed face "Tahoma" available to the program: when no Tahoma is
// installed, the faces found in folders are registered for this process. True when
// Tahoma can be used afterwards.
bool EnsureDesignFont(const QStringList &folders = DesignFontFolders());

} // namespace Platform
