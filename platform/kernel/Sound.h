#pragma once
// Playing a wave file: one sound at a time, asynchronous, optionally looping, optionally refusing
// to interrupt a sound that plays. The program calls sndPlaySound; the sound itself goes to an
// AudioDevice that the host installs (SDL audio on the desktop, a recorder in tests).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/Types.h"

constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_LOOP = 0x0008;
constexpr UINT SND_NOSTOP = 0x0010;

// Plays `file` (a native path). A null or empty name stops the sound playing and succeeds.
// Fails (FALSE, nothing plays, the playing sound goes on) when the file is missing or cannot be
// decoded, when SND_NOSTOP is given while a sound plays, and for SND_LOOP without SND_ASYNC.
// Safe to call from any thread.
BOOL sndPlaySound(const wchar_t* file, UINT flags);

namespace kernel {

// What the device is asked to play.
struct SoundRequest {
    std::string path;           // for diagnostics and tests; the device decodes `wave`
    std::vector<uint8_t> wave;  // the whole file
    bool loop = false;
    UINT flags = 0;  // as given to sndPlaySound
};

// A sound output. Calls come serialised from sndPlaySound; IsPlaying may be asked at any time and
// must turn false by itself when a non-looping sound has ended.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Replaces whatever plays. False when the data cannot be decoded or no output is available;
    // then nothing plays.
    virtual bool Play(const SoundRequest& request) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    // Blocks until nothing plays (the end of a non-looping sound, or Stop from another thread).
    virtual void WaitUntilSilent() = 0;
};

// The device of the process; nullptr (the default) makes every play fail. Not owned.
void InstallAudioDevice(AudioDevice* device);
AudioDevice* InstalledAudioDevice();

// Whether a sound is playing now (false without a device).
bool SoundIsPlaying();

}  // namespace kernel
