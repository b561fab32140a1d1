/*
 * Plays wave files through the SDL device behind sndPlaySound and judges the outcome by return
 * values, the device's state and the bytes SDL's disk driver wrote. The fixture sets the driver's
 * environment variables first, then creates the device and installs it in the kernel layer, which
 * is the order SDL needs to pick them up. A test that wants the played bytes gives up the device
 * to get them. Separate tests cover the parsing of the sound card list and the message printed
 * when no sound output exists.
 */
#include "platform/host/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/host/sdl/SdlLibrary.h"
#include "platform/host/sdl/SoundOutputSigns.h"
#include "platform/kernel/Utf8.h"
#include "tests/alarms/AlarmTestSupport.h"

namespace {

std::wstring Wide(const std::string& s) {
    return kernel::Utf8ToWide(s);
}

// SDL's "disk" driver writes what would be played into a file, in real time.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_output = m_folder.File("played.raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "5", 1);
        m_audio = std::make_unique<host::SdlAudio>();
        kernel::InstallAudioDevice(m_audio.get());
    }
    // The kernel layer lets go of the device before it is destroyed, so it never holds a dangling
    // pointer. After PlayedBytes both steps run a second time, on null.
    void TearDown() override {
        kernel::InstallAudioDevice(nullptr);
        m_audio.reset();
    }

    // Closing the device flushes the disk driver's file.
    std::vector<uint8_t> PlayedBytes() {
        // From here m_audio is null, so a test makes its checks on the device before it asks for
        // the bytes.
        kernel::InstallAudioDevice(nullptr);
        m_audio.reset();
        return alarmtest::ReadFile(m_output);
    }

    // Declared before m_audio and so destroyed after it: the folder outlives the device that
    // writes into it.
    alarmtest::TempFolder m_folder;
    std::string m_output;
    std::unique_ptr<host::SdlAudio> m_audio;
};

// One non-zero byte is enough. An empty recording gives false, so a driver that wrote nothing
// fails the test as silence does.
bool HasSound(const std::vector<uint8_t>& pcm) {
    for (uint8_t b : pcm) {
        if (b != 0) return true;
    }
    return false;
}

TEST_F(SdlAudioTest, DecodesConvertsAndPlaysAWaveFile) {
    // Stereo 44.1 kHz in, whatever the device chose out: the conversion must run.
    const std::string tone = m_folder.File("tone.wav");
    alarmtest::WriteFile(tone, alarmtest::SineWave(44100, 2, 0.15));
    EXPECT_FALSE(m_audio->DeviceOpen());  // opened by the first play, not before
    // SND_SYNC returns after the sound has ended, which is why nothing may be playing on the next
    // line.
    ASSERT_TRUE(sndPlaySound(Wide(tone).c_str(), SND_SYNC));
    EXPECT_FALSE(m_audio->IsPlaying());
    EXPECT_TRUE(HasSound(PlayedBytes()));
}

TEST_F(SdlAudioTest, OurOwnSoundsDecode) {
    const std::string data = std::string(VORLIX_SOURCE_DIR) + "/data/";
    for (const char* name : {"alarm-beep.wav", "alarm-chime.wav", "alarm-bell.wav", "notify.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(sndPlaySound(Wide(data + name).c_str(), SND_ASYNC));
    }
    // A null name stops the current sound and counts as success.
    EXPECT_TRUE(sndPlaySound(nullptr, SND_ASYNC));
    EXPECT_FALSE(m_audio->IsPlaying());
}

TEST_F(SdlAudioTest, LoopKeepsPlayingUntilStoppedAndNoStopRefuses) {
    const std::string blip = m_folder.File("blip.wav");
    alarmtest::WriteFile(blip, alarmtest::SineWave(22050, 1, 0.02));
    ASSERT_TRUE(sndPlaySound(Wide(blip).c_str(), SND_ASYNC | SND_LOOP));
    // Ten times the sound's length: a single play would have ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(m_audio->IsPlaying());
    // SND_NOSTOP refuses instead of replacing the running sound, so the loop is still there for
    // the null call to stop.
    EXPECT_FALSE(sndPlaySound(Wide(blip).c_str(), SND_ASYNC | SND_NOSTOP));
    EXPECT_TRUE(sndPlaySound(nullptr, SND_ASYNC));
    EXPECT_FALSE(m_audio->IsPlaying());
}

TEST_F(SdlAudioTest, DamagedFilesFailAndNothingPlays) {
    const std::vector<uint8_t> good = alarmtest::SineWave(22050, 1, 0.2);
    std::vector<uint8_t> hugeChunk = good;
    // In a plain wave header the RIFF part takes 12 bytes and the format chunk 24, so "data"
    // stands at 36 and its little-endian size at 40 to 43.
    hugeChunk[40] = hugeChunk[41] = hugeChunk[42] = hugeChunk[43] = 0xFF;  // data size 4 GB
    // The cut at 30 bytes ends inside the format chunk, which spans 12 to 36; the cut at 12 leaves
    // the RIFF header with no chunk at all.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty.wav", {}},
        {"header-cut.wav", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"garbage.wav", std::vector<uint8_t>(4096, 0x5A)},
        {"riff-only.wav", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"huge-chunk.wav", hugeChunk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alarmtest::WriteFile(m_folder.File(c.name), c.bytes);
        EXPECT_FALSE(sndPlaySound(Wide(m_folder.File(c.name)).c_str(), SND_ASYNC));
        EXPECT_FALSE(m_audio->IsPlaying());
    }
    // Decoding has to fail before the device is opened, so five bad files in a row leave it
    // closed.
    EXPECT_FALSE(m_audio->DeviceOpen());
}

}  // namespace

