#pragma once
// The text of a calendar as libical's parser asks for it, a piece at a time, so that a file is
// never held in memory whole: from an open file or from a string. Only what the calendar reads
// reaches libical: the calendars' time zones whole, and of each event its times, rules,
// exceptions, subject, identity and status; descriptions, attendees, alarms, to-dos and the
// like are dropped as they are read, so libical's tree holds little more than what is used.
// Bounds that no real calendar reaches keep a hostile file from filling memory: a logical line
// (with its folded continuation lines) keeps only its first kMaxLineBytes, and a text of more
// than kMaxLines lines taken, or more than its byte limit, ends there and counts as too long.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
    enum class Line { Start, Keep, Drop };

    // The next byte, or -1 at the end (or after a read error); Take() moves past it.
    int Peek();
    void Take() { ++m_pos; }
    bool Fill();
    // Reads a logical line's name (and the whole line of a BEGIN or END) into m_head and says
    // whether the line goes to libical.
    bool ReadHead();
    bool Wanted(const std::string& name) const;

    int m_fd = -1;
    size_t m_maxBytes = 0;
    size_t m_read = 0;
    char m_buffer[65536];
    const char* m_data = m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;

    Line m_line = Line::Start;
    std::string m_head;  // read ahead of a kept line, handed out first
    size_t m_headPos = 0;
    bool m_lastKept = false;  // whether the last logical line went on (its continuations follow)
    size_t m_logicalBytes = 0;
    size_t m_lines = 0;
    struct Component {
        std::string name;
        bool kept;
    };
    std::vector<Component> m_open;
    bool m_ended = false;
    bool m_tooLong = false;
    bool m_failed = false;
};

}  // namespace pim
