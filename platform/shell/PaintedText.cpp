/*
 * Records text as it is drawn and later reads it back as lines. While keeping is on, the drawing
 * layer calls TextDrawn, which finds the window under the text's centre and stores the piece under
 * that window if it is a dialog. PaintedRuns then sorts one dialog's pieces and joins neighbours.
 * Both sides share the map in Pieces(), whose rectangles are in screen pixels.
 */
#include "platform/shell/PaintedText.h"

#include <algorithm>
#include <map>

#include "platform/gdi/TextDrawn.h"
#include "platform/kernel/Rect.h"
#include "platform/user/WindowTable.h"

namespace shell {
namespace {

using user::detail::Find;
using user::detail::Table;
using user::detail::Window;

// Pieces further apart than this on one line are separate runs.
constexpr int kRunGap = 4;

std::map<HWND, std::vector<TextRun>>& Pieces() {
    static std::map<HWND, std::vector<TextRun>> pieces;
    return pieces;
}

bool IsDialog(const Window& w) {
    return w.dialog != nullptr;
}

// The deepest shown window under `pt` (screen pixels) below `top`.
HWND WindowAt(HWND top, POINT pt) {
    // Goes down one level per pass, taking the first visible child in list order that contains the
    // point, and stops where no child does.
    HWND found = top;
    for (;;) {
        const Window* w = Find(found);
        if (w == nullptr) return nullptr;
        HWND deeper = nullptr;
        for (HWND child : w->children) {
            const Window* c = Find(child);
            if (c == nullptr || !c->Visible()) continue;
            const RECT rc = user::detail::ScreenRect(child);
            if (PtInRect(&rc, pt)) {
                deeper = child;
                break;
            }
        }
        if (deeper == nullptr) return found;
        found = deeper;
    }
}

void TextDrawn(const gdi::Surface* target, const RECT& surfaceRect, std::wstring_view text) {
    for (HWND top : Table().topLevels) {
        const Window* w = Find(top);
        // The surface identifies the top-level window drawn into. Its pixels count from that
        // window's corner, so in a window at (0, 26) a piece at y 5 lies at screen y 31.
        if (w == nullptr || w->surface.get() != target) continue;
        RECT screen = surfaceRect;
        OffsetRect(&screen, w->rect.left, w->rect.top);
        const POINT centre{(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2};
        HWND at = WindowAt(top, centre);
        const Window* owner = Find(at);
        // A control's own caption is its window text already.
        if (owner == nullptr || !IsDialog(*owner)) return;
        auto& pieces = Pieces()[at];
        // Text redrawn in exactly the same rectangle replaces the old, so a ticking digit does not
        // pile up. Drawing empty text there just removes it.
        std::erase_if(pieces, [&](const TextRun& p) { return EqualRect(&p.screen, &screen); });
        if (!text.empty()) pieces.push_back({std::wstring(text), screen});
        return;
    }
}

}  // namespace

void KeepPaintedText(bool keep) {
    // Cleared on starting as well as stopping, so a new session holds nothing from before.
    Pieces().clear();
    gdi::SetTextDrawnObserver(keep ? &TextDrawn : nullptr);
}

std::vector<TextRun> PaintedRuns(HWND dialog) {
    auto& all = Pieces();
    // Pieces of windows gone meanwhile go with them.
    std::erase_if(all, [](const auto& entry) { return Find(entry.first) == nullptr; });
    const auto found = all.find(dialog);
    if (found == all.end()) return {};
    // Sorts a copy; the stored pieces stay in drawing order.
    std::vector<TextRun> pieces = found->second;
    std::sort(pieces.begin(), pieces.end(), [](const TextRun& a, const TextRun& b) {
        if (a.screen.top != b.screen.top) return a.screen.top < b.screen.top;
        return a.screen.left < b.screen.left;
    });
    std::vector<TextRun> runs;
    for (const TextRun& piece : pieces) {
        if (!runs.empty()) {
            TextRun& last = runs.back();
            const bool sameLine =
                last.screen.top == piece.screen.top && last.screen.bottom == piece.screen.bottom;
            // With a last right edge of 40, a piece starting at 44 joins the run and one at 45
            // starts a new one. Texts are joined with no space between.
            if (sameLine && piece.screen.left <= last.screen.right + kRunGap) {
                last.text += piece.text;
                UnionRect(&last.screen, &last.screen, &piece.screen);
                continue;
            }
        }
        runs.push_back(piece);
    }
    return runs;
}

}  // namespace shell
