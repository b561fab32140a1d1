/*
 * Brings the parsed calendar in step with the disk. Refresh builds a new file map from the folder
 * search, carrying over entries whose stamp still matches and reading the others, then swaps it
 * in. Only when something changed does it build a new event list and raise the generation.
 */
#include "platform/pim/CalendarStore.h"

#include <cstdio>

#include "platform/pim/CalendarFiles.h"

namespace pim {

CalendarStore::CalendarStore(Sources sources) : m_sources(std::move(sources)) {}

bool CalendarStore::Refresh() {
    bool changed = false;
    std::map<std::string, Entry> files;
    std::string cutShort;
    const std::vector<FoundFile> all = FindCalendarFiles(m_sources(), &cutShort);
    // Said once, not at every refresh while the folder stays that large.
    if (!cutShort.empty() && cutShort != m_cutShort)
        std::fprintf(stderr,
                     "vorlix: more than %zu calendar files or %zu folder entries under %s; the "
                     "rest are not read\n",
                     kMaxCalendarFiles, kMaxFolderEntries, cutShort.c_str());
    m_cutShort = cutShort;
    for (const FoundFile& found : all) {
        auto old = m_files.find(found.path);
        if (old != m_files.end() && found.stamp == old->second.stamp) {
            // Moving empties the old entry, which is fine because the whole old map is replaced
            // below.
            files.emplace(found.path, std::move(old->second));
            continue;
        }
        Entry entry;
        entry.file = CalendarFile::Read(found.path, &entry.stamp);
        files.emplace(found.path, std::move(entry));
        changed = true;
    }
    // The loop never meets a removed file: going from three files to two shows only here. One
    // removed and one added leaves the sizes equal, but reading the added file has already set the
    // flag.
    if (files.size() != m_files.size()) changed = true;
    m_files = std::move(files);
    if (!changed) return false;
    // Searches made before keep the old list and its files alive.
    auto list = std::make_shared<EventList>();
    for (const auto& [path, entry] : m_files) {
        if (entry.file) list->Add(entry.file);
    }
    m_events = std::move(list);
    ++m_generation;
    return true;
}

}  // namespace pim
