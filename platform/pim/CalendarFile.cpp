/*
 * Turns iCalendar text into events with the help of libical, whose functions are reached through a
 * table. Read opens and checks a file and passes it as a CalendarLines to Parse, from which
 * libical pulls its lines to build a tree of components. A Reader then goes over the tree twice:
 * ReadCalendar takes the zones and events of each calendar and puts changed occurrences aside, and
 * ReadReplacements ties those to their series. The tree is freed before Parse returns, while the
 * zones the events point to live on through the file's m_zones.
 */
#include "platform/pim/CalendarFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/pim/CalendarLines.h"
#include "platform/pim/IcalFunctions.h"
#include "platform/pim/IcalLibrary.h"
#include "platform/pim/IcalTime.h"

namespace pim {
namespace {

// Covers every early return in Read; the negative descriptor of a failed open is left alone.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) close(fd);
    }
};

// A date, or a time without a zone, stays floating: its seconds count the wall clock as if it were
// UTC, and the flag says so. The date 1970-01-02 gives {86400, true}; 01:00 on 1970-01-01 in a
// zone one hour ahead of UTC gives {0, false}.
Moment MomentIn(const IcalFunctions& ical, const icaltimetype& wall, icaltimezone* zone) {
    const int64_t wallSeconds = ical.icaltime_as_timet(wall);
    if (wall.is_date || !zone) return {wallSeconds, true};
    if (zone == ical.icaltimezone_get_utc_timezone()) return {wallSeconds, false};
    return {static_cast<int64_t>(ical.icaltime_as_timet_with_zone(wall, zone)), false};
}

// One zone object per zone definition for all files: libical works out a zone's changes the
// first time a time is converted in it, which costs about a millisecond, and a folder with one
// file per event repeats the same definition in every file.
std::shared_ptr<icaltimezone> SharedZone(const IcalFunctions& ical, icalcomponent* definition) {
    // Never destroyed: the thread that reads calendars may still be reading at the exit.
    static std::mutex& mutex = *new std::mutex;
    // The key is the whole text of the definition, not its TZID, so two files that give one TZID
    // different rules get different zones. The references are weak: a zone goes when the last file
    // that uses it goes.
    static auto& zones = *new std::map<std::string, std::weak_ptr<icaltimezone>>;
    char* text = ical.icalcomponent_as_ical_string_r(definition);
    if (!text) return nullptr;
    const std::string key = text;
    // The buffer belongs to the caller, so it is freed here, after the key has its copy.
    ical.icalmemory_free_buffer(text);
    std::lock_guard lock(mutex);
    // The lookup leaves an empty entry for a new definition. It counts as expired, so the sweep
    // below removes it, or a later sweep does if no zone can be made now.
    if (auto zone = zones[key].lock()) return zone;
    icaltimezone* zone = ical.icaltimezone_new();
    if (!zone) return nullptr;
    // The zone takes over the component it is given, so it gets a clone: the original belongs to
    // the tree that Parse frees.
    if (!ical.icaltimezone_set_component(zone, ical.icalcomponent_new_clone(definition))) {
        ical.icaltimezone_free(zone, 1);
        return nullptr;
    }
    std::erase_if(zones, [](const auto& entry) { return entry.second.expired(); });
    // The deleter holds a copy of the function pointer, not a reference to the table. The 1 asks
    // libical to free the zone structure itself along with its contents.
    std::shared_ptr<icaltimezone> shared(
        zone, [free = ical.icaltimezone_free](icaltimezone* z) { free(z, 1); });
    zones[key] = shared;
    return shared;
}

// A missing value counts as false, and case does not matter.
bool IsTrue(const char* value) {
    return value && strcasecmp(value, "TRUE") == 0;
}

}  // namespace

// Only events that libical read exist, so the library is there.
Moment CalendarEvent::MomentOf(const WallTime& wall) const {
    return MomentIn(*IcalLibrary::Process(), IcalTimeOf(wall), zone);
}

