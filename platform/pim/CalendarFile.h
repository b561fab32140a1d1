#pragma once
// One iCalendar file, read once: its events with the time zones they refer to. Read-only; a
// file that libical cannot parse gives nothing, an event without a start is left out.
#include <sys/types.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/pim/CalendarEvent.h"

namespace pim {

// What tells a changed file from an unchanged one without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& other) const;
};

// The stamp of the file a path leads to; false when it is not a regular file.
bool StampOf(const std::string& path, FileStamp* stamp);

class CalendarFile {
  public:
    // Null when the file cannot be opened, is not a regular file or does not parse. `stamp`
    // receives the stamp of what was read.
    static std::unique_ptr<CalendarFile> Read(const std::string& path, FileStamp* stamp);
    // The same from text (tests, and Read itself).
    static std::unique_ptr<CalendarFile> Parse(const std::string& text);
    ~CalendarFile();
    CalendarFile(const CalendarFile&) = delete;
    CalendarFile& operator=(const CalendarFile&) = delete;

    const std::vector<CalendarEvent>& Events() const { return m_events; }

  private:
    CalendarFile() = default;
    class Reader;

    std::vector<icaltimezone*> m_zones;  // the file's own VTIMEZONEs, freed with the file
    std::vector<CalendarEvent> m_events;
};

}  // namespace pim
