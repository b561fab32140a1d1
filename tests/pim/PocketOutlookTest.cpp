// The calendar object model over the user's calendar folder, called as the clock screen calls it.
#include "platform/pim/PocketOutlook.h"

#include <gtest/gtest.h>

#include "platform/kernel/Utf8.h"
#include "platform/pim/IcalLibrary.h"
#include "tests/kernel/TempFolder.h"
#include "tests/pim/CalendarTestSupport.h"

namespace {

// Releases an interface at the end of a scope.
template <class T>
struct Ref {
    // Stays null when the call that should fill it fails, so the destructor has nothing to
    // release.
    T* p = nullptr;
    ~Ref() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    // Lets a Ref be passed straight as an out parameter. It does not release what p already holds,
    // so fill a Ref successfully only once; a second interface would overwrite the first and its
    // reference would never be given back.
    T** operator&() { return &p; }
};

// Runs each test against a temporary data folder: XDG_DATA_HOME points at m_data, so files a test
// writes there are the ones a log-on reads. m_app is created but not logged on, which each test
// does itself.
class PocketOutlookTest : public CalendarTest {
  protected:
    void SetUp() override {
        CalendarTest::SetUp();
        const char* saved = std::getenv("XDG_DATA_HOME");
        // Copied at once, because the setenv below may invalidate the pointer getenv returned. The
        // separate flag tells an unset variable from one set to an empty text.
        m_saved = saved ? saved : "";
        m_hadSaved = saved != nullptr;
        setenv("XDG_DATA_HOME", m_data.Path().c_str(), 1);
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        // Has to come before the lookup below, which asks for the component by its program name.
        pim::InstallCalendarComponent();
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(L"PocketOutlook.Application", &clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                                   reinterpret_cast<void**>(&m_app)),
                  S_OK);
    }
    void TearDown() override {
        // Null when SetUp stopped at a failed assertion. The release has to come before
        // CoUninitialize, since an interface must not be used after COM is shut down.
        if (m_app) m_app->Release();
        CoUninitialize();
        if (m_hadSaved) {
            setenv("XDG_DATA_HOME", m_saved.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        // Last, so the fake clock is still installed while the application object is released.
        CalendarTest::TearDown();
    }

    // Every item a search finds, as "M/D H:MM minutes subject" in local time.
    static std::vector<std::string> FindAll(IPOutlookItemCollection* items, const wchar_t* text,
                                            HRESULT* first = nullptr) {
        BSTR restriction = SysAllocString(text);
        std::vector<std::string> out;
        IAppointment* item = nullptr;
        HRESULT hr = items->Find(restriction, &item);
        // Only the result of Find is handed out. An empty list alone cannot tell "nothing matches"
        // (S_FALSE) from "the restriction is malformed" (E_INVALIDARG).
        if (first) *first = hr;
        while (hr == S_OK && item) {
            DATE start = 0;
            long minutes = 0;
            BSTR subject = nullptr;
            SYSTEMTIME st;
            EXPECT_EQ(item->get_Start(&start), S_OK);
            EXPECT_EQ(item->get_Duration(&minutes), S_OK);
            EXPECT_EQ(item->get_Subject(&subject), S_OK);
            EXPECT_TRUE(VariantTimeToSystemTime(start, &st));
            char line[64];
            std::snprintf(line, sizeof line, "%d/%d %d:%02d %ld ", st.wMonth, st.wDay, st.wHour,
                          st.wMinute, minutes);
            // The length comes from the BSTR itself, and the text is turned into UTF-8, so
            // expected subjects are written as UTF-8 bytes.
            out.push_back(line + kernel::WideToUtf8(std::wstring(subject, SysStringLen(subject))));
            SysFreeString(subject);
            item->Release();
            // Cleared after the release so that a FindNext which stores nothing cannot leave a
            // dangling pointer for the loop or for the check after it.
            item = nullptr;
            hr = items->FindNext(&item);
        }
        EXPECT_EQ(item, nullptr);
        SysFreeString(restriction);
        return out;
    }

    TempFolder m_data;
    std::string m_saved;
    bool m_hadSaved = false;
    IPOutlookApp* m_app = nullptr;
};

// The date is month/day/year: 6 January, the fake clock's today. The comparison includes
// appointments that started earlier the same day.
const wchar_t* const kToday = L"([AllDayEvent] = false and [Start] >= \"1/6/2027\")";

}  // namespace

TEST_F(PocketOutlookTest, ListsTheCalendarFolderInStartOrder) {
    // No zone on the times, so 16:15 stays 16:15 local. The series begins on Monday 4 January, two
    // days before today, and its rule has no end.
    WriteTextFile(m_data / "vorlix/calendar/work.ics",
                  Calendar("BEGIN:VEVENT\nUID:w\nSUMMARY:Weekly\nDTSTART:20270104T161500\n"
                           "DTEND:20270104T170000\nRRULE:FREQ=WEEKLY\nEND:VEVENT\n"));
    // A second file in another folder, to show that both are merged. The Z marks UTC, so 12:00 is
    // found as 13:00 local, one hour east.
    WriteTextFile(m_data / "evolution/calendar/system/calendar.ics",
                  Calendar("BEGIN:VEVENT\nUID:e\nSUMMARY:Caf\xC3\xA9\nDTSTART:20270107T120000Z\n"
                           "DURATION:PT45M\nEND:VEVENT\n"));

    // Before log-on there is no folder.
    Ref<IFolder> folder;
    EXPECT_EQ(m_app->GetDefaultFolder(olFolderCalendar, &folder), E_FAIL);
    ASSERT_EQ(m_app->Logon(0), S_OK);
    Ref<IFolder> contacts;
    EXPECT_EQ(m_app->GetDefaultFolder(10, &contacts), E_INVALIDARG);
    ASSERT_EQ(m_app->GetDefaultFolder(olFolderCalendar, &folder), S_OK);
    Ref<IPOutlookItemCollection> items;
    ASSERT_EQ(folder->get_Items(&items), S_OK);

    // Without recurrences the weekly series is once, at its start (before today).
    EXPECT_EQ(FindAll(items.p, kToday), std::vector<std::string>{"1/7 13:00 45 Caf\xC3\xA9"});
    // Now the occurrences count one by one: 4 January is before today and drops out, 11 and 18
    // January follow the appointment of the 7th.
    ASSERT_EQ(items->put_IncludeRecurrences(VARIANT_TRUE), S_OK);
    const auto found = FindAll(items.p, kToday);
    // The endless series yields more than these three, and FindAll reads to the end, so the search
    // itself must stop somewhere. The exact number is left open.
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + 3),
              (std::vector<std::string>{"1/7 13:00 45 Caf\xC3\xA9", "1/11 16:15 45 Weekly",
                                        "1/18 16:15 45 Weekly"}));

    HRESULT hr = S_OK;
    // Recurrences are still on, yet the endless series is not followed a thousand years ahead: the
    // search ends with S_FALSE.
    EXPECT_TRUE(FindAll(items.p, L"[Start] >= \"1/6/3027\"", &hr).empty());
    EXPECT_EQ(hr, S_FALSE);
    EXPECT_TRUE(FindAll(items.p, L"[Start] after today", &hr).empty());
    EXPECT_EQ(hr, E_INVALIDARG);
    EXPECT_EQ(m_app->Logoff(), S_OK);
}