// Turns the parsed components into events; zones are looked up in the file first, then in
// libical's own (system) zone data; a zone found nowhere reads as the user's own.
class CalendarFile::Reader {
  public:
    Reader(const IcalFunctions& ical, CalendarFile& file) : ical(ical), m_file(file) {}

    // Zones come before events because ZoneOf looks TZIDs up while an event is read. The map is
    // local to one calendar: a TZID defined in one VCALENDAR does not serve another in the same
    // file.
    void ReadCalendar(icalcomponent* calendar) {
        std::map<std::string, icaltimezone*> zones;
        for (icalcomponent* c =
                 ical.icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
             c; c = ical.icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            // A definition that gives no zone is passed over; its TZID may still be found in
            // libical's own data.
            std::shared_ptr<icaltimezone> zone = SharedZone(ical, c);
            if (!zone) continue;
            // This reference keeps the zone alive for the raw pointers in the map and in the
            // events.
            m_file.m_zones.push_back(zone);
            // If a calendar defines a TZID twice, the first definition stays.
            if (const char* id = ical.icaltimezone_get_tzid(zone.get()))
                zones.emplace(id, zone.get());
        }
        m_zones = &zones;
        for (icalcomponent* e =
                 ical.icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             e; e = ical.icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            if (ical.icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
                // The zones are copied because the map is gone when ReadReplacements runs; the
                // component itself lasts until Parse frees the tree.
                m_replacements.push_back({e, zones});
            } else {
                ReadSeries(e);
            }
        }
        m_zones = nullptr;
    }

    // Replacements last: the series they belong to may come after them in the file.
    void ReadReplacements() {
        for (Replacement& r : m_replacements) {
            m_zones = &r.zones;
            ReadReplacement(r.event);
        }
        m_zones = nullptr;
    }

  private:
    struct Replacement {
        icalcomponent* event;
        std::map<std::string, icaltimezone*> zones;
    };

    // A null result means a floating time: a date, a time without a TZID, or a TZID that no lookup
    // knows. 20240105T090000Z gets the UTC zone, the same without the Z and without a TZID gets
    // null.
    icaltimezone* ZoneOf(icalproperty* p, const icaltimetype& t) const {
        if (t.is_date) return nullptr;
        if (ical.icaltime_is_utc(t)) return ical.icaltimezone_get_utc_timezone();
        icalparameter* tz = ical.icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
        const char* id = tz ? ical.icalparameter_get_tzid(tz) : nullptr;
        if (!id) return nullptr;
        if (auto it = m_zones->find(id); it != m_zones->end()) return it->second;
        // The first call understands TZIDs with libical's own prefix, the second takes a plain
        // location such as Europe/Paris.
        if (icaltimezone* zone = ical.icaltimezone_get_builtin_timezone_from_tzid(id)) return zone;
        return ical.icaltimezone_get_builtin_timezone(id);
    }

    Moment MomentOfProperty(icalproperty* p, const icaltimetype& t) const {
        return MomentIn(ical, t, ZoneOf(p, t));
    }

