#pragma once

#include <QStringList>

#include <thread>

namespace Platform {

// The folders where a free Tahoma-compatible face is looked for (Debian's fonts-wine).
QStringList DesignFontFolders();

// Makes the designed face "Tahoma" available to the program: when no Tahoma is
// installed, the faces found in folders are registered for this process. True when
// Tahoma can be used afterwards.
bool EnsureDesignFont(const QStringList &folders = DesignFontFolders());

// Loads the system's font configuration (fontconfig's tens of files and caches) on a
// thread of its own, so that it is ready when the first window asks for a font rather
// than loaded then. Made before the QApplication, whose connection to the display it
// overlaps; Wait() is called before the first widget is made, and by the destructor.
class FontConfigurationLoader {
public:
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader &) = delete;
    FontConfigurationLoader &operator=(const FontConfigurationLoader &) = delete;

    void Wait();

private:
    std::thread m_loading;
};

} // namespace Platform