// A log-on looks at the files again: a new file shows, a search made before stays usable.
TEST_F(PocketOutlookTest, LogOnSeesChangedFiles) {
    ASSERT_EQ(m_app->Logon(0), S_OK);
    Ref<IFolder> folder;
    ASSERT_EQ(m_app->GetDefaultFolder(olFolderCalendar, &folder), S_OK);
    Ref<IPOutlookItemCollection> items;
    ASSERT_EQ(folder->get_Items(&items), S_OK);
    EXPECT_TRUE(FindAll(items.p, kToday).empty());

    WriteTextFile(
        m_data / "vorlix/calendar/a.ics",
        Calendar("BEGIN:VEVENT\nUID:1\nSUMMARY:One\nDTSTART:20270108T090000\nEND:VEVENT\n"
                 "BEGIN:VEVENT\nUID:2\nSUMMARY:Two\nDTSTART:20270109T090000\nEND:VEVENT\n"));
    // Logs on again without logging off. The collection obtained earlier is used below, so it must
    // show the new file without being fetched again.
    ASSERT_EQ(m_app->Logon(0), S_OK);
    BSTR restriction = SysAllocString(kToday);
    Ref<IAppointment> first;
    ASSERT_EQ(items->Find(restriction, &first), S_OK);
    SysFreeString(restriction);
    // Removed in the middle of a search, between Find and FindNext. After the next log-on the
    // running search must still deliver "Two" from the events it began with.
    std::filesystem::remove(m_data / "vorlix/calendar/a.ics");
    ASSERT_EQ(m_app->Logon(0), S_OK);
    Ref<IAppointment> second;
    ASSERT_EQ(items->FindNext(&second), S_OK);
    BSTR subject = nullptr;
    ASSERT_EQ(second->get_Subject(&subject), S_OK);
    EXPECT_STREQ(subject, L"Two");
    SysFreeString(subject);
    // A new Find starts over and sees the folder as it is now, empty.
    EXPECT_TRUE(FindAll(items.p, kToday).empty());
}