    // The common fields; false for an event without a usable start.
    bool ReadEvent(icalcomponent* e, CalendarEvent* event) const {
        icalproperty* start = ical.icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        if (!start) return false;
        const icaltimetype t = ical.icalproperty_get_dtstart(start);
        // Without a valid start there is nothing to measure the end or the recurrences from, so
        // the event is refused.
        if (ical.icaltime_is_null_time(t) || !ical.icaltime_is_valid_time(t)) return false;
        event->start = WallTimeOf(t);
        event->zone = ZoneOf(start, t);
        event->allDay = t.is_date;
        const char* summary = ical.icalcomponent_get_summary(e);
        event->subject = summary ? summary : "";

        const Moment begin = MomentIn(ical, t, event->zone);
        if (icalproperty* end = ical.icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY)) {
            const icaltimetype until = ical.icalproperty_get_dtend(end);
            const Moment finish = MomentOfProperty(end, until);
            // Two moments of the same kind subtract directly; if only one is floating, both go
            // through UtcOf to share one scale. Zoned times give the time that really passes:
            // 01:00 to 04:00 in a night when the clock jumps from 02:00 to 03:00 is 7200 seconds,
            // not 10800.
            event->durationSeconds = finish.floating == begin.floating
                                         ? finish.seconds - begin.seconds
                                         : UtcOf(finish) - UtcOf(begin);
        } else if (icalproperty* d =
                       ical.icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY)) {
            event->durationSeconds =
                ical.icaldurationtype_as_int(ical.icalproperty_get_duration(d));
        } else {
            // With neither an end nor a duration, a date lasts one day and a timed event has no
            // length.
            event->durationSeconds = event->allDay ? 86400 : 0;
        }
        // Outlook writes an all-day event as a timed one from midnight to midnight.
        for (icalproperty* x = ical.icalcomponent_get_first_property(e, ICAL_X_PROPERTY); x;
             x = ical.icalcomponent_get_next_property(e, ICAL_X_PROPERTY)) {
            const char* name = ical.icalproperty_get_x_name(x);
            // Only the flag changes; the start, zone and duration stay as read from the timed
            // event.
            if (name && strcasecmp(name, "X-MICROSOFT-CDO-ALLDAYEVENT") == 0 &&
                IsTrue(ical.icalproperty_get_x(x)))
                event->allDay = true;
        }
        return true;
    }

    void ReadSeries(icalcomponent* e) {
        // A cancelled series is not entered in m_series either, so a replacement with its UID
        // finds no series unless another event carries that UID.
        if (ical.icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED) return;
        CalendarEvent event;
        if (!ReadEvent(e, &event)) return;
        for (icalproperty* p = ical.icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY); p;
             p = ical.icalcomponent_get_next_property(e, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = ical.icalproperty_get_rrule(p);
            // A rule without a frequency repeats nothing; the event's other rules still count.
            if (rule.freq == ICAL_NO_RECURRENCE) continue;
            if (char* text =
                    ical.icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&rule))) {
                event.rules.emplace_back(text);
                ical.icalmemory_free_buffer(text);
            }
        }
        for (icalproperty* p = ical.icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
             p = ical.icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY)) {
            // An RDATE holds a time or a period. For a period the time is null and the period's
            // start is taken; its length is not kept.
            const icaldatetimeperiodtype value = ical.icalproperty_get_rdate(p);
            const icaltimetype t =
                ical.icaltime_is_null_time(value.time) ? value.period.start : value.time;
            if (!ical.icaltime_is_null_time(t)) event.extraStarts.push_back(MomentOfProperty(p, t));
        }
        for (icalproperty* p = ical.icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
             p = ical.icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY)) {
            // The zone comes from the TZID of this property, which may differ from that of the
            // start.
            const icaltimetype t = ical.icalproperty_get_exdate(p);
            if (!ical.icaltime_is_null_time(t))
                event.cancelledStarts.push_back(MomentOfProperty(p, t));
        }
        // Taken before the push_back, size() is the index the event is about to get: 2 when two
        // events are there. An index stays right when the vector grows and moves its events. The
        // first series with a UID keeps it.
        if (const char* uid = ical.icalcomponent_get_uid(e))
            m_series.emplace(uid, m_file.m_events.size());
        m_file.m_events.push_back(std::move(event));
    }

    void ReadReplacement(icalcomponent* e) {
        icalproperty* idProperty =
            ical.icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
        const icaltimetype id = ical.icalproperty_get_recurrenceid(idProperty);
        const char* uid = ical.icalcomponent_get_uid(e);
        CalendarEvent event;
        if (auto it = uid ? m_series.find(uid) : m_series.end(); it != m_series.end()) {
            // The original start is noted in the series even if the replacement turns out to have
            // no usable start of its own.
            m_file.m_events[it->second].replacedStarts.push_back(MomentOfProperty(idProperty, id));
            event.replacesOccurrence = true;
        }
        // Tested only after the marking above: a cancelled replacement takes its occurrence out of
        // the series and puts nothing in its place.
        if (ical.icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED) return;
        if (ReadEvent(e, &event)) m_file.m_events.push_back(std::move(event));
    }

    const IcalFunctions& ical;
    CalendarFile& m_file;
    // Zones of the calendar whose events are being read. ZoneOf follows this pointer, so
    // properties may be read only while ReadCalendar or ReadReplacements has it set.
    const std::map<std::string, icaltimezone*>* m_zones = nullptr;
    // Spans all calendars of the file, so a replacement may stand in another VCALENDAR than its
    // series.
    std::map<std::string, size_t> m_series;  // UID -> index of its series
    std::vector<Replacement> m_replacements;
};

