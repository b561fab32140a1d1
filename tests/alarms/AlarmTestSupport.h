#pragma once
// Fixtures shared by the alarm tests: temporary folders, small wave files, and waits on the file
// system and on processes that block on the kernel instead of polling.
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/kernel/Types.h"

namespace alarmtest {

// A fresh folder under $TMPDIR, removed with its contents at destruction.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

// A RIFF/WAVE file of 16-bit PCM: a sine tone.
std::vector<uint8_t> SineWave(int rate, int channels, double seconds, double freq = 440.0);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFile(const std::string& path);

// An executable shell script at `path` that creates `marker` when run.
void WriteMarkerScript(const std::string& path, const std::string& marker);

// Waits (inotify) until `folder/name` exists or `timeoutMs` passed; true when it exists.
bool WaitForFile(const std::string& folder, const std::string& name, int timeoutMs);

// Waits (pidfd) until process `pid` has ended or `timeoutMs` passed; true when it ended.
bool WaitForExit(pid_t pid, int timeoutMs);
bool ProcessAlive(pid_t pid);

// The local time `seconds` from now on the real clock (waiters run on the real clock), and the
// local time of a moment of that clock.
SYSTEMTIME LocalTimeIn(int seconds);
SYSTEMTIME LocalTimeAt(std::time_t when);

// When the file at `path` was last written, in nanoseconds of the real clock; 0 when it is gone.
int64_t WrittenAtNs(const std::string& path);

// The waiter built beside the tests' build tree.
std::string BuiltWaiterPath();

}  // namespace alarmtest
