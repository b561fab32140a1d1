/*
 * Plays one wave sound at a time through SDL, opening the device on demand and closing it after
 * silence. Play decodes the file, opens the device, converts the samples to the device's format
 * and publishes the clip, which SDL's audio thread copies out in Fill. A closer thread waits for
 * enough silent periods and then closes the device. m_deviceMutex guards the device and its setup,
 * m_stateMutex the clip and playback state; where both are needed, the device mutex is taken
 * first.
 */
#include "platform/host/sdl/SdlAudio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/host/sdl/SdlLibrary.h"
#include "platform/host/sdl/SoundOutputSigns.h"

namespace host {
namespace {

// Periods of silence played after a sound before the device closes, so the backend has played
// the sound's last samples out.
constexpr int kDrainPeriods = 2;

// Owns the sample buffer SDL_LoadWAV_RW allocates, so each early return in Play still frees it
// with SDL_FreeWAV. `sdl` must outlive it.
struct WaveBuffer {
    explicit WaveBuffer(const SdlApi& sdl) : sdl(sdl) {}
    ~WaveBuffer() {
        if (data) sdl.SDL_FreeWAV(data);
    }
    WaveBuffer(const WaveBuffer&) = delete;
    WaveBuffer& operator=(const WaveBuffer&) = delete;

    const SdlApi& sdl;
    SDL_AudioSpec spec{};
    uint8_t* data = nullptr;
    uint32_t length = 0;
};

struct StreamDeleter {
    const SdlApi* sdl;
    void operator()(SDL_AudioStream* s) const { sdl->SDL_FreeAudioStream(s); }
};

bool Decode(const SdlApi& sdl, const std::vector<uint8_t>& file, WaveBuffer* wave) {
    // A file cut short is refused rather than played in part.
    sdl.SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    // SDL_RWFromConstMem takes its size as an int, so a larger file would overflow the cast.
    if (file.empty() || file.size() > static_cast<size_t>(INT32_MAX)) return false;
    SDL_RWops* rw = sdl.SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw) return false;
    // The 1 makes SDL close `rw` whether or not loading succeeds, so it is not freed here.
    if (!sdl.SDL_LoadWAV_RW(rw, 1, &wave->spec, &wave->data, &wave->length)) return false;
    return wave->length > 0;
}

bool Convert(const SdlApi& sdl, const WaveBuffer& wave, uint16_t format, int channels, int rate,
             std::vector<uint8_t>* out) {
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        sdl.SDL_NewAudioStream(wave.spec.format, wave.spec.channels, wave.spec.freq, format,
                               channels, rate),
        StreamDeleter{&sdl});
    // The flush tells the stream that no more input follows; without it, samples held back for
    // resampling would be missing from the end.
    if (!stream ||
        sdl.SDL_AudioStreamPut(stream.get(), wave.data, static_cast<int>(wave.length)) != 0 ||
        sdl.SDL_AudioStreamFlush(stream.get()) != 0) {
        return false;
    }
    out->resize(static_cast<size_t>(sdl.SDL_AudioStreamAvailable(stream.get())));
    if (out->empty()) return false;
    int got = sdl.SDL_AudioStreamGet(stream.get(), out->data(), static_cast<int>(out->size()));
    if (got <= 0) return false;
    // Trims the buffer to the bytes actually delivered, so Fill does not play leftover zeros.
    out->resize(static_cast<size_t>(got));
    return true;
}

}  // namespace

SdlAudio::SdlAudio() : SdlAudio(ProcessSdl()) {}

SdlAudio::SdlAudio(SdlLibrary& library) : m_library(library) {}

