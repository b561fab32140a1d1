#include "platform/pim/CalendarLines.h"

#include <unistd.h>

#include <cerrno>

namespace pim {

CalendarLines::CalendarLines(int fd, size_t maxBytes) : m_fd(fd), m_maxBytes(maxBytes) {}

CalendarLines::CalendarLines(std::string_view text) : m_data(text.data()), m_end(text.size()) {}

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
    return static_cast<unsigned char>(m_data[m_pos]);
}

char* CalendarLines::Next(char* out, size_t size) {
    size_t n = 0;
    while (n + 1 < size) {
        const int c = Peek();
        if (c < 0) break;
        if (m_atLineStart) {
            m_atLineStart = false;
            const bool continuation = c == ' ' || c == '\t';
            if (continuation) {
                m_skipping = m_skipContinuations;
            } else {
                m_skipContinuations = false;
                m_logicalBytes = 0;
                if (++m_lines > kMaxLines) {
                    m_tooLong = m_ended = true;
                    break;
                }
            }
        }
        ++m_pos;
        if (m_skipping) {
            if (c == '\n') {
                m_skipping = false;
                m_atLineStart = true;
            }
            continue;
        }
        if (c != '\n' && ++m_logicalBytes > kMaxLineBytes) {
            // The line ends here; the rest of it and its continuation lines go.
            m_skipping = m_skipContinuations = true;
            out[n++] = '\n';
            break;
        }
        out[n++] = static_cast<char>(c);
        if (c == '\n') {
            m_atLineStart = true;
            break;
        }
    }
    if (n == 0) return nullptr;
    out[n] = '\0';
    return out;
}

char* CalendarLines::Generate(char* out, size_t size, void* self) {
    return static_cast<CalendarLines*>(self)->Next(out, size);
}

}  // namespace pim
