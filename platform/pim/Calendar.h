#pragma once
// The user's calendar: the files, looked at again at each log-on, and the last search, kept
// while neither the files nor the question changed, so that a refresh of an unchanged calendar
// reads nothing and expands nothing.
#include <memory>
#include <string>

#include "platform/pim/AppointmentSearch.h"
#include "platform/pim/CalendarStore.h"

namespace pim {

class Calendar {
  public:
    explicit Calendar(CalendarStore::Sources sources = DefaultSources());
    static CalendarStore::Sources DefaultSources();

    void Refresh();
    // The search for `restriction`, or null when the text is not a restriction.
    std::shared_ptr<AppointmentSearch> Search(const std::wstring& restriction, bool expand);

  private:
    CalendarStore m_store;
    std::shared_ptr<AppointmentSearch> m_search;
    std::wstring m_restriction;
    bool m_expand = false;
    uint64_t m_generation = 0;
    int64_t m_offset = 0;  // the local offset the search was made with
};

}  // namespace pim