CalendarFile::~CalendarFile() = default;

std::unique_ptr<CalendarFile> CalendarFile::Parse(CalendarLines& lines) {
    const IcalFunctions* library = IcalLibrary::Process();
    if (!library) return nullptr;
    const IcalFunctions& ical = *library;
    icalparser* parser = ical.icalparser_new();
    if (!parser) return nullptr;
    // Generate gets this pointer back as its `self`.
    ical.icalparser_set_gen_data(parser, &lines);
    icalcomponent* root = ical.icalparser_parse(parser, &CalendarLines::Generate);
    ical.icalparser_free(parser);
    if (!root) return nullptr;
    std::vector<icalcomponent*> calendars;
    // A single calendar is the root itself; several components at the top level come wrapped in an
    // XROOT.
    const icalcomponent_kind kind = ical.icalcomponent_isa(root);
    if (kind == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root);
    } else if (kind == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* c =
                 ical.icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
             c; c = ical.icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    // The limits can be asked only now, since the lines are read while the parser runs. A text cut
    // short may still parse, but would lack events.
    if (calendars.empty() || lines.TooLong() || lines.Failed()) {
        ical.icalcomponent_free(root);
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique.
    std::unique_ptr<CalendarFile> file(new CalendarFile);
    Reader reader(ical, *file);
    for (icalcomponent* calendar : calendars) reader.ReadCalendar(calendar);
    reader.ReadReplacements();
    // Not earlier: the replacements put aside point into this tree.
    ical.icalcomponent_free(root);
    return file;
}

std::unique_ptr<CalendarFile> CalendarFile::Parse(const std::string& text) {
    // A string has no byte limit here; the limits on lines and their length still hold.
    CalendarLines lines(text);
    return Parse(lines);
}

std::unique_ptr<CalendarFile> CalendarFile::Read(const std::string& path, FileStamp* stamp) {
    // Non-blocking so that a FIFO in the folder cannot hang the program; it is refused below.
    FdCloser f{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (f.fd < 0) return nullptr;
    struct stat st {};
    // Asked of the open descriptor, so the answers are about the very file that is read, even if
    // the path is changed meanwhile.
    if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    *stamp = StampFromStat(st);
    // The stamp is already set, so the caller has it for a file refused from here on, but not for
    // one that could not be opened or is not a regular file.
    if (!ReadableAsOwnFile(st)) return nullptr;
    constexpr size_t kMegabyte = 1024 * 1024;
    if (static_cast<uint64_t>(st.st_size) > kMaxCalendarFileBytes) {
        std::fprintf(stderr, "vorlix: calendar file %s is larger than %zu MB; skipped\n",
                     path.c_str(), kMaxCalendarFileBytes / kMegabyte);
        return nullptr;
    }
    CalendarLines lines(f.fd, kMaxCalendarFileBytes);
    std::unique_ptr<CalendarFile> file = Parse(lines);
    // Parse gives null for bad text and for too much of it alike; the line source tells the two
    // apart, and only the second is reported here.
    if (lines.TooLong()) {
        std::fprintf(stderr,
                     "vorlix: calendar file %s is longer than %zu MB or %zu lines; skipped\n",
                     path.c_str(), kMaxCalendarFileBytes / kMegabyte, CalendarLines::kMaxLines);
        return nullptr;
    }
    if (file) file->m_path = path;
    return file;
}

}  // namespace pim
