#include "platform/pim/CalendarFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>

namespace pim {
namespace {

// libical aborts on some errors unless told otherwise; a bad file must never end the program.
void QuietLibical() {
    static const bool once = [] {
        icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)once;
}

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) close(fd);
    }
};

Moment MomentIn(const icaltimetype& wall, icaltimezone* zone) {
    const int64_t wallSeconds = icaltime_as_timet(wall);
    if (wall.is_date || !zone) return {wallSeconds, true};
    if (zone == icaltimezone_get_utc_timezone()) return {wallSeconds, false};
    return {static_cast<int64_t>(icaltime_as_timet_with_zone(wall, zone)), false};
}

// One zone object per zone definition for all files: libical works out a zone's changes the
// first time a time is converted in it, which costs about a millisecond, and a folder with one
// file per event repeats the same definition in every file.
std::shared_ptr<icaltimezone> SharedZone(icalcomponent* definition) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<icaltimezone>> zones;
    char* text = icalcomponent_as_ical_string_r(definition);
    if (!text) return nullptr;
    const std::string key = text;
    icalmemory_free_buffer(text);
    std::lock_guard lock(mutex);
    if (auto zone = zones[key].lock()) return zone;
    icaltimezone* zone = icaltimezone_new();
    if (!zone) return nullptr;
    if (!icaltimezone_set_component(zone, icalcomponent_new_clone(definition))) {
        icaltimezone_free(zone, 1);
        return nullptr;
    }
    std::erase_if(zones, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<icaltimezone> shared(zone, [](icaltimezone* z) { icaltimezone_free(z, 1); });
    zones[key] = shared;
    return shared;
}

bool IsTrue(const char* value) {
    return value && strcasecmp(value, "TRUE") == 0;
}

}  // namespace

Moment CalendarEvent::MomentOf(const icaltimetype& wall) const {
    return MomentIn(wall, zone);
}

// Turns the parsed components into events; zones are looked up in the file first, then in
// libical's own (system) zone data; a zone found nowhere reads as the user's own.
class CalendarFile::Reader {
  public:
    explicit Reader(CalendarFile& file) : m_file(file) {}

