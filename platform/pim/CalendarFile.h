#pragma once
// One iCalendar file, read once: its events with the time zones they refer to. Read-only; a
// file that libical cannot parse gives nothing, an event without a start is left out. The file
// is handed to the parser a piece at a time; one larger than kMaxCalendarFileBytes, far above
// real exports, is not read (one line on standard error says so).
#include <memory>
#include <string>
#include <vector>

#include "platform/pim/CalendarEvent.h"
#include "platform/pim/CalendarFiles.h"

namespace pim {

class CalendarLines;

constexpr size_t kMaxCalendarFileBytes = 64 * 1024 * 1024;

class CalendarFile {
  public:
    // Null when the file cannot be opened, is not a regular file or does not parse. `stamp`
    // receives the stamp of what was read.
    static std::unique_ptr<CalendarFile> Read(const std::string& path, FileStamp* stamp);
    // The same from text (tests) or from a line source (Read itself).
    static std::unique_ptr<CalendarFile> Parse(const std::string& text);
    static std::unique_ptr<CalendarFile> Parse(CalendarLines& lines);
    ~CalendarFile();
    CalendarFile(const CalendarFile&) = delete;
    CalendarFile& operator=(const CalendarFile&) = delete;

    const std::vector<CalendarEvent>& Events() const { return m_events; }
    // The path it was read from (empty for text).
    const std::string& Path() const { return m_path; }
    // Whether a search found its recurrences too costly to expand; it is left out from then on.
    // Only the thread that searches asks and tells.
    bool OverBudget() const { return m_overBudget; }
    void MarkOverBudget() const { m_overBudget = true; }

  private:
    CalendarFile() = default;
    class Reader;

    std::vector<std::shared_ptr<icaltimezone>> m_zones;  // the file's VTIMEZONEs, shared
    std::vector<CalendarEvent> m_events;
    std::string m_path;
    mutable bool m_overBudget = false;
};

}  // namespace pim
