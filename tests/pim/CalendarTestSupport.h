#pragma once
// A fake clock for the calendar tests and the appointments a search finds, as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Clock.h"
#include "platform/pim/AppointmentSearch.h"
#include "platform/pim/CalendarFile.h"
#include "platform/pim/Restriction.h"

// Wednesday 6 January 2027, 12:00 UTC; the user is one hour east (13:00 local).
class CalendarTest : public ::testing::Test {
  protected:
    void SetUp() override { kernel::InstallClock(&m_clock); }
    void TearDown() override { kernel::InstallClock(nullptr); }

    // "2027-01-11 09:00 60 Team" per appointment, local time.
    static std::string Describe(const pim::FoundAppointment& a) {
        SYSTEMTIME st;
        kernel::MillisecondsToSystemTime(pim::LocalWallOfUtc(a.startUtc) * 1000, &st);
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d %d ", st.wYear, st.wMonth,
                      st.wDay, st.wHour, st.wMinute, a.minutes);
        return text + a.event->subject;
    }

    static std::vector<std::string> Found(const std::shared_ptr<const pim::EventList>& events,
                                          const std::wstring& restriction, bool expand = true,
                                          size_t limit = 50) {
        const auto r = pim::ParseRestriction(restriction);
        EXPECT_TRUE(r) << "restriction";
        if (!r) return {};
        pim::AppointmentSearch search(events, *r, expand);
        std::vector<std::string> out;
        for (size_t i = 0; i < limit; ++i) {
            const pim::FoundAppointment* a = search.At(i);
            if (!a) break;
            out.push_back(Describe(*a));
        }
        return out;
    }

    // The events of one calendar text (a failing parse gives none and fails the test).
    static std::shared_ptr<const pim::EventList> Events(const std::string& text) {
        auto list = std::make_shared<pim::EventList>();
        std::shared_ptr<const pim::CalendarFile> file = pim::CalendarFile::Parse(text);
        EXPECT_TRUE(file) << "calendar text does not parse";
        if (!file) return list;
        list->Add(file);
        return list;
    }

    kernel::FakeClock m_clock{1799236800000 /* 2027-01-06 12:00 UTC */, 1000, 3600};
};

// A calendar as a program writes it: CRLF lines, the header, then `body`.
inline std::string Calendar(const std::string& body) {
    std::string text = "BEGIN:VCALENDAR\nPRODID:-//Test//Calendar 1.0//EN\nVERSION:2.0\n" + body +
                       "END:VCALENDAR\n";
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}
