/*
 * Checks that SDL is loaded at run time and that the program copes without it. The first test asks
 * libraries of different names for their function table and compares the pointer, the stored error
 * and what was written to stderr. The second gives an unusable library to the audio device and
 * plays through the kernel, so the failure travels the whole way up to sndPlaySound.
 */
#include "platform/host/sdl/SdlLibrary.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/sdl/SdlAudio.h"
#include "platform/kernel/Utf8.h"
#include "tests/alarms/AlarmTestSupport.h"

namespace {

// Counts line ends, so a last line without one would not be included.
int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(SdlLibraryTest, LoadsOnceAndSaysOnceWhatIsMissing) {
    const struct {
        const char* soname;
        bool loads;
        const char* errorNames;  // what the one line must name besides the library
    } cases[] = {
        {"libSDL2-2.0.so.0", true, ""},
        {"libvorlix-no-such-library.so.0", false, "cannot open shared object file"},
        // A library that loads but is not SDL: the first function of the table is missing.
        {"libc.so.6", false, "SDL_Init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soname);
        // A new object for each row, so the one message per library starts afresh.
        host::SdlLibrary library(c.soname);
        testing::internal::CaptureStderr();
        const host::SdlApi* first = library.Get();
        // Asked for twice inside the capture: a second attempt that complained again would make
        // two lines, and the result must be the same pointer, null included.
        const host::SdlApi* again = library.Get();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first, again);
        if (c.loads) {
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(said, "");
            EXPECT_EQ(library.Error(), "");
            continue;
        }
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(Lines(said), 1) << said;
        EXPECT_EQ(said.rfind(std::string("vorlix: cannot use ") + c.soname + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(c.errorNames), std::string::npos) << said;
        EXPECT_NE(library.Error().find(c.errorNames), std::string::npos);
    }
}

TEST(SdlLibraryTest, WithoutSdlNoSoundPlaysAndTheProgramIsToldOnce) {
    alarmtest::TempFolder folder;
    const std::string tone = folder.File("tone.wav");
    alarmtest::WriteFile(tone, alarmtest::SineWave(22050, 1, 0.05));
    host::SdlLibrary missing("libvorlix-no-such-library.so.0");
    host::SdlAudio audio(missing);
    kernel::InstallAudioDevice(&audio);
    testing::internal::CaptureStderr();
    // Three failed plays and one stop share a single capture, so the one line expected below
    // covers them all.
    for (UINT flags : {SND_ASYNC, SND_ASYNC | SND_LOOP, SND_SYNC}) {
        EXPECT_FALSE(sndPlaySound(kernel::Utf8ToWide(tone).c_str(), flags));
        EXPECT_FALSE(audio.IsPlaying());
    }
    EXPECT_TRUE(sndPlaySound(nullptr, SND_ASYNC));  // stopping needs no library
    const std::string said = testing::internal::GetCapturedStderr();
    // `audio` is a local, so the kernel must let go of it before the test returns.
    kernel::InstallAudioDevice(nullptr);
    EXPECT_EQ(Lines(said), 1) << said;
    EXPECT_FALSE(audio.DeviceOpen());
}

}  // namespace
