// The next-appointments box's lines from the appointments the calendar hands out, window-free.
#include <gtest/gtest.h>

#include "clock/AppointmentLines.h"

namespace {

SYSTEMTIME At(int month, int day, int hour, int minute, int second = 0) {
    SYSTEMTIME st;
    st.wYear = 2027;
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    return st;
}

struct Appt {
    SYSTEMTIME start;
    long minutes;
    std::wstring subject;
};

const SYSTEMTIME kNow = At(1, 6, 13, 0, 40);  // Wednesday 6 January 2027, 13:00:40

struct Result {
    std::vector<std::wstring> lines;
    int selection;
    size_t taken;  // appointments read before the list was full
};

Result List(const AppointmentOptions& options, const std::vector<Appt>& appts) {
    CAppointmentLines lines(options);
    size_t taken = 0;
    for (const Appt& a : appts) {
        ++taken;
        if (!lines.Add(a.start, kNow, a.minutes, a.subject)) break;
    }
    return {lines.Lines(), lines.Selection(), taken};
}

// An earlier day's occurrence, one from this morning, one in the current minute, a zero-length
// one, one just after midnight and one at a quarter past noon.
const std::vector<Appt> kDay = {
    {At(1, 5, 9, 0), 60, L"Yesterday"}, {At(1, 6, 8, 0), 30, L"Standup"},
    {At(1, 6, 13, 0), 60, L"Now"},      {At(1, 6, 14, 0), 0, L"Call"},
    {At(1, 7, 0, 15), 0, L"Late"},      {At(1, 7, 12, 15), 45, L"Lunch"},
};

}  // namespace

TEST(AppointmentLines, CountsSwitchesAndMarks) {
    struct Case {
        const char* name;
        AppointmentOptions options;
        std::vector<std::wstring> lines;
        int selection;
    } cases[] = {
        {"twenty",
         {20, true, true},
         {L"Today 08:00a Standup", L"Today 01:00p *Now", L"Today 02:00p *Call", L"1/7 12:15a Late",
          L"1/7 12:15p Lunch"},
         1},
        {"one", {1, true, true}, {L"Today 08:00a Standup"}, 0},
        {"no zero-length, two lines",
         {2, false, true},
         {L"Today 08:00a Standup", L"Today 01:00p *Now"},
         1},
        {"no zero-length",
         {20, false, false},
         {L"Today 08:00a Standup", L"Today 01:00p *Now", L"1/7 12:15p Lunch"},
         1},
        {"zero-length first",
         {20, true, false},
         {L"Today 08:00a Standup", L"Today 01:00p *Now", L"Today 02:00p *Call", L"1/7 12:15a Late",
          L"1/7 12:15p Lunch"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = List(c.options, kDay);
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.selection, c.selection);
    }
    // With one line wanted, nothing after the first listed appointment is read.
    EXPECT_EQ(List({1, true, true}, kDay).taken, 2u);
}

// Only zero-length appointments ahead: no non-zero one is found and the first line is selected.
TEST(AppointmentLines, OnlyZeroLengthAhead) {
    const Result r =
        List({20, true, true}, {{At(1, 6, 9, 0), 0, L"Early"}, {At(1, 6, 15, 0), 0, L"Ping"}});
    EXPECT_EQ(r.lines, (std::vector<std::wstring>{L"Today 09:00a Early", L"Today 03:00p *Ping"}));
    EXPECT_EQ(r.selection, 0);
}

// An appointment that takes no line (an empty subject, or zero-length while those are left out)
// neither takes nor hands on a mark: "*" stands on the first listed upcoming one of each kind.
TEST(AppointmentLines, UnlistedAppointmentsPassNoMark) {
    const Result r = List({20, true, true}, {{At(1, 6, 14, 0), 30, L""},
                                             {At(1, 6, 15, 0), 0, L""},
                                             {At(1, 6, 15, 30), 0, L"Ping"},
                                             {At(1, 6, 16, 0), 45, L"Real"}});
    EXPECT_EQ(r.lines, (std::vector<std::wstring>{L"Today 03:30p *Ping", L"Today 04:00p *Real"}));
    EXPECT_EQ(r.selection, 1);

    const Result off = List({20, false, true}, {{At(1, 6, 8, 0), 30, L"Standup"},
                                                {At(1, 6, 14, 0), 0, L"Ping"},
                                                {At(1, 6, 15, 0), 30, L""},
                                                {At(1, 6, 16, 0), 30, L"Review"}});
    EXPECT_EQ(off.lines,
              (std::vector<std::wstring>{L"Today 08:00a Standup", L"Today 04:00p *Review"}));
    EXPECT_EQ(off.selection, 1);
}

// A subject too long for its line is cut between characters, with "…" in the last place.
TEST(AppointmentLines, LongSubjectIsShortened) {
    const std::wstring prefix = L"Today 02:00p ";
    const std::wstring fits(CAppointmentLines::kMaxLine - prefix.size(), L'x');
    EXPECT_EQ(AppointmentLine(At(1, 6, 14, 0), kNow, false, fits), prefix + fits);

    std::wstring longer(CAppointmentLines::kMaxLine - prefix.size() - 2, L'x');
    longer += L"\U0001F600\U0001F600tail";  // emoji across the cut
    const std::wstring line = AppointmentLine(At(1, 6, 14, 0), kNow, false, longer);
    EXPECT_EQ(line.size(), CAppointmentLines::kMaxLine);
    EXPECT_EQ(line.substr(line.size() - 2), L"\U0001F600\u2026");

    // Text that carries UTF-16 halves keeps a pair whole.
    std::wstring halves(CAppointmentLines::kMaxLine - prefix.size() - 2, L'x');
    halves += L"\xD83D\xDE00 more";
    const std::wstring cut = AppointmentLine(At(1, 6, 14, 0), kNow, false, halves);
    EXPECT_EQ(cut.substr(cut.size() - 2), L"x\u2026");
}