    void ReadCalendar(icalcomponent* calendar) {
        std::map<std::string, icaltimezone*> zones;
        for (icalcomponent* c =
                 icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
             c; c = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            std::shared_ptr<icaltimezone> zone = SharedZone(c);
            if (!zone) continue;
            m_file.m_zones.push_back(zone);
            if (const char* id = icaltimezone_get_tzid(zone.get())) zones.emplace(id, zone.get());
        }
        m_zones = &zones;
        for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             e; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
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

    icaltimezone* ZoneOf(icalproperty* p, const icaltimetype& t) const {
        if (t.is_date) return nullptr;
        if (icaltime_is_utc(t)) return icaltimezone_get_utc_timezone();
        icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
        const char* id = tz ? icalparameter_get_tzid(tz) : nullptr;
        if (!id) return nullptr;
        if (auto it = m_zones->find(id); it != m_zones->end()) return it->second;
        if (icaltimezone* zone = icaltimezone_get_builtin_timezone_from_tzid(id)) return zone;
        return icaltimezone_get_builtin_timezone(id);
    }

    Moment MomentOfProperty(icalproperty* p, const icaltimetype& t) const {
        return MomentIn(t, ZoneOf(p, t));
    }

    // The common fields; false for an event without a usable start.
    bool ReadEvent(icalcomponent* e, CalendarEvent* event) const {
        icalproperty* start = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        if (!start) return false;
        event->start = icalproperty_get_dtstart(start);
        if (icaltime_is_null_time(event->start) || !icaltime_is_valid_time(event->start))
            return false;
        event->zone = ZoneOf(start, event->start);
        event->allDay = event->start.is_date;
        const char* summary = icalcomponent_get_summary(e);
        event->subject = summary ? summary : "";

        const Moment begin = event->MomentOf(event->start);
        if (icalproperty* end = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY)) {
            const icaltimetype t = icalproperty_get_dtend(end);
            const Moment finish = MomentOfProperty(end, t);
            event->durationSeconds = finish.floating == begin.floating
                                         ? finish.seconds - begin.seconds
                                         : UtcOf(finish) - UtcOf(begin);
        } else if (icalproperty* d = icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY)) {
            event->durationSeconds = icaldurationtype_as_int(icalproperty_get_duration(d));
        } else {
            event->durationSeconds = event->allDay ? 86400 : 0;
        }
        // Outlook writes an all-day event as a timed one from midnight to midnight.
        for (icalproperty* x = icalcomponent_get_first_property(e, ICAL_X_PROPERTY); x;
             x = icalcomponent_get_next_property(e, ICAL_X_PROPERTY)) {
            const char* name = icalproperty_get_x_name(x);
            if (name && strcasecmp(name, "X-MICROSOFT-CDO-ALLDAYEVENT") == 0 &&
                IsTrue(icalproperty_get_x(x)))
                event->allDay = true;
        }
        return true;
    }

    void ReadSeries(icalcomponent* e) {
        if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED) return;
        CalendarEvent event;
        if (!ReadEvent(e, &event)) return;
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (rule.freq == ICAL_NO_RECURRENCE) continue;
            if (char* text =
                    icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&rule))) {
                event.rules.emplace_back(text);
                icalmemory_free_buffer(text);
            }
        }
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
            const icaltimetype t =
                icaltime_is_null_time(value.time) ? value.period.start : value.time;
            if (!icaltime_is_null_time(t)) event.extraStarts.push_back(MomentOfProperty(p, t));
        }
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = icalproperty_get_exdate(p);
            if (!icaltime_is_null_time(t)) event.cancelledStarts.push_back(MomentOfProperty(p, t));
        }
        if (const char* uid = icalcomponent_get_uid(e))
            m_series.emplace(uid, m_file.m_events.size());
        m_file.m_events.push_back(std::move(event));
    }

    void ReadReplacement(icalcomponent* e) {
        icalproperty* idProperty = icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY);
        const icaltimetype id = icalproperty_get_recurrenceid(idProperty);
        const char* uid = icalcomponent_get_uid(e);
        CalendarEvent event;
        if (auto it = uid ? m_series.find(uid) : m_series.end(); it != m_series.end()) {
            m_file.m_events[it->second].replacedStarts.push_back(MomentOfProperty(idProperty, id));
            event.replacesOccurrence = true;
        }
        if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED) return;
        if (ReadEvent(e, &event)) m_file.m_events.push_back(std::move(event));
    }

    CalendarFile& m_file;
    const std::map<std::string, icaltimezone*>* m_zones = nullptr;
    std::map<std::string, size_t> m_series;  // UID -> index of its series
    std::vector<Replacement> m_replacements;
};

CalendarFile::~CalendarFile() = default;

std::unique_ptr<CalendarFile> CalendarFile::Parse(const std::string& text) {
    QuietLibical();
    icalcomponent* root = icalparser_parse_string(text.c_str());
    if (!root) return nullptr;
    std::vector<icalcomponent*> calendars;
    const icalcomponent_kind kind = icalcomponent_isa(root);
    if (kind == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root);
    } else if (kind == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
             c; c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    if (calendars.empty()) {
        icalcomponent_free(root);
        return nullptr;
    }
    std::unique_ptr<CalendarFile> file(new CalendarFile);
    Reader reader(*file);
    for (icalcomponent* calendar : calendars) reader.ReadCalendar(calendar);
    reader.ReadReplacements();
    icalcomponent_free(root);
    return file;
}

std::unique_ptr<CalendarFile> CalendarFile::Read(const std::string& path, FileStamp* stamp) {
    // Non-blocking so that a FIFO in the folder cannot hang the program; it is refused below.
    FdCloser f{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (f.fd < 0) return nullptr;
    struct stat st {};
    if (fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    *stamp = StampFromStat(st);
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(f.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return nullptr;
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return Parse(text);
}

}  // namespace pim