// Without a usable libical (not installed, or lacking a function) the calendar reads as empty:
// the folder is there, searches find nothing, and stderr says why once, however often it is read.
TEST_F(PocketOutlookTest, WithoutTheCalendarLibraryThereAreNoAppointments) {
    // A fresh process for each case: the library is opened once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first name cannot be loaded at all; the second loads but has none of the ical functions.
    // The patterns are anchored at both ends, so a message printed twice fails too.
    const struct {
        const char* soname;
        const char* message;  // all of stderr
    } cases[] = {
        {"libvorlix-absent.so.0",
         "^vorlix: cannot load the calendar library libvorlix-absent\\.so\\.0 "
         "\\(libvorlix-absent\\.so\\.0: [^\n]*\\); no appointments\n$"},
        {"libc.so.6",
         "^vorlix: cannot load the calendar library libc\\.so\\.6 "
         "\\([^\n]*undefined symbol: ical[^\n]*\\); no appointments\n$"},
    };
    // A daily event that kToday would match if it were parsed, so an empty result really comes
    // from the missing library.
    const std::string calendar = Calendar(
        "BEGIN:VEVENT\nUID:1\nSUMMARY:One\nDTSTART:20270108T090000\nRRULE:FREQ=DAILY\nEND:"
        "VEVENT\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soname);
        // The block runs in a child process, from which only the exit code and stderr come back.
        // Hence the checks are gathered in `empty` instead of being separate expectations.
        EXPECT_EXIT(
            {
                pim::IcalLibrary::UseSonameForTests(c.soname);
                bool empty = !pim::CalendarFile::Parse(calendar);
                WriteTextFile(m_data / "vorlix/calendar/a.ics", calendar);
                for (int round = 0; round < 2; ++round) {
                    IFolder* folder = nullptr;
                    IPOutlookItemCollection* items = nullptr;
                    // The chain stops at the first failure, so no later call is made through a
                    // pointer that is still null.
                    empty = empty && m_app->Logon(0) == S_OK &&
                            m_app->GetDefaultFolder(olFolderCalendar, &folder) == S_OK &&
                            folder->get_Items(&items) == S_OK &&
                            items->put_IncludeRecurrences(VARIANT_TRUE) == S_OK;
                    HRESULT found = S_OK;
                    empty = empty && FindAll(items, kToday, &found).empty() && found == S_FALSE;
                    if (items) items->Release();
                    if (folder) folder->Release();
                    // Changes the file so that the second round's log-on finds something new to
                    // read; the message must still appear only once.
                    WriteTextFile(m_data / "vorlix/calendar/a.ics", calendar + "\r\n");
                }
                std::fflush(stderr);
                std::exit(empty ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), c.message);
    }
}
