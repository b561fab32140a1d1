/*
 * Merges the matching events into one list ordered by start, lazily, with a heap that holds at
 * most one pending start per event. The constructor seeds the heap with the first start of each
 * event it takes; At() then calls FindOne() until m_found is long enough. m_events, m_series and
 * m_recurs run in parallel, indexed by Pending::order, so the three must grow together.
 */
#include "platform/pim/AppointmentSearch.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/pim/Occurrences.h"

namespace pim {

AppointmentSearch::AppointmentSearch(std::shared_ptr<const EventList> list, const Restriction& r,
                                     bool expand)
    : m_list(std::move(list)) {
    const int64_t from = r.from ? UtcOfLocalWall(*r.from) : std::numeric_limits<int64_t>::min();
    if (r.until) m_until = UtcOfLocalWall(*r.until);
    for (const CalendarEvent* event : m_list->events) {
        if (r.allDay && event->allDay != *r.allDay) continue;
        if (!expand && event->replacesOccurrence) continue;
        const size_t order = m_events.size();
        if (expand && event->Recurs()) {
            // The walk along the rule starts only for the series that are taken.
            if (const auto start = FirstStartFrom(*event, from)) {
                m_events.push_back(event);
                m_series.push_back(nullptr);
                m_recurs.push_back(true);
                m_heap.push_back({*start, order});
            }
            continue;
        }
        const int64_t start = UtcOf(event->MomentOf(event->start));
        // The test is on the start alone: an event that began before `from` is left out even if it
        // is still running.
        if (start < from) continue;
        m_events.push_back(event);
        m_series.push_back(nullptr);
        m_recurs.push_back(false);
        m_heap.push_back({start, order});
    }
    std::make_heap(m_heap.begin(), m_heap.end(), std::greater<>());
}

AppointmentSearch::~AppointmentSearch() = default;

bool AppointmentSearch::FindOne() {
    if (m_heap.empty()) return false;
    std::pop_heap(m_heap.begin(), m_heap.end(), std::greater<>());
    const Pending next = m_heap.back();
    m_heap.pop_back();
    // The heap yields the smallest start, so once that reaches the exclusive limit the rest do
    // too; emptying the heap makes later calls stop at once.
    if (m_until && next.start >= *m_until) {
        m_heap.clear();
        return false;
    }
    const CalendarEvent* event = m_events[next.order];
    // The division cuts toward zero: 90 seconds give 1 minute, -90 give -1.
    const int64_t minutes = event->durationSeconds / 60;
    m_found.push_back(
        {next.start,
         static_cast<int32_t>(std::clamp<int64_t>(minutes, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max())),
         event});
    if (m_recurs[next.order]) {
        std::unique_ptr<Occurrences>& series = m_series[next.order];
        // The walk begins at the start already taken from the heap, so its first result is dropped
        // and the one after it is queued.
        if (!series) {
            series = std::make_unique<Occurrences>(*event, next.start, true);
            series->Next();  // the start just taken
        }
        if (const auto start = series->Next()) {
            m_heap.push_back({*start, next.order});
            std::push_heap(m_heap.begin(), m_heap.end(), std::greater<>());
        }
    }
    return true;
}

const FoundAppointment* AppointmentSearch::At(size_t index) {
    while (m_found.size() <= index)
        if (!FindOne()) return nullptr;
    return &m_found[index];
}

}  // namespace pim
