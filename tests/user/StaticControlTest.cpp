// Labels: a new text repaints only where the old and the new text lie, and looks as a label
// made with that text does.
#include "tests/user/ControlTestSupport.h"

namespace controls_test {
namespace {

class StaticControlTest : public ControlTest {
  protected:
    // The screen's pixels inside `area`, row by row.
    std::vector<uint32_t> Pixels(const RECT& area) {
        const gdi::Surface shot = m_session.Capture();
        std::vector<uint32_t> out;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) out.push_back(shot.At(x, y));
        return out;
    }
};

TEST_F(StaticControlTest, ANewTextRepaintsOnlyWhereTheTextsLieAndLooksFresh) {
    const RECT field{20, 20, 120, 80};
    const auto pixels = [&] { return Pixels(field); };
    struct Case {
        const wchar_t *before, *after;
    } cases[] = {{L"0", L"1"}, {L"1", L"Wider text"}, {L"Wider text", L"7"}, {L"7", L""}};
    for (const Case& c : cases) {
        HWND label = Create(kStaticClass, c.after, SS_LEFT, field, 1);
        const std::vector<uint32_t> fresh = pixels();
        Ui([=] { DestroyWindow(label); });

        label = Create(kStaticClass, c.before, SS_LEFT, field, 1);
        pixels();  // painted
        const RECT updated = Ui([=] {
            SetWindowText(label, c.after);
            return host::WindowUpdateBounds(label);
        });
        EXPECT_LT((updated.right - updated.left) * (updated.bottom - updated.top),
                  (field.right - field.left) * (field.bottom - field.top))
            << "the whole label repainted for a short text";
        EXPECT_EQ(pixels(), fresh) << "\"" << c.before << "\" to \"" << c.after << "\"";
        Ui([=] { DestroyWindow(label); });
    }
}

// The old text's room is the one it has in the font it is shown in now, not in the font it was
// set in.
TEST_F(StaticControlTest, ANewTextAfterAFontChangeClearsTheOldTextInTheNewFont) {
    const RECT field{20, 20, 200, 120};
    const auto font = [](int height) {
        LOGFONT lf{};
        lf.lfHeight = height;
        wcscpy(lf.lfFaceName, L"Times New Roman");
        return CreateFontIndirect(&lf);
    };
    const auto pixels = [&] { return Pixels(field); };
    HFONT big = Ui([&] { return font(-60); });
    HWND label = Create(kStaticClass, L"1", SS_LEFT, field, 1);
    Send(label, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    const std::vector<uint32_t> fresh = pixels();
    Ui([=] { DestroyWindow(label); });

    label = Create(kStaticClass, L"", SS_LEFT, field, 1);
    HFONT small = Ui([&] { return font(-12); });
    Send(label, WM_SETFONT, reinterpret_cast<WPARAM>(small), TRUE);
    Ui([=] { SetWindowText(label, L"8"); });
    pixels();
    Send(label, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    pixels();
    Ui([=] { SetWindowText(label, L"1"); });
    EXPECT_EQ(pixels(), fresh);
    Ui([=] {
        DestroyWindow(label);
        DeleteObject(small);
        DeleteObject(big);
    });
}

}  // namespace
}  // namespace controls_test
