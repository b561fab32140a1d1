/*
 * Sorts each argument against a small table of spellings and turns the result into one outcome: go
 * on, or end with an exit code. The scan only notes requests for help and version and acts on them
 * after the loop, so an unknown option later on the line still wins over both. Text goes to the
 * two streams the caller passes in, and the version is read from the program file's own version
 * record.
 */
#include "app/CommandLine.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/Module.h"
#include "platform/kernel/Utf8.h"
#include "platform/kernel/Version.h"

namespace {

constexpr char kUsage[] =
    "Usage: vorlix [OPTION]\n"
    "Three countdown timers, three stopwatches and a clock in a handheld's screen.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  VORLIX_SCREEN=WxH   device screen: 240x320 (default), 240x240 or 320x240\n"
    "  VORLIX_ZOOM=N       window zoom 1 to 8 (default: the desktop's scale and size)\n"
    "  VORLIX_HOST=NAME    window system: x11, sdl or headless (default: x11 on X11,\n"
    "                      sdl on Wayland)\n";

enum class Option { Help, Version, Unknown, NotAnOption };

constexpr struct {
    const char* spelling;
    Option option;
} kOptions[] = {
    {"-h", Option::Help},
    {"--help", Option::Help},
    {"--version", Option::Version},
};

Option OptionOf(const char* argument) {
    for (const auto& entry : kOptions) {
        if (std::strcmp(argument, entry.spelling) == 0) return entry.option;
    }
    // A lone "-" counts as unknown too, while an empty argument shows its terminator here and is
    // no option.
    return argument[0] == '-' ? Option::Unknown : Option::NotAnOption;
}

int PrintVersion(std::FILE* out, std::FILE* err) {
    const std::wstring program = kernel::Utf8ToWide(kernel::ProgramPath());
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(program.c_str(), &handle);
    std::vector<char> block(size);
    void* value = nullptr;
    UINT bytes = 0;
    // A size of 0 ends the test first, so the empty block is never read.
    if (size == 0 || !GetFileVersionInfo(program.c_str(), handle, size, block.data()) ||
        !VerQueryValue(block.data(), L"\\", &value, &bytes)) {
        std::fprintf(err, "vorlix: the program file holds no version record\n");
        return 1;
    }
    // This points into block, which has to stay alive until the numbers are printed. Each 32-bit
    // half packs two of them: 0x00010002 prints as 1.2.
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    std::fprintf(out, "vorlix %u.%u.%u.%u\n", static_cast<unsigned>(fixed->dwFileVersionMS >> 16),
                 static_cast<unsigned>(fixed->dwFileVersionMS & 0xFFFF),
                 static_cast<unsigned>(fixed->dwFileVersionLS >> 16),
                 static_cast<unsigned>(fixed->dwFileVersionLS & 0xFFFF));
    return 0;
}

}  // namespace

CommandLineOutcome HandleCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err) {
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        // "--" ends the options: what follows is left alone as any other argument.
        if (std::strcmp(argv[i], "--") == 0) break;
        switch (OptionOf(argv[i])) {
            case Option::Help:
                help = true;
                break;
            case Option::Version:
                version = true;
                break;
            case Option::Unknown:
                std::fprintf(err, "vorlix: unknown option '%s'\n%s", argv[i], kUsage);
                return {false, 2};
            case Option::NotAnOption:
                break;
        }
    }
    // Help wins when both were given, in either order.
    if (help) {
        std::fputs(kUsage, out);
        return {false, 0};
    }
    if (version) return {false, PrintVersion(out, err)};
    return {};
}
