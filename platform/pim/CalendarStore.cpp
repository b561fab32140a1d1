/*
 * Carries entries with an equal stamp over into a new map, reads the other files, and publishes a
 * new event list and generation only if something changed.
 */
#include "platform/pim/CalendarStore.h"

#include "platform/pim/CalendarFiles.h"

namespace pim {

CalendarStore::CalendarStore(Sources sources) : m_sources(std::move(sources)) {}

bool CalendarStore::Refresh() {
    bool changed = false;
    std::map<std::string, Entry> files;
    for (const FoundFile& found : FindCalendarFiles(m_sources())) {
        auto old = m_files.find(found.path);
        if (old != m_files.end() && found.stamp == old->second.stamp) {
            files.emplace(found.path, std::move(old->second));
            continue;
        }
        Entry entry;
        // A file that is read but does not parse still keeps its stamp, so it is not read again
        // until it changes.
        entry.file = CalendarFile::Read(found.path, &entry.stamp);
        files.emplace(found.path, std::move(entry));
        changed = true;
    }
    // Added files were noticed above; a removed one shows only in the count.
    if (files.size() != m_files.size()) changed = true;
    m_files = std::move(files);
    if (!changed) return false;
    // Searches made before keep the old list and its files alive.
    auto list = std::make_shared<EventList>();
    for (const auto& [path, entry] : m_files) {
        if (!entry.file) continue;
        list->files.push_back(entry.file);
        for (const CalendarEvent& event : entry.file->Events()) list->events.push_back(&event);
    }
    m_events = std::move(list);
    ++m_generation;
    return true;
}

}  // namespace pim
