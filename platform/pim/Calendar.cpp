/*
 * Keeps one search for reuse: a repeated question gets the same object with the results it has
 * already found, and a changed question or calendar gets a new one.
 */
#include "platform/pim/Calendar.h"

#include "platform/kernel/Clock.h"
#include "platform/pim/CalendarFiles.h"

namespace pim {

Calendar::Calendar(CalendarStore::Sources sources) : m_store(std::move(sources)) {}

CalendarStore::Sources Calendar::DefaultSources() {
    return [] { return DefaultCalendarSources(); };
}

void Calendar::Refresh() {
    if (m_store.Refresh()) m_search.reset();
}

std::shared_ptr<AppointmentSearch> Calendar::Search(const std::wstring& restriction, bool expand) {
    const std::optional<Restriction> r = ParseRestriction(restriction);
    if (!r) return nullptr;
    kernel::Clock& clock = kernel::CurrentClock();
    // The limits and floating starts are turned into UTC with the local offset, so a search made
    // under another offset would hold outdated instants.
    const int64_t offset = clock.LocalOffsetSeconds(clock.UtcMilliseconds());
    if (!m_search || restriction != m_restriction || expand != m_expand ||
        m_store.Generation() != m_generation || offset != m_offset) {
        m_search = std::make_shared<AppointmentSearch>(m_store.Events(), *r, expand);
        m_restriction = restriction;
        m_expand = expand;
        m_generation = m_store.Generation();
        m_offset = offset;
    }
    return m_search;
}

}  // namespace pim