namespace {

TEST_F(SdlAudioTest, TheStreamIsNamedVorlixAndPlaysAsAnEventSound) {
    const std::string tone = m_folder.File("tone.wav");
    alarmtest::WriteFile(tone, alarmtest::SineWave(44100, 2, 0.05));
    // The hints are read after a play because the device is opened by the first one.
    ASSERT_TRUE(sndPlaySound(Wide(tone).c_str(), SND_SYNC));
    const host::SdlApi* sdl = host::Sdl();
    ASSERT_NE(sdl, nullptr);
    for (const char* hint : {SDL_HINT_AUDIO_DEVICE_APP_NAME, SDL_HINT_AUDIO_DEVICE_STREAM_NAME}) {
        const char* value = sdl->SDL_GetHint(hint);
        // SDL_GetHint gives null for a hint that is not set; the empty string turns that into an
        // ordinary mismatch.
        EXPECT_STREQ(value ? value : "", "Vorlix") << hint;
    }
    const char* role = sdl->SDL_GetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE);
    EXPECT_STREQ(role ? role : "", "event");
}

TEST(SoundOutputSignsTest, CardsAreTheNumberedLinesOfTheCardList) {
    // A card line starts with a number, with or without spaces before it. The last case shows that
    // one such line is enough, even after a line without a number and with no newline at the end.
    const struct {
        const char* cards;
        bool listed;
    } cases[] = {
        {"", false},
        {"--- no soundcards ---\n", false},
        {" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
         "                      HDA Intel PCH at 0xf7f10000 irq 32\n",
         true},
        {"10 [Device        ]: USB-Audio - USB Audio Device\n", true},
        {"  no number here\n 1 [NVidia ]: HDA", true},
    };
    for (const auto& c : cases) EXPECT_EQ(host::ListsSoundCard(c.cards), c.listed) << c.cards;
}

// A machine without any sound output: the first sound says so in one line, later ones nothing.
TEST(NoSoundOutputTest, OneLineAtTheFirstSoundAndNothingMore) {
    // The sound servers of the session are taken away; the machine's sound card cannot be.
    alarmtest::TempFolder runtime;
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    const std::string savedRuntime = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("PULSE_SERVER");
    // A destructor does the restoring, so it also happens when GTEST_SKIP returns early.
    struct Restore {
        std::string runtime;
        ~Restore() { ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1); }
    } restore{savedRuntime};
    if (host::SoundOutputMayExist()) GTEST_SKIP() << "this machine has a sound card";
    alarmtest::TempFolder folder;
    const std::string tone = folder.File("tone.wav");
    alarmtest::WriteFile(tone, alarmtest::SineWave(44100, 2, 0.05));
    host::SdlAudio audio;
    kernel::InstallAudioDevice(&audio);
    ::testing::internal::CaptureStderr();
    // All three plays must fail, while the exact comparison below allows the message only once.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(sndPlaySound(Wide(tone).c_str(), SND_ASYNC)) << i;
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The device is a local variable, so it is uninstalled before it goes out of scope.
    kernel::InstallAudioDevice(nullptr);
    EXPECT_EQ(said, "vorlix: sounds cannot be played: no sound server or sound card\n");
}

}  // namespace
