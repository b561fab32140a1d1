/*
 * Looks for signs of a sound output without opening one: environment variables first, then the
 * sockets of sound servers, then the kernel's card list and the OSS device. The first sign found
 * ends the search.
 */
#include "platform/host/sdl/SoundOutputSigns.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace host {
namespace {

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Shows only that the path is there, not that a server still listens on it.
bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

bool ListsSoundCard(std::string_view cards) {
    // Each card starts a line with its number: " 0 [PCH            ]: HDA-Intel - ...".
    size_t at = 0;
    while (at < cards.size()) {
        // A last line without a newline gives npos, which is cut to the text's size, so that line
        // is examined too.
        const size_t end = std::min(cards.find('\n', at), cards.size());
        std::string_view line = cards.substr(at, end - at);
        const size_t first = line.find_first_not_of(' ');
        // A text such as "--- no soundcards ---" does not begin with a digit and so counts as no
        // card.
        if (first != std::string_view::npos && line[first] >= '0' && line[first] <= '9') {
            return true;
        }
        at = end + 1;
    }
    return false;
}

bool SoundOutputMayExist() {
    if (Named("SDL_AUDIODRIVER") || Named("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        const std::string folder = runtime;
        for (const char* socket : {"/pulse/native", "/pipewire-0"}) {
            if (Exists(folder + socket)) return true;
        }
    }
    // A system-wide server.
    if (Exists("/run/pulse/native") || Exists("/var/run/pulse/native")) return true;
    // If the file cannot be opened the text is empty, which lists no card.
    std::ifstream cards("/proc/asound/cards");
    const std::string text((std::istreambuf_iterator<char>(cards)),
                           std::istreambuf_iterator<char>());
    return ListsSoundCard(text) || access("/dev/dsp", W_OK) == 0;
}

}  // namespace host
