/*
 * Merges the events' starts through a heap with the earliest on top. The constructor puts in the
 * first start of each event that passes the restriction; FindOne takes the top one and, for an
 * expanded series, puts back its next start, so a series has at most one entry waiting. At calls
 * FindOne until the index is reached and keeps the results in m_found. The per-event vectors run
 * in parallel, indexed by Pending::order.
 */
#include "platform/pim/AppointmentSearch.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace pim {

void EventList::Add(std::shared_ptr<const CalendarFile> file) {
    for (const CalendarEvent& event : file->Events()) {
        events.push_back(&event);
        // The file is pushed after the loop, so the present size is already its index. The event
        // pointers lead into the file, which `files` keeps alive.
        fileOf.push_back(files.size());
    }
    files.push_back(std::move(file));
}

bool AppointmentSearch::CheckBudget(size_t file) {
    if (!m_budgets[file].exhausted) return false;
    const CalendarFile& f = *m_list->files[file];
    // The budget belongs to this search, the mark to the file: the mark carries the verdict to
    // later searches and keeps the message from being printed twice.
    if (!f.OverBudget()) {
        std::fprintf(stderr,
                     "vorlix: calendar file %s: its recurrences take more than %llu steps to "
                     "expand; skipped\n",
                     f.Path().c_str(), static_cast<unsigned long long>(StepBudget::kStepsPerFile));
        f.MarkOverBudget();
    }
    return true;
}

AppointmentSearch::AppointmentSearch(std::shared_ptr<const EventList> list, const Restriction& r,
                                     bool expand)
    : m_list(std::move(list)) {
    const int64_t from = r.from ? UtcOfLocalWall(*r.from) : std::numeric_limits<int64_t>::min();
    if (r.until) m_until = UtcOfLocalWall(*r.until);
    m_budgets.resize(m_list->files.size());
    for (size_t file = 0; file < m_list->files.size(); ++file)
        m_budgets[file].exhausted = m_list->files[file]->OverBudget();
    for (size_t i = 0; i < m_list->events.size(); ++i) {
        const CalendarEvent* event = m_list->events[i];
        const size_t file = m_list->fileOf[i];
        if (m_budgets[file].exhausted) continue;
        if (r.allDay && event->allDay != *r.allDay) continue;
        // Without expansion the series counts once at its own start, so an event that replaces one
        // of its occurrences would be an extra match.
        if (!expand && event->replacesOccurrence) continue;
        std::optional<int64_t> start;
        if (expand && event->Recurs()) {
            // The walk along the rule starts only for the series that are taken.
            start = FirstStartFrom(*event, from, &m_budgets[file]);
            if (CheckBudget(file)) continue;
        } else {
            start = UtcOf(event->MomentOf(event->start));
            // Only the start counts: an event that began before `from` is left out even if it is
            // still going on then.
            if (*start < from) start.reset();
        }
        if (!start) continue;
        m_heap.push_back({*start, m_events.size()});
        m_events.push_back(event);
        m_series.push_back(nullptr);
        m_recurs.push_back(expand && event->Recurs());
        m_fileOf.push_back(file);
    }
    // A file that ran out of steps on a later event loses its earlier ones too.
    std::erase_if(m_heap, [&](const Pending& p) { return Skipped(p.order); });
    // Until here m_heap was a plain list, which is why entries could be erased freely.
    // std::greater turns the standard max-heap into one with the smallest start on top.
    std::make_heap(m_heap.begin(), m_heap.end(), std::greater<>());
}

AppointmentSearch::~AppointmentSearch() = default;

bool AppointmentSearch::FindOne() {
    Pending next{};
    // A budget can also run out during later walks, so entries of a file dropped since then are
    // passed over here.
    do {
        if (m_heap.empty()) return false;
        std::pop_heap(m_heap.begin(), m_heap.end(), std::greater<>());
        next = m_heap.back();
        m_heap.pop_back();
    } while (Skipped(next.order));
    // The end is exclusive: with m_until 1000, a start at 1000 no longer matches. Whatever is
    // still in the heap starts no earlier, so all of it can go, and later calls end at once.
    if (m_until && next.start >= *m_until) {
        m_heap.clear();
        return false;
    }
    const CalendarEvent* event = m_events[next.order];
    // Whole minutes, cut toward zero: 90 seconds give 1.
    const int64_t minutes = event->durationSeconds / 60;
    m_found.push_back(
        {next.start,
         static_cast<int32_t>(std::clamp<int64_t>(minutes, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max())),
         event});
    if (m_recurs[next.order]) {
        std::unique_ptr<Occurrences>& series = m_series[next.order];
        const size_t file = m_fileOf[next.order];
        if (!series) {
            series = std::make_unique<Occurrences>(*event, next.start, true, &m_budgets[file]);
            series->Next();  // the start just taken
        }
        const auto start = series->Next();
        // The budget is checked after the step, as that step may have spent it; its start is then
        // dropped. Matches already in m_found stay.
        if (!CheckBudget(file) && start) {
            m_heap.push_back({*start, next.order});
            std::push_heap(m_heap.begin(), m_heap.end(), std::greater<>());
        }
    }
    return true;
}

// The pointer leads into m_found, which may move as it grows, so it holds only until a later call
// finds more.
const FoundAppointment* AppointmentSearch::At(size_t index) {
    while (m_found.size() <= index)
        if (!FindOne()) return nullptr;
    return &m_found[index];
}

}  // namespace pim
