// What the first sound costs a program that has not loaded SDL yet, on the thread that plays it:
// loading libSDL2 and resolving its functions, then the first play (SDL's audio start, the
// device's opening, decoding), then a later play for comparison; and the resident memory before
// and after. One start measures one first sound: bench/first_sound.sh runs it several times.
// Usage: first_sound_bench file.wav
#include <time.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/host/sdl/SdlAudio.h"
#include "platform/host/sdl/SdlLibrary.h"
#include "platform/kernel/Utf8.h"

namespace {

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> value) return value;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s file.wav\n", argv[0]);
        return 2;
    }
    const std::wstring file = kernel::Utf8ToWide(argv[1]);
    host::InstallSdlAudio();
    const long before = ResidentKb();
    const double t0 = NowMs();
    if (host::Sdl() == nullptr) return 1;
    const double t1 = NowMs();
    const bool played = sndPlaySound(file.c_str(), SND_ASYNC);
    const double t2 = NowMs();
    if (!played) {
        std::printf("load %.2f ms, first play failed after %.2f ms\n", t1 - t0, t2 - t1);
        return 1;
    }
    kernel::InstalledAudioDevice()->WaitUntilSilent();
    const long after = ResidentKb();
    const double t3 = NowMs();
    sndPlaySound(file.c_str(), SND_ASYNC);
    const double t4 = NowMs();
    std::printf("load %.2f ms, first play %.2f ms, later play %.2f ms, resident %ld -> %ld kB\n",
                t1 - t0, t2 - t1, t4 - t3, before, after);
    sndPlaySound(nullptr, SND_ASYNC);
    return 0;
}
