/*
 * Drives the list box with messages, taps and keys, then checks its rows, its selection and what
 * it reports to its parent. Messages to the list run on the window thread, and the parent's log of
 * WM_COMMAND notices is read back from there. Tap positions are worked out from the row height the
 * list itself reports, so they do not depend on the font. Notices add up during a test until the
 * log is cleared, so the expected counts depend on the order of the steps.
 */
#include "tests/user/ControlTestSupport.h"

namespace controls_test {
namespace {

class ListBoxControlTest : public ControlTest {
  protected:
    // Reads all rows in a single visit to the window thread, so nothing can change the list
    // between the count and the last row.
    std::vector<std::wstring> Lines(HWND list) {
        return Ui([=] {
            std::vector<std::wstring> lines;
            const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                // The length leaves out the terminating null. When LB_GETTEXT writes one, it lands
                // on the string's own terminator, so no extra room is needed.
                std::wstring line(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)),
                                  L'\0');
                SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
                lines.push_back(line);
            }
            return lines;
        });
    }
    void Add(HWND list, std::initializer_list<const wchar_t*> lines) {
        for (const wchar_t* line : lines)
            Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
    // Keeps selection changes alone, so that other notices the parent receives do not upset the
    // counts.
    std::vector<Notice> SelChangeNotices() {
        std::vector<Notice> found;
        for (const Notice& n : Notices()) {
            if (n.code == LBN_SELCHANGE) found.push_back(n);
        }
        return found;
    }
    int SelChanges() { return static_cast<int>(SelChangeNotices().size()); }
    int RowHeight(HWND list) { return static_cast<int>(Send(list, LB_GETITEMHEIGHT)); }
};

TEST_F(ListBoxControlTest, SortedListIgnoresCase) {
    HWND list = Create(kListBoxClass, L"", DWORD{LBS_SORT} | WS_BORDER, {10, 10, 130, 110}, 1);
    // Comparing raw character codes would put "Apple pie" and "Zed" ahead of the lower-case words.
    // Ignoring case, "apple" comes before "Apple pie" because it is the shorter of two equal
    // beginnings.
    Add(list, {L"banana", L"Zed", L"apple", L"Apple pie", L"alpha"});
    EXPECT_EQ(Lines(list),
              (std::vector<std::wstring>{L"alpha", L"apple", L"Apple pie", L"banana", L"Zed"}));
    // A start of -1 searches from the top. "APPLE" matches row 1 in spite of its case, while
    // "appl" is just a beginning and so not an exact match.
    EXPECT_EQ(
        Send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"APPLE")),
        1);
    EXPECT_EQ(
        Send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"appl")),
        LB_ERR);
    // Beyond ASCII too, whatever the process locale ("C" in tests): \u00C9 folds to \u00E9.
    HWND names = Create(kListBoxClass, L"", DWORD{LBS_SORT} | WS_BORDER, {10, 120, 130, 200}, 3);
    // By raw code U+00C9 sorts before U+00E9, which would put the first word first. Once folded,
    // the first letters are equal and c before t decides.
    Add(names, {L"\u00C9tude", L"\u00E9clair"});
    EXPECT_EQ(Lines(names), (std::vector<std::wstring>{L"\u00E9clair", L"\u00C9tude"}));

    HWND unsorted = Create(kListBoxClass, L"", WS_BORDER, {140, 10, 230, 110}, 2);
    Add(unsorted, {L"b", L"a"});
    Send(unsorted, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"c"));
    EXPECT_EQ(Lines(unsorted), (std::vector<std::wstring>{L"c", L"b", L"a"}));
    // With three rows, 9 is past the end, so the insertion is refused and not turned into an
    // append.
    EXPECT_EQ(Send(unsorted, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(L"x")), LB_ERR);
}

TEST_F(ListBoxControlTest, SelectionFollowsDeletionsAndInsertions) {
    HWND list = Create(kListBoxClass, L"", WS_BORDER, {10, 10, 130, 110}, 1);
    Add(list, {L"a", L"b", L"c", L"d"});
    // Selects "c". The row inserted at 0 moves it to 3, deleting that row, which returns the 4
    // rows left, moves it back to 2, and deleting "c" itself leaves no selection.
    Send(list, LB_SETCURSEL, 2);
    Send(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"first"));
    EXPECT_EQ(Send(list, LB_GETCURSEL), 3) << "the same item stays selected";
    EXPECT_EQ(Send(list, LB_DELETESTRING, 0), 4);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 2);
    Send(list, LB_DELETESTRING, 2);
    EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(list, LB_DELETESTRING, 7), LB_ERR);
    EXPECT_EQ(Send(list, LB_SETCURSEL, 7), LB_ERR);
}

