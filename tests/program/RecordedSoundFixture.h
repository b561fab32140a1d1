#pragma once
// The program with its sound output recorded instead of heard: which files played, and how.
#include "platform/kernel/SoundRecorder.h"
#include "tests/program/ProgramFixture.h"

class RecordedSoundTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        kernel::InstallAudioDevice(&m_audio);
    }
    void TearDown() override {
        ProgramTest::TearDown();
        kernel::InstallAudioDevice(nullptr);
    }

    kernel::RecordingAudioDevice m_audio;
};
