#include "platform/kernel/Sound.h"

#include <atomic>
#include <mutex>
#include <string>

#include "platform/kernel/OwnFiles.h"
#include "platform/kernel/Utf8.h"

namespace kernel {
namespace {

// Alarm sounds are seconds long; anything far larger is not a sound we want in memory.
constexpr size_t kMaxWaveBytes = 64 * 1024 * 1024;

std::atomic<AudioDevice*> g_device{nullptr};

// Serialises the play/stop decisions of the window thread and of worker threads (the pace-lap
// beep), so "is something playing, then play" cannot interleave.
std::mutex& SoundMutex() {
    static std::mutex mutex;
    return mutex;
}

// A FIFO or device in place of a sound is refused without blocking: it would stop every timer.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    std::string content;
    if (ReadRegularFile(path, Owner::Anyone, kMaxWaveBytes, &content) != 0 || content.empty())
        return false;
    bytes->assign(content.begin(), content.end());
    return true;
}

}  // namespace

void InstallAudioDevice(AudioDevice* device) {
    std::lock_guard lock(SoundMutex());
    AudioDevice* old = g_device.exchange(device);
    if (old && old != device) old->Stop();
}

AudioDevice* InstalledAudioDevice() {
    return g_device.load();
}

bool SoundIsPlaying() {
    AudioDevice* device = g_device.load();
    return device && device->IsPlaying();
}

}  // namespace kernel

BOOL sndPlaySound(const wchar_t* file, UINT flags) {
    using namespace kernel;
    std::unique_lock lock(SoundMutex());
    AudioDevice* device = InstalledAudioDevice();
    if (file == nullptr || file[0] == L'\0') {
        if (device) device->Stop();
        return TRUE;
    }
    const bool async = (flags & SND_ASYNC) != 0;
    const bool loop = (flags & SND_LOOP) != 0;
    if (!device || (loop && !async)) return FALSE;
    if ((flags & SND_NOSTOP) && device->IsPlaying()) return FALSE;

    SoundRequest request;
    request.path = WideToUtf8(file);
    request.loop = loop;
    request.flags = flags;
    if (!ReadWholeFile(request.path, &request.wave)) return FALSE;
    if (!device->Play(request)) return FALSE;
    if (!async) {
        // Other threads may stop or replace the sound while this one waits.
        lock.unlock();
        device->WaitUntilSilent();
    }
    return TRUE;
}
