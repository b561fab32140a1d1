#pragma once
// The appointments that match a restriction, in start order, found as they are asked for: a
// search for the next few costs a few steps per recurring event, whatever the calendar's size.
// Each file has a budget of steps for the walks along its rules (Occurrences.h); a file that
// spends it is left out of this search and of every later one until it changes, with one line
// on standard error.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pim/CalendarEvent.h"
#include "platform/pim/CalendarFile.h"
#include "platform/pim/Occurrences.h"
#include "platform/pim/Restriction.h"

namespace pim {

class Occurrences;

// Events to search, with the files that hold them, so that a search outlives a refresh.
struct EventList {
    std::vector<std::shared_ptr<const CalendarFile>> files;
    std::vector<const CalendarEvent*> events;
    std::vector<size_t> fileOf;  // by event: its file's index in `files`

    void Add(std::shared_ptr<const CalendarFile> file);
};

struct FoundAppointment {
    int64_t startUtc = 0;  // seconds since 1970
    int32_t minutes = 0;
    const CalendarEvent* event = nullptr;
};

class AppointmentSearch {
  public:
    // With `expand` false a recurring event counts once, at its own start.
    AppointmentSearch(std::shared_ptr<const EventList> list, const Restriction& r, bool expand);
    ~AppointmentSearch();
    AppointmentSearch(const AppointmentSearch&) = delete;
    AppointmentSearch& operator=(const AppointmentSearch&) = delete;

    // The index-th match (0 first), or null past the last.
    const FoundAppointment* At(size_t index);

  private:
    struct Pending {
        int64_t start;
        size_t order;  // ties keep file order
        bool operator>(const Pending& o) const {
            return start != o.start ? start > o.start : order > o.order;
        }
    };
    bool FindOne();
    bool Skipped(size_t order) const { return m_budgets[m_fileOf[order]].exhausted; }
    // Leaves a file out once its budget is spent; true when it was.
    bool CheckBudget(size_t file);

    std::shared_ptr<const EventList> m_list;
    std::vector<const CalendarEvent*> m_events;
    std::vector<std::unique_ptr<Occurrences>> m_series;  // by order; made when first taken
    std::vector<bool> m_recurs;
    std::vector<size_t> m_fileOf;       // by order
    std::vector<StepBudget> m_budgets;  // by file
    std::vector<Pending> m_heap;
    std::optional<int64_t> m_until;
    std::vector<FoundAppointment> m_found;
};

}  // namespace pim
