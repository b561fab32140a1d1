// SHNotificationAdd / SHNotificationRemove over the shown bubbles.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/shell/Bubble.h"
#include "platform/shell/Notification.h"
#include "platform/shell/ShellInternal.h"

namespace shell {
namespace {

// Owns every bubble on screen. New ones are appended at the back, so the list runs oldest to
// newest and its back is the bubble in front.
std::vector<std::unique_ptr<BubbleWindow>>& Bubbles() {
    static std::vector<std::unique_ptr<BubbleWindow>> bubbles;
    return bubbles;
}

// Removes at most one bubble, the first that matches, and returns false when none does.
template <class Pred>
bool RemoveIf(Pred pred) {
    auto& bubbles = Bubbles();
    auto it = std::find_if(bubbles.begin(), bubbles.end(), pred);
    if (it == bubbles.end()) return false;
    // Take it out of the list before the window goes, so that its destruction finds nothing.
    std::unique_ptr<BubbleWindow> gone = std::move(*it);
    bubbles.erase(it);
    return true;
}

}  // namespace

std::vector<ShownBubble> ShownBubbles() {
    std::vector<ShownBubble> shown;
    for (const auto& bubble : Bubbles()) shown.push_back(bubble->Info());
    return shown;
}

// Found by address. This deletes the bubble, so the caller must not touch it afterwards; a bubble
// already out of the list is left alone.
void internal::BubbleGone(BubbleWindow* bubble) {
    RemoveIf([&](const auto& b) { return b.get() == bubble; });
}

BubbleWindow* internal::FrontBubble() {
    return Bubbles().empty() ? nullptr : Bubbles().back().get();
}

void internal::RaiseBubbles() {
    // Raised in list order, each above the one before, so the newest ends on top.
    for (const auto& bubble : Bubbles()) bubble->Raise();
}

void internal::DestroyBubbles() {
    Bubbles().clear();
}

}  // namespace shell

LRESULT SHNotificationAdd(SHNOTIFICATIONDATA* data) {
    if (data == nullptr ||
        (data->cbStruct != kNotificationDataSize && data->cbStruct != sizeof(SHNOTIFICATIONDATA))) {
        return SHN_INVALID_PARAMETER;
    }
    // A replaced bubble loses its place: its successor joins at the back and becomes the front
    // one.
    SHNotificationRemove(&data->clsid, data->dwID);
    auto bubble = std::make_unique<shell::BubbleWindow>(*data);
    if (!bubble->Valid()) return SHN_INVALID_PARAMETER;
    shell::Bubbles().push_back(std::move(bubble));
    shell::internal::RaiseOverlays();
    return SHN_OK;
}

LRESULT SHNotificationRemove(const CLSID* clsid, DWORD id) {
    const CLSID none;
    // A null class id matches bubbles whose class id equals a default-constructed CLSID.
    const CLSID& match = clsid ? *clsid : none;
    const bool removed = shell::RemoveIf([&](const auto& b) { return b->Matches(match, id); });
    return removed ? SHN_OK : SHN_NOT_FOUND;
}