// The closer is joined before m_deviceMutex is taken, because it may need that mutex to finish its
// round. The device closes without m_stateMutex held, since closing waits for a callback that may
// be asking for it.
SdlAudio::~SdlAudio() {
    {
        std::lock_guard lock(m_stateMutex);
        m_shutdown = true;
        m_playing = false;
        m_clip.clear();
    }
    m_changed.notify_all();
    if (m_closer.joinable()) m_closer.join();
    std::lock_guard lock(m_deviceMutex);
    if (m_device) m_sdl->SDL_CloseAudioDevice(m_device);
    if (m_subsystemUp) m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Call with m_deviceMutex held and m_sdl set. The subsystem stays up when the device closes, so a
// later open skips that part.
bool SdlAudio::EnsureDeviceOpen() {
    if (m_device) return true;
    if (m_noOutput) return false;
    if (!m_subsystemUp) {
        if (!SoundOutputMayExist()) {
            NoOutput("no sound server or sound card");
            return false;
        }
        // What the desktop's sound server shows for the stream, and how it treats it: an alarm
        // is an event sound, not music.
        m_sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Vorlix");
        m_sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Vorlix");
        m_sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "event");
        if (m_sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            NoOutput(m_sdl->SDL_GetError());
            return false;
        }
        m_subsystemUp = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_device = m_sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (!m_device) {
        NoOutput(m_sdl->SDL_GetError());
        return false;
    }
    // SDL may grant another format than the one wanted, so Convert and Fill go by `have`. The
    // device starts paused, so this is written before the callback first reads it.
    m_format = {have.format, have.channels, have.freq, have.silence};
    // Started with the first device and kept for later ones.
    if (!m_closer.joinable()) m_closer = std::thread([this] { CloseWhenDrained(); });
    return true;
}

void SdlAudio::NoOutput(const char* why) {
    // Said once: the pace-lap beep would say it at every lap. A later play tries again only where
    // a device may come (a server that starts later); without any sign of one it stays quiet.
    if (!m_toldNoOutput) {
        std::fprintf(stderr, "vorlix: sounds cannot be played: %s\n", why);
        m_toldNoOutput = true;
    }
    m_noOutput = !SoundOutputMayExist();
}

// Replaces whatever is playing. A file that cannot be decoded or converted returns before the clip
// is touched, so the earlier sound goes on.
bool SdlAudio::Play(const kernel::SoundRequest& request) {
    const SdlApi* sdl = m_library.Get();
    if (sdl == nullptr) return false;
    WaveBuffer wave(*sdl);
    if (!Decode(*sdl, request.wave, &wave)) return false;
    // Held to the end, so the closer cannot close the device between opening it and starting the
    // clip.
    std::lock_guard device(m_deviceMutex);
    m_sdl = sdl;
    if (!EnsureDeviceOpen()) return false;
    std::vector<uint8_t> clip;
    // Possible only now, as the target format is not known until the device is open.
    if (!Convert(*sdl, wave, m_format.format, m_format.channels, m_format.rate, &clip))
        return false;
    {
        std::lock_guard lock(m_stateMutex);
        m_clip = std::move(clip);
        m_position = 0;
        m_loop = request.loop;
        m_playing = true;
        m_silentPeriods = 0;
    }
    m_changed.notify_all();
    m_sdl->SDL_PauseAudioDevice(m_device, 0);
    return true;
}

// Leaves the device open: the callback goes on with silence, and the closer shuts it once enough
// periods have passed.
void SdlAudio::Stop() {
    {
        std::lock_guard lock(m_stateMutex);
        m_playing = false;
        m_clip.clear();
    }
    m_changed.notify_all();
}

bool SdlAudio::IsPlaying() {
    std::lock_guard lock(m_stateMutex);
    return m_playing;
}

void SdlAudio::WaitUntilSilent() {
    std::unique_lock lock(m_stateMutex);
    m_changed.wait(lock, [this] { return !m_playing || m_shutdown; });
}

bool SdlAudio::DeviceOpen() {
    std::lock_guard lock(m_deviceMutex);
    return m_device != 0;
}

void SdlAudio::CloseWhenDrained() {
    std::unique_lock state(m_stateMutex);
    for (;;) {
        m_changed.wait(state, [this] {
            return m_shutdown || (!m_playing && m_silentPeriods >= kDrainPeriods);
        });
        if (m_shutdown) return;
        // Play takes the device mutex and then the state mutex; asking for the device while
        // holding the state could deadlock with it.
        state.unlock();
        {
            std::lock_guard device(m_deviceMutex);
            std::unique_lock recheck(m_stateMutex);
            // A play may have started while neither lock was held.
            const bool drained = !m_playing && m_device;
            // Without this reset the wait's condition would stay true after closing, and the loop
            // would spin.
            m_silentPeriods = 0;
            recheck.unlock();
            // Not under the state lock: closing waits for a callback that may want it.
            if (drained) {
                m_sdl->SDL_CloseAudioDevice(m_device);
                m_device = 0;
            }
        }
        state.lock();
    }
}

void SdlAudio::Callback(void* self, uint8_t* stream, int len) {
    static_cast<SdlAudio*>(self)->Fill(stream, len);
}

// Runs on SDL's audio thread and must fill all `len` bytes. For a 3000-byte clip and a 4096-byte
// request, a single play copies 3000 bytes and pads 1096 with silence; a looping one copies 3000,
// rewinds and takes 1096 more from the start.
void SdlAudio::Fill(uint8_t* stream, int len) {
    bool notify = false;
    {
        std::lock_guard lock(m_stateMutex);
        const size_t want = static_cast<size_t>(len);
        size_t done = 0;
        while (m_playing && done < want) {
            size_t n = std::min(want - done, m_clip.size() - m_position);
            std::memcpy(stream + done, m_clip.data() + m_position, n);
            done += n;
            m_position += n;
            if (m_position < m_clip.size()) continue;
            m_position = 0;
            // n is 0 only for an empty clip, which would otherwise loop here for ever without
            // filling anything.
            if (!m_loop || n == 0) {
                m_playing = false;
                notify = true;
            }
        }
        std::memset(stream + done, m_format.silence, want - done);
        if (m_playing) {
            m_silentPeriods = 0;
        } else if (done == 0) {
            // Only a period with no sound in it counts; the one carrying the clip's last bytes
            // does not. At 44100 Hz and 1024 samples a period lasts about 23 ms, so two take about
            // 46.
            ++m_silentPeriods;
            notify = true;
        }
    }
    if (notify) m_changed.notify_all();
}

void InstallSdlAudio() {
    PrepareSdlEnvironment();
    // Built on the first call, after the environment is prepared, and kept until the process
    // exits, so the installed pointer stays valid while the program runs.
    static SdlAudio audio;
    kernel::InstallAudioDevice(&audio);
}

}  // namespace host
