/*
 * Plays WAV files through sndPlaySound against a fake clock and a recording audio device, so the
 * length of a sound is checked without waiting or making noise. The fixture installs both fakes
 * and writes a half-second tone. Each fixture test then plays by path and reads the outcome from
 * the return value, the device's history and SoundIsPlaying. The last test runs without the
 * fixture and with no device installed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/kernel/Clock.h"
#include "platform/kernel/Sound.h"
#include "platform/kernel/SoundRecorder.h"
#include "platform/kernel/Utf8.h"
#include "tests/alarms/AlarmTestSupport.h"

namespace {

// Paths stay UTF-8 here and are widened for the call alone. The temporary lives until the end of
// the full expression, so passing its c_str() straight to sndPlaySound is valid.
std::wstring Wide(const std::string& s) {
    return kernel::Utf8ToWide(s);
}

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kernel::InstallClock(&m_clock);
        kernel::InstallAudioDevice(&m_device);
        m_tone = m_folder.File("tone.wav");
        alarmtest::WriteFile(m_tone, alarmtest::SineWave(22050, 1, 0.5));  // 500 ms
    }
    // The kernel was given the addresses of fixture members, so both are uninstalled here, before
    // those members are destroyed.
    void TearDown() override {
        kernel::InstallAudioDevice(nullptr);
        kernel::InstallClock(nullptr);
    }

    kernel::FakeClock m_clock;
    kernel::RecordingAudioDevice m_device;
    alarmtest::TempFolder m_folder;
    std::string m_tone;
};

TEST_F(SoundTest, AsyncSoundPlaysForItsDurationThenEnds) {
    ASSERT_TRUE(sndPlaySound(Wide(m_tone).c_str(), SND_ASYNC));
    ASSERT_EQ(m_device.History().size(), 1u);
    EXPECT_EQ(m_device.History()[0].path, m_tone);
    EXPECT_FALSE(m_device.History()[0].loop);
    // 499 ms is the last moment inside the 500 ms tone, and one more millisecond ends it.
    m_clock.Advance(499);
    EXPECT_TRUE(kernel::SoundIsPlaying());
    m_clock.Advance(1);
    EXPECT_FALSE(kernel::SoundIsPlaying());
    // Once it has ended, "do not interrupt" no longer refuses.
    EXPECT_TRUE(sndPlaySound(Wide(m_tone).c_str(), SND_ASYNC | SND_NOSTOP));
}

TEST_F(SoundTest, NoStopFailsWhilePlayingAndLeavesTheSoundAlone) {
    ASSERT_TRUE(sndPlaySound(Wide(m_tone).c_str(), SND_ASYNC | SND_LOOP));
    EXPECT_FALSE(sndPlaySound(Wide(m_tone).c_str(), SND_ASYNC | SND_NOSTOP));
    // Still one entry, so the refused call never reached the device.
    EXPECT_EQ(m_device.History().size(), 1u);
    EXPECT_TRUE(kernel::SoundIsPlaying());
    // Without the flag the new sound replaces the old one.
    EXPECT_TRUE(sndPlaySound(Wide(m_tone).c_str(), SND_ASYNC));
    EXPECT_EQ(m_device.History().size(), 2u);
}

TEST_F(SoundTest, LoopPlaysUntilANullOrEmptyNameStopsIt) {
    // The cast gives both list elements one type, which the braced list needs to be deduced.
    for (const wchar_t* stop : {static_cast<const wchar_t*>(nullptr), L""}) {
        ASSERT_TRUE(sndPlaySound(Wide(m_tone).c_str(), SND_ASYNC | SND_LOOP));
        EXPECT_TRUE(m_device.History().back().loop);
        // A minute is 120 times the tone's length, so only looping can keep it playing.
        m_clock.Advance(60 * 1000);
        EXPECT_TRUE(kernel::SoundIsPlaying());
        EXPECT_TRUE(sndPlaySound(stop, SND_ASYNC));
        EXPECT_FALSE(kernel::SoundIsPlaying());
    }
}

TEST_F(SoundTest, UnplayableFilesFailWithoutStoppingTheSoundPlaying) {
    const std::vector<uint8_t> good = alarmtest::SineWave(22050, 1, 0.2);
    std::vector<uint8_t> badFormat = good;
    badFormat[22] = 0;  // no channels
    badFormat[23] = 0;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty.wav", {}},
        {"header-cut.wav", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"data-cut.wav", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
        {"garbage.wav", std::vector<uint8_t>(4096, 0xA5)},
        {"no-channels.wav", badFormat},
    };
    // A loop cannot run out by itself, so the final check proves that no failed call stopped it.
    ASSERT_TRUE(sndPlaySound(Wide(m_tone).c_str(), SND_ASYNC | SND_LOOP));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alarmtest::WriteFile(m_folder.File(c.name), c.bytes);
        EXPECT_FALSE(sndPlaySound(Wide(m_folder.File(c.name)).c_str(), SND_ASYNC));
    }
    EXPECT_FALSE(sndPlaySound(Wide(m_folder.File("missing.wav")).c_str(), SND_ASYNC));
    // A single space is a file name that fails, not an empty name: treated as empty, it would
    // return true and stop the loop.
    EXPECT_FALSE(sndPlaySound(L" ", SND_ASYNC));  // the program's "no sound chosen"
    EXPECT_FALSE(sndPlaySound(Wide(m_folder.Path()).c_str(), SND_ASYNC));  // a folder
    // A FIFO with no writer would block the window thread for good; a device never ends.
    ASSERT_EQ(mkfifo(m_folder.File("fifo.wav").c_str(), 0600), 0);
    EXPECT_FALSE(sndPlaySound(Wide(m_folder.File("fifo.wav")).c_str(), SND_ASYNC));
    EXPECT_FALSE(sndPlaySound(L"/dev/zero", SND_ASYNC));
    EXPECT_EQ(m_device.History().size(), 1u);
    EXPECT_TRUE(kernel::SoundIsPlaying());
}

TEST_F(SoundTest, SynchronousPlayReturnsAfterTheSoundAndRefusesToLoop) {
    // A loop has no end for a synchronous call to wait for.
    EXPECT_FALSE(sndPlaySound(Wide(m_tone).c_str(), SND_SYNC | SND_LOOP));
    EXPECT_TRUE(sndPlaySound(Wide(m_tone).c_str(), SND_SYNC));
    EXPECT_FALSE(kernel::SoundIsPlaying());
}

TEST(SoundWithoutDevice, PlayFailsAndStopSucceeds) {
    // Set explicitly so the result does not depend on which test ran before.
    kernel::InstallAudioDevice(nullptr);
    alarmtest::TempFolder folder;
    alarmtest::WriteFile(folder.File("t.wav"), alarmtest::SineWave(22050, 1, 0.1));
    EXPECT_FALSE(sndPlaySound(Wide(folder.File("t.wav")).c_str(), SND_ASYNC));
    EXPECT_TRUE(sndPlaySound(nullptr, SND_ASYNC));
}

}  // namespace
