/*
 * Works out one enlargement factor from several desktop settings. Each hint is turned into a
 * number, with 0 for one that is missing or malformed, and the first number within range wins. The
 * X resource text is parsed separately, and its result goes in through the hints.
 */
#include "platform/host/DesktopScale.h"

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

constexpr int kBaseDpi = 96;
constexpr double kLargestScale = 8;

// A plain decimal number ("2", "1.25"); not strtod, whose decimal point is the locale's.
double Decimal(const char* text, bool wholeOnly) {
    if (text == nullptr || *text == '\0') return 0;
    double value = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
    // At least one digit must come before the point, so ".5" gives 0.
    if (p == text) return 0;
    if (*p == '.' && !wholeOnly) {
        double unit = 0.1;
        for (++p; *p >= '0' && *p <= '9'; ++p, unit /= 10) value += (*p - '0') * unit;
    }
    // Anything left over voids the whole value: "2x" gives 0, and so does "1.5" when only whole
    // numbers are allowed.
    return *p == '\0' ? value : 0;
}

bool Usable(double scale) {
    return scale > 0 && scale <= kLargestScale;
}

}  // namespace

double DesktopScale(const DesktopScaleHints& hints) {
    // With gdkScale "1.5", no qtScaleFactor and an xftDpi of 144, the first two give 0 and the
    // third gives 144 / 96 = 1.5.
    const double candidates[] = {
        Decimal(hints.gdkScale, true),
        Decimal(hints.qtScaleFactor, false),
        static_cast<double>(hints.xftDpi) / kBaseDpi,
        static_cast<double>(hints.outputScale),
    };
    for (double scale : candidates) {
        if (Usable(scale)) return scale;
    }
    return 1;
}

int XftDpiFromResources(const char* resources) {
    if (resources == nullptr) return 0;
    constexpr char kName[] = "Xft.dpi:";
    // Each resource is a line "name:<blanks>value".
    for (const char* line = resources; *line != '\0';) {
        const char* end = std::strchr(line, '\n');
        const size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
        if (length > sizeof kName - 1 && std::strncmp(line, kName, sizeof kName - 1) == 0) {
            const char* value = line + sizeof kName - 1;
            while (*value == ' ' || *value == '\t') ++value;
            // A double, so a long run of digits cannot overflow an int before the range test.
            double dpi = 0;
            const char* p = value;
            for (; p < line + length && *p >= '0' && *p <= '9'; ++p) dpi = dpi * 10 + (*p - '0');
            // Some desktops write a fraction ("96.0"); it is dropped.
            if (p > value && dpi > 0 && dpi < 10000) return static_cast<int>(dpi);
            // The first Xft.dpi line with a value decides, even if it is unusable.
            return 0;
        }
        if (end == nullptr) break;
        line = end + 1;
    }
    return 0;
}

DesktopScaleHints EnvironmentScaleHints(int xftDpi, int outputScale) {
    // The strings belong to the environment, so the hints should be used before it is changed.
    return {std::getenv("GDK_SCALE"), std::getenv("QT_SCALE_FACTOR"), xftDpi, outputScale};
}

}  // namespace host
