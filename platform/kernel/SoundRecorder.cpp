/*
 * Simulates sound output from the playing time in a wave header. Play stores the request, start
 * tick and duration, and IsPlaying compares them with the current clock. One mutex guards this
 * state, so calls may come from several threads.
 */
#include "platform/kernel/SoundRecorder.h"

#include <cstring>

#include "platform/kernel/Clock.h"

namespace kernel {
namespace {

uint32_t ReadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

// Walks the chunks after the 12-byte RIFF header up to the data chunk. The fmt chunk must come
// before it, since it supplies the byte rate; other chunks are skipped.
std::optional<uint32_t> WaveDurationMs(const std::vector<uint8_t>& wave) {
    const size_t n = wave.size();
    const uint8_t* p = wave.data();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    uint32_t bytesPerSecond = 0;
    for (size_t at = 12; at + 8 <= n;) {
        const uint32_t size = ReadLe32(p + at + 4);
        const size_t body = at + 8;
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > n) return std::nullopt;
            const uint16_t channels = ReadLe16(p + body + 2);
            const uint32_t rate = ReadLe32(p + body + 4);
            const uint16_t blockAlign = ReadLe16(p + body + 12);
            bytesPerSecond = ReadLe32(p + body + 8);
            if (channels == 0 || rate == 0 || blockAlign == 0 || bytesPerSecond == 0) {
                return std::nullopt;
            }
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            if (bytesPerSecond == 0 || size == 0 || body + size > n) return std::nullopt;
            // 88200 bytes at 176400 bytes per second give 500 ms. The product is 64-bit because
            // from 4294968 bytes on it exceeds 32 bits.
            return static_cast<uint32_t>(uint64_t{size} * 1000 / bytesPerSecond);
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool RecordingAudioDevice::Play(const SoundRequest& request) {
    std::optional<uint32_t> duration = WaveDurationMs(request.wave);
    if (!duration) return false;
    std::lock_guard lock(m_mutex);
    m_history.push_back({request.path, request.flags, request.loop});
    m_active = true;
    m_loop = request.loop;
    m_startTick = CurrentClock().TickCount();
    m_durationMs = *duration;
    return true;
}

void RecordingAudioDevice::Stop() {
    std::lock_guard lock(m_mutex);
    m_active = false;
    ++m_stops;
}

bool RecordingAudioDevice::IsPlaying() {
    std::lock_guard lock(m_mutex);
    // No timer ends a sound; it expires when asked. Started at tick 1000 with 500 ms, it plays at
    // 1499 and has ended at 1500.
    if (m_active && !m_loop && CurrentClock().TickCount() - m_startTick >= m_durationMs) {
        m_active = false;
    }
    return m_active;
}

void RecordingAudioDevice::WaitUntilSilent() {
    std::lock_guard lock(m_mutex);
    // A loop has no end to skip to, so it stays active until Stop or a new Play.
    if (!m_loop) m_active = false;
}

std::vector<RecordingAudioDevice::Played> RecordingAudioDevice::History() const {
    std::lock_guard lock(m_mutex);
    return m_history;
}

int RecordingAudioDevice::StopCount() const {
    std::lock_guard lock(m_mutex);
    return m_stops;
}

void RecordingAudioDevice::Clear() {
    std::lock_guard lock(m_mutex);
    // Resets only the records; an active sound stays active.
    m_history.clear();
    m_stops = 0;
}

}  // namespace kernel
