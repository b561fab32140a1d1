/*
 * Filters calendar text so that libical's parser gets only the lines that are used. The parser
 * calls Generate, which leads to Next; Next takes bytes through Peek, and Fill loads the buffer
 * again when it is used up. At the start of each logical line ReadHead reads the name, keeps the
 * stack of open components and decides whether the line goes on. That decision stays in m_line
 * between calls, because a long line is handed out in several pieces. TooLong and Failed are
 * settled only once the parser has finished.
 */
#include "platform/pim/CalendarLines.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace pim {
namespace {

// The properties of an event that the calendar reads (CalendarFile.cpp).
constexpr std::string_view kEventProperties[] = {"UID",
                                                 "SUMMARY",
                                                 "DTSTART",
                                                 "DTEND",
                                                 "DURATION",
                                                 "RRULE",
                                                 "RDATE",
                                                 "EXDATE",
                                                 "STATUS",
                                                 "RECURRENCE-ID",
                                                 "X-MICROSOFT-CDO-ALLDAYEVENT"};

// Bounds what is read ahead of a line, so that a line without any colon cannot make m_head grow
// with it.
constexpr size_t kMaxHead = 256;

// Expects upper case, which ReadHead makes of every name and value.
bool IsTimeZonePart(const std::string& name) {
    return name == "VTIMEZONE" || name == "STANDARD" || name == "DAYLIGHT";
}

}  // namespace

CalendarLines::CalendarLines(int fd, size_t maxBytes) : m_fd(fd), m_maxBytes(maxBytes) {}

// With no descriptor, the text itself serves as the one and only buffer. It is not copied and must
// outlive this object.
CalendarLines::CalendarLines(std::string_view text) : m_data(text.data()), m_end(text.size()) {}

// Overwrites the buffer, so it may be called only when every byte in it has been taken.
bool CalendarLines::Fill() {
    if (m_fd < 0) return false;
    for (;;) {
        const ssize_t n = read(m_fd, m_buffer, sizeof m_buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            m_failed = true;
            return false;
        }
        if (n == 0) return false;
        m_read += static_cast<size_t>(n);
        // A file that grew past the limit while it was read is as long as one that was.
        if (m_read > m_maxBytes) {
            m_tooLong = true;
            return false;
        }
        m_pos = 0;
        m_end = static_cast<size_t>(n);
        return true;
    }
}

int CalendarLines::Peek() {
    if (m_ended) return -1;
    if (m_pos == m_end && !Fill()) {
        m_ended = true;
        return -1;
    }
    // The cast keeps bytes above 127 from turning negative and passing for the end.
    return static_cast<unsigned char>(m_data[m_pos]);
}

// The stack runs from the outermost component inwards. Everything inside a kept time zone is
// wanted; otherwise only the listed properties directly in a kept VEVENT, so the DURATION of an
// alarm inside an event is not.
bool CalendarLines::Wanted(const std::string& name) const {
    for (const Component& c : m_open)
        if (IsTimeZonePart(c.name)) return c.kept;
    if (m_open.empty() || m_open.back().name != "VEVENT" || !m_open.back().kept) return false;
    return std::find(std::begin(kEventProperties), std::end(kEventProperties), name) !=
           std::end(kEventProperties);
}

