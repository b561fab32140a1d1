#pragma once
// The text of a calendar as libical's parser asks for it, a piece at a time, so that a file is
// never held in memory whole: from an open file or from a string. Bounds that no real calendar
// reaches keep a hostile file from filling memory: a logical line (with its folded continuation
// lines) keeps only its first kMaxLineBytes, and a text of more than kMaxLines lines or more
// than its byte limit ends there and counts as too long.
#include <cstddef>
#include <string_view>

namespace pim {

class CalendarLines {
  public:
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    static constexpr size_t kMaxLines = 1000000;

    // Reads `fd` (not owned) up to `maxBytes`.
    CalendarLines(int fd, size_t maxBytes);
    explicit CalendarLines(std::string_view text);
    CalendarLines(const CalendarLines&) = delete;
    CalendarLines& operator=(const CalendarLines&) = delete;

    // As fgets: at most size - 1 bytes, up to and with the next line feed, then a NUL; null at
    // the end of the text.
    char* Next(char* out, size_t size);
    // libical's line generator; `self` is a CalendarLines.
    static char* Generate(char* out, size_t size, void* self);

    bool TooLong() const { return m_tooLong; }
    bool Failed() const { return m_failed; }

  private:
    // The next byte, or -1 at the end (or after a read error).
    int Peek();
    bool Fill();

    int m_fd = -1;
    size_t m_maxBytes = 0;
    size_t m_read = 0;
    char m_buffer[65536];
    const char* m_data = m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;

    bool m_atLineStart = true;
    bool m_skipping = false;           // dropping the rest of a physical line
    bool m_skipContinuations = false;  // dropping the cut line's continuation lines
    size_t m_logicalBytes = 0;
    size_t m_lines = 0;
    bool m_ended = false;
    bool m_tooLong = false;
    bool m_failed = false;
};

}  // namespace pim
