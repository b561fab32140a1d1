#pragma once
// The user's calendar files, each read again only when its stamp (size, modification time,
// identity) changed, so that looking again at a large calendar costs only a stat per file.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pim/AppointmentSearch.h"
#include "platform/pim/CalendarFile.h"

namespace pim {

class CalendarStore {
  public:
    using Sources = std::function<std::vector<std::string>()>;
    // `sources` names the folders and files to look in at each refresh.
    explicit CalendarStore(Sources sources);

    // Looks at the files again. True when anything was added, removed or read again.
    bool Refresh();
    // Grows by one at every refresh that changed something.
    uint64_t Generation() const { return m_generation; }
    // Every event of every file, in file-name order, then file order.
    const std::shared_ptr<const EventList>& Events() const { return m_events; }

  private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const CalendarFile> file;  // null for a file that did not parse
    };

    Sources m_sources;
    std::map<std::string, Entry> m_files;
    std::shared_ptr<const EventList> m_events = std::make_shared<EventList>();
    uint64_t m_generation = 0;
    std::string m_cutShort;  // the source the last search of the folders ended early in
};

}  // namespace pim