bool CalendarLines::ReadHead() {
    m_head.clear();
    m_headPos = 0;
    std::string name;
    int c;
    // The separator is left for Next: of "DTSTART;TZID=X:2024..." the head holds "DTSTART" and the
    // rest follows from the buffer.
    while ((c = Peek()) >= 0 && c != ':' && c != ';' && c != '\n' && m_head.size() < kMaxHead) {
        Take();
        m_head += static_cast<char>(c);
        name += static_cast<char>(std::toupper(c));
    }
    if (name != "BEGIN" && name != "END") return Wanted(name);
    // A component's line is read whole: its value says which component.
    std::string value;
    while ((c = Peek()) >= 0 && m_head.size() < kMaxHead) {
        Take();
        m_head += static_cast<char>(c);
        if (c == '\n') break;
        // "BEGIN:VEVENT" with a carriage return at its end gives the value VEVENT.
        if (c != ':' && c != '\r' && c != ' ') value += static_cast<char>(std::toupper(c));
    }
    // The line's rest, should it be longer than any component's name.
    while (!m_head.empty() && m_head.back() != '\n' && (c = Peek()) >= 0) {
        Take();
        // The line feed is kept, as it tells Next that the line was read whole.
        if (c == '\n') m_head += '\n';
    }
    if (name == "BEGIN") {
        // Nothing inside a dropped component is kept, however deep.
        const bool inside = m_open.empty() || m_open.back().kept;
        bool kept = false;
        if (value == "VCALENDAR") {
            kept = inside;
        } else if (value == "VEVENT" || value == "VTIMEZONE") {
            kept = inside && !m_open.empty() && m_open.back().name == "VCALENDAR";
        } else if (IsTimeZonePart(value)) {
            kept = inside && !m_open.empty() && m_open.back().name == "VTIMEZONE";
        }
        // Dropped components go on the stack too, so that their END finds them and their contents
        // are dropped with them.
        m_open.push_back({value, kept});
        return kept;
    }
    // An END closes the innermost component of its name; one that closes nothing is dropped.
    for (size_t i = m_open.size(); i-- > 0;) {
        if (m_open[i].name != value) continue;
        const bool kept = m_open[i].kept;
        // Components left open inside go as well: with VCALENDAR, VEVENT and VALARM open,
        // END:VEVENT leaves only VCALENDAR.
        m_open.resize(i);
        return kept;
    }
    return false;
}

char* CalendarLines::Next(char* out, size_t size) {
    size_t n = 0;
    while (n + 1 < size) {
        // The head was already taken from the buffer, so it has to go out before any further byte.
        if (m_headPos < m_head.size()) {
            const char c = m_head[m_headPos++];
            out[n++] = c;
            if (c == '\n') {
                m_line = Line::Start;
                break;
            }
            continue;
        }
        const int c = Peek();
        if (c < 0) break;
        if (m_line == Line::Start) {
            // A leading blank marks a continuation, which shares the fate of its line. The blank
            // is not taken here, so the parser receives the fold and joins the line itself.
            if (c == ' ' || c == '\t') {
                m_line = m_lastKept ? Line::Keep : Line::Drop;
                continue;
            }
            m_lastKept = ReadHead();
            if (!m_lastKept) {
                // A BEGIN or END was read whole; anything else drops the rest of its line.
                const bool whole = !m_head.empty() && m_head.back() == '\n';
                m_head.clear();
                m_line = whole ? Line::Start : Line::Drop;
                continue;
            }
            // Counts kept logical lines only, neither dropped ones nor continuations. Setting
            // m_ended makes Peek report the end from here on.
            if (++m_lines > kMaxLines) {
                m_tooLong = m_ended = true;
                m_head.clear();
                break;
            }
            m_logicalBytes = m_head.size();
            m_line = m_head.empty() || m_head.back() != '\n' ? Line::Keep : Line::Start;
            continue;
        }
        Take();
        if (m_line == Line::Drop) {
            if (c == '\n') m_line = Line::Start;
            continue;
        }
        // The count runs on over continuation lines. Byte 65536 still goes out; in place of the
        // next one the parser gets a line feed.
        if (c != '\n' && ++m_logicalBytes > kMaxLineBytes) {
            // The line ends here; the rest of it and its continuation lines go.
            m_line = Line::Drop;
            m_lastKept = false;
            out[n++] = '\n';
            break;
        }
        out[n++] = static_cast<char>(c);
        if (c == '\n') {
            m_line = Line::Start;
            break;
        }
    }
    // Also null for a size below 2, where no byte fits beside the NUL.
    if (n == 0) return nullptr;
    out[n] = '\0';
    return out;
}

char* CalendarLines::Generate(char* out, size_t size, void* self) {
    return static_cast<CalendarLines*>(self)->Next(out, size);
}

}  // namespace pim