TEST_F(ListBoxControlTest, TapNotifiesOnlyWhenTheSelectionChanges) {
    HWND list = Create(kListBoxClass, L"", DWORD{LBS_NOTIFY} | WS_BORDER, {10, 10, 130, 110}, 5);
    Add(list, {L"zero", L"one", L"two"});
    const int row = RowHeight(list);
    // The list starts at y = 10 and has a border of one pixel, so rows begin at 11; a row and a
    // half further down is the middle of row 1.
    const int yOfRow1 = 11 + row + row / 2;

    Tap(40, yOfRow1);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 1);
    EXPECT_EQ(SelChangeNotices(), (std::vector<Notice>{{5, LBN_SELCHANGE, list}}));
    Tap(40, yOfRow1);
    EXPECT_EQ(SelChanges(), 1);
    Tap(40, 11 + row / 2);
    EXPECT_EQ(SelChanges(), 2);
    Tap(40, 100);  // below the last item
    EXPECT_EQ(Send(list, LB_GETCURSEL), 0);

    Send(list, LB_SETCURSEL, 2);
    EXPECT_EQ(SelChanges(), 2) << "a program's own change is not reported";
    // The taps above gave the list the focus, so the key reaches it. Unlike LB_SETCURSEL, a change
    // made by key is reported.
    m_session.Key(VK_UP);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 1);
    EXPECT_EQ(SelChanges(), 3);

    // Without LBS_NOTIFY the tap still moves the selection, but the parent hears nothing. The log
    // is cleared first because the count covers both lists.
    HWND quiet = Create(kListBoxClass, L"", WS_BORDER, {140, 10, 230, 110}, 6);
    Add(quiet, {L"zero", L"one"});
    ClearLog();
    Tap(180, yOfRow1);
    EXPECT_EQ(Send(quiet, LB_GETCURSEL), 1);
    EXPECT_EQ(SelChanges(), 0);
}

TEST_F(ListBoxControlTest, ATypedLetterSelectsTheNextItemStartingWithIt) {
    HWND list = Create(kListBoxClass, L"", DWORD{LBS_NOTIFY} | WS_BORDER, {10, 10, 130, 110}, 5);
    Add(list, {L".. <DIR>", L"alpha", L"Beta", L"gamma", L"bravo"});
    Tap(40, 11 + RowHeight(list) / 2);  // the focus, on ".."
    // The tap selected row 0 and was itself reported, so the counts in the table start from zero
    // here.
    ClearLog();
    // `notices` is the running total, not the number for that step. From row 0, "b" finds "Beta"
    // at 2, "B" goes on to "bravo" at 4, and the next "b" wraps round to 2.
    const struct {
        const wchar_t* typed;
        int selected;
        int notices;
    } steps[] = {
        {L"b", 2, 1},   // either case
        {L"B", 4, 2},   // the next one after the selection
        {L"b", 2, 3},   // round again from the top
        {L"z", 2, 3},   // nothing starts so: nothing changes
        {L"g", 3, 4},   // the only one
        {L"\t", 3, 4},  // a control character picks nothing
    };
    for (const auto& step : steps) {
        m_session.Type(step.typed);
        EXPECT_EQ(Send(list, LB_GETCURSEL), step.selected) << static_cast<int>(step.typed[0]);
        EXPECT_EQ(SelChanges(), step.notices) << static_cast<int>(step.typed[0]);
    }
}

TEST_F(ListBoxControlTest, ScrollBarScrollsByArrowPageAndThumb) {
    const RECT rc{10, 10, 130, 90};
    HWND list = Create(kListBoxClass, L"", WS_VSCROLL | WS_BORDER, rc, 1);
    for (int i = 0; i < 20; ++i) {
        const std::wstring line = L"line " + std::to_wstring(i);
        Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    // The box is 80 pixels high, 78 without its borders. If rows were 13 pixels high, 6 would fit
    // and the last possible top row would be 14.
    const int fullRows = (rc.bottom - rc.top - 2) / RowHeight(list);
    const int maxTop = 20 - fullRows;
    const int barX = rc.right - 3;

    Tap(barX, rc.bottom - 4);  // down arrow
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 1);
    Tap(barX, rc.top + 4);  // up arrow
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 0);
    // This point lies above the down arrow but below the thumb, so the list moves by one page,
    // which is the number of full rows.
    Tap(barX, rc.bottom - 20);  // the track below the thumb
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), fullRows);

    Send(list, LB_SETTOPINDEX, 0);
    // Down does not move the clock as the fixture's Tap does, so it is moved here to keep this
    // press from pairing with the last tap.
    m_session.Advance(1000);
    m_session.Down(barX, rc.top + 20);  // on the thumb
    // The drag ends below the list, which shows that the thumb keeps following the stylus outside
    // and stops at the last top row.
    m_session.Move(barX, rc.bottom + 40);
    m_session.Up(barX, rc.bottom + 40);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), maxTop);
    EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR) << "scrolling selects nothing";

    // The list is scrolled to its end here, so row 2 is above the view and is brought in as the
    // top row.
    Send(list, LB_SETCURSEL, 2);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 2) << "a selection is scrolled into view";
}

}  // namespace
}  // namespace controls_test
