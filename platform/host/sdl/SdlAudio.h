#pragma once
// The desktop's sound output: SDL2 audio, loaded and opened on the first play (start-up does not
// pay for it) and closed again once the sound has ended, so an idle program has no audio thread
// running. Without SDL every play fails and nothing else changes.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/kernel/Sound.h"

namespace host {

struct SdlApi;
class SdlLibrary;

class SdlAudio : public kernel::AudioDevice {
  public:
    SdlAudio();
    // Plays through `library`, which must outlive it.
    explicit SdlAudio(SdlLibrary& library);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Play(const kernel::SoundRequest& request) override;
    void Stop() override;
    bool IsPlaying() override;
    void WaitUntilSilent() override;

    // Whether an SDL audio device is open right now (tests: it closes after the sound).
    bool DeviceOpen();

  private:
    struct Format {
        uint16_t format = 0;
        int channels = 0;
        int rate = 0;
        uint8_t silence = 0;
    };

    bool EnsureDeviceOpen();
    // No output could be had: one line on standard error for the whole run.
    void NoOutput(const char* why);
    void CloseWhenDrained();
    static void Callback(void* self, uint8_t* stream, int len);
    void Fill(uint8_t* stream, int len);

    SdlLibrary& m_library;
    // Open and close; never held by the audio callback.
    std::mutex m_deviceMutex;
    const SdlApi* m_sdl = nullptr;  // once the library has loaded
    uint32_t m_device = 0;
    bool m_subsystemUp = false;
    bool m_noOutput = false;  // nothing to play on, and no sign that anything will come
    bool m_toldNoOutput = false;
    Format m_format;
    std::thread m_closer;

    // Shared with the audio callback.
    std::mutex m_stateMutex;
    std::condition_variable m_changed;
    std::vector<uint8_t> m_clip;  // in the device's format
    size_t m_position = 0;
    bool m_loop = false;
    bool m_playing = false;
    int m_silentPeriods = 0;  // callbacks since the sound ended
    bool m_shutdown = false;
};

// Installs one process-wide SdlAudio as the kernel's audio device; call before other threads run
// (it prepares the environment SDL will start in).
void InstallSdlAudio();

}  // namespace host
