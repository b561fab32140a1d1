#pragma once
// How much the desktop enlarges what it shows, from the settings that toolkits follow. Pure, so
// that the hosts share it and tests give it tables.
namespace host {

// What the desktop says of its scale; null or 0 where it says nothing.
struct DesktopScaleHints {
    const char* gdkScale = nullptr;       // GDK_SCALE: a whole number
    const char* qtScaleFactor = nullptr;  // QT_SCALE_FACTOR: a decimal number such as 1.5
    int xftDpi = 0;                       // Xft.dpi of the X resources; 96 is a scale of 1
    int outputScale = 0;                  // the Wayland output's scale
};

// The first hint that is usable, in the order of the fields; 1 when none is.
double DesktopScale(const DesktopScaleHints& hints);

// Xft.dpi in an X resource database's text (the root's RESOURCE_MANAGER); 0 when it is absent
// or not a positive number.
int XftDpiFromResources(const char* resources);

// The hints of this process's environment (GDK_SCALE, QT_SCALE_FACTOR) with the given Xft.dpi
// and output scale.
DesktopScaleHints EnvironmentScaleHints(int xftDpi, int outputScale);

}  // namespace host
