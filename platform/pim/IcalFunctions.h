/*
 * Turns one list of libical names into a struct of typed function pointers. IcalLibrary expands
 * the same list a second time to look up each symbol by its name, so the members and the lookups
 * cannot drift apart. Callers get the filled table from IcalLibrary::Process(), or null when
 * loading failed.
 */
#pragma once
// The libical functions the calendar calls, all reached through this table (IcalLibrary fills
// it): the program does not link libical, so a call by any other way does not link either.
#include <libical/ical.h>

namespace pim {

// To call another libical function, add its name here; the member and the lookup follow from it.
// The header must declare the name and the loaded library must export it under exactly that
// spelling: a single symbol that is not found leaves the whole table null, and the calendar then
// reads as empty.
#define VORLIX_ICAL_FUNCTIONS(X)                   \
    X(icalcomponent_as_ical_string_r)              \
    X(icalcomponent_free)                          \
    X(icalcomponent_get_first_component)           \
    X(icalcomponent_get_first_property)            \
    X(icalcomponent_get_next_component)            \
    X(icalcomponent_get_next_property)             \
    X(icalcomponent_get_status)                    \
    X(icalcomponent_get_summary)                   \
    X(icalcomponent_get_uid)                       \
    X(icalcomponent_isa)                           \
    X(icalcomponent_new_clone)                     \
    X(icaldurationtype_as_int)                     \
    X(icalerror_set_errors_are_fatal)              \
    X(icalmemory_free_buffer)                      \
    X(icalparameter_get_tzid)                      \
    X(icalparser_free)                             \
    X(icalparser_new)                              \
    X(icalparser_parse)                            \
    X(icalparser_set_gen_data)                     \
    X(icalproperty_get_dtend)                      \
    X(icalproperty_get_dtstart)                    \
    X(icalproperty_get_duration)                   \
    X(icalproperty_get_exdate)                     \
    X(icalproperty_get_first_parameter)            \
    X(icalproperty_get_rdate)                      \
    X(icalproperty_get_recurrenceid)               \
    X(icalproperty_get_rrule)                      \
    X(icalproperty_get_x)                          \
    X(icalproperty_get_x_name)                     \
    X(icalrecur_iterator_free)                     \
    X(icalrecur_iterator_new)                      \
    X(icalrecur_iterator_next)                     \
    X(icalrecur_iterator_set_start)                \
    X(icalrecurrencetype_as_string_r)              \
    X(icalrecurrencetype_from_string)              \
    X(icaltime_as_timet)                           \
    X(icaltime_as_timet_with_zone)                 \
    X(icaltime_convert_to_zone)                    \
    X(icaltime_from_timet_with_zone)               \
    X(icaltime_is_null_time)                       \
    X(icaltime_is_utc)                             \
    X(icaltime_is_valid_time)                      \
    X(icaltimezone_free)                           \
    X(icaltimezone_get_builtin_timezone)           \
    X(icaltimezone_get_builtin_timezone_from_tzid) \
    X(icaltimezone_get_tzid)                       \
    X(icaltimezone_get_utc_timezone)               \
    X(icaltimezone_new)                            \
    X(icaltimezone_set_component)

// IcalLibrary hands the table out only after every pointer is resolved, so code holding a non-null
// table need not test single members.
struct IcalFunctions {
// X(icalparser_new) becomes a member icalparser_new with the type of a pointer to the global
// function of that name. The leading :: picks the libical function rather than the member being
// declared, and decltype does not evaluate its operand, so no link reference to libical arises.
#define VORLIX_ICAL_MEMBER(name) decltype(&::name) name = nullptr;
    VORLIX_ICAL_FUNCTIONS(VORLIX_ICAL_MEMBER)
#undef VORLIX_ICAL_MEMBER
};

}  // namespace pim
