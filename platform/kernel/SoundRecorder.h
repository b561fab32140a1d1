#pragma once
// An audio device for tests: it decodes nothing but the wave header, remembers every request and
// "plays" a non-looping sound for the file's duration on the current kernel clock, so a fake
// clock decides when it has ended.
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/kernel/Sound.h"

namespace kernel {

// Length in milliseconds of a RIFF/WAVE file's audio; nullopt when the header is not a usable
// wave header (no fmt or data chunk, impossible format values, truncated).
std::optional<uint32_t> WaveDurationMs(const std::vector<uint8_t>& wave);

class RecordingAudioDevice : public AudioDevice {
  public:
    struct Played {
        std::string path;
        UINT flags = 0;
        bool loop = false;
    };

    bool Play(const SoundRequest& request) override;
    void Stop() override;
    bool IsPlaying() override;
    // A recorder cannot block for real time: a synchronous play counts as played to its end.
    void WaitUntilSilent() override;

    std::vector<Played> History() const;
    int StopCount() const;
    void Clear();

  private:
    mutable std::mutex m_mutex;
    std::vector<Played> m_history;
    int m_stops = 0;
    bool m_active = false;
    bool m_loop = false;
    uint32_t m_startTick = 0;
    uint32_t m_durationMs = 0;
};

}  // namespace kernel
