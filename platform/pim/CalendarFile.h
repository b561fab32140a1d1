#pragma once
// One iCalendar file, read once: its events with the time zones they refer to. Read-only; a
// file that libical cannot parse gives nothing, an event without a start is left out.
#include <memory>
#include <string>
#include <vector>

#include "platform/pim/CalendarEvent.h"
#include "platform/pim/CalendarFiles.h"

namespace pim {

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

    std::vector<std::shared_ptr<icaltimezone>> m_zones;  // the file's VTIMEZONEs, shared
    std::vector<CalendarEvent> m_events;
};

}  // namespace pim
