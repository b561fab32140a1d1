#pragma once
// The lines of the next-appointments box, built from the appointments in the order the calendar
// hands them out: which are listed, their text, which carry the mark and which line is selected.
// No window here; the clock screen feeds it and fills the box.
#include <string>
#include <vector>

#include "platform/kernel/Types.h"

struct AppointmentOptions {
    int numAppts = 20;         // iNumAppts
    bool inclZeroLen = true;   // bClkInclZeroLenAppts
    bool firstNonZero = true;  // bClkFirstNonZeroAppt
};

class CAppointmentLines {
  public:
    // Each line holds at most this many characters; a longer subject is shortened.
    static constexpr size_t kMaxLine = 349;

    explicit CAppointmentLines(const AppointmentOptions& options);

    // Takes the next appointment (start and now in local time, length in minutes). False when
    // the list is full and no further appointment is wanted.
    bool Add(const SYSTEMTIME& start, const SYSTEMTIME& now, long minutes,
             const std::wstring& subject);

    const std::vector<std::wstring>& Lines() const { return m_lines; }
    int FirstNonZero() const { return m_firstNonZero; }
    int FirstZeroLen() const { return m_firstZeroLen; }
    // The line to select once the listing ends.
    int Selection() const;

  private:
    AppointmentOptions m_options;
    std::vector<std::wstring> m_lines;
    int m_remaining;
    int m_firstNonZero = 0;
    int m_firstZeroLen = 0;
    bool m_nonZeroFound = false;
    bool m_zeroLenFound = false;
};

// "Today 09:05a *Staff meeting", "1/6 12:30p Lunch"; shortened with "…" to kMaxLine characters.
std::wstring AppointmentLine(const SYSTEMTIME& start, const SYSTEMTIME& now, bool marked,
                             const std::wstring& subject);
