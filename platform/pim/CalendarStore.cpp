#include "platform/pim/CalendarStore.h"

#include "platform/pim/CalendarFiles.h"

namespace pim {

CalendarStore::CalendarStore(Sources sources) : m_sources(std::move(sources)) {}

bool CalendarStore::Refresh() {
    const std::vector<std::string> paths = FindCalendarFiles(m_sources());
    bool changed = false;
    std::map<std::string, Entry> files;
    for (const std::string& path : paths) {
        auto old = m_files.find(path);
        FileStamp stamp;
        if (old != m_files.end() && StampOf(path, &stamp) && stamp == old->second.stamp) {
            files.emplace(path, std::move(old->second));
            continue;
        }
        Entry entry;
        entry.file = CalendarFile::Read(path, &entry.stamp);
        files.emplace(path, std::move(entry));
        changed = true;
    }
    if (files.size() != m_files.size()) changed = true;
    // Events of a dropped file die with it; the list is rebuilt before anyone looks again.
    m_files = std::move(files);
    if (!changed) return false;
    m_events.clear();
    for (const auto& [path, entry] : m_files)
        if (entry.file)
            for (const CalendarEvent& event : entry.file->Events()) m_events.push_back(&event);
    ++m_generation;
    return true;
}

}  // namespace pim
