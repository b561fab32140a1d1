/*
 * Keeps a DC's drawing state, its save stack and a process-wide list of live DCs. Both
 * constructors fill in default objects and a clip, then register the DC; the destructor
 * unregisters it. Drawing goes to the fixed target or, for a memory DC, to the bitmap in the
 * current state, so restoring a state can also switch the surface. AnySelects walks the list to
 * find objects that a current or saved state still points to.
 */
#include "platform/gdi/DeviceContext.h"

#include <algorithm>

#include "platform/gdi/Stock.h"

namespace gdi {

namespace {

// Only the window thread draws, so the list needs no lock. Never destroyed, so that DCs that
// are themselves static can still unregister at exit.
std::vector<const DeviceContext*>& LiveContexts() {
    static auto* live = new std::vector<const DeviceContext*>;
    return *live;
}

void ApplyDefaults(DeviceContext::State& state) {
    state.brush = DefaultBrush();
    state.pen = DefaultPen();
    state.font = DefaultFont();
}

bool StateSelects(const DeviceContext::State& s, const GdiObject* obj) {
    return s.brush == obj || s.pen == obj || s.font == obj || s.bitmap == obj;
}

}  // namespace

DeviceContext::DeviceContext(Surface* target, POINT origin, const Region& clip)
    : m_target(target), m_deviceOrigin(origin) {
    ApplyDefaults(m_state);
    m_state.origin = origin;
    m_state.clip = clip;
    LiveContexts().push_back(this);
}

DeviceContext::DeviceContext() : m_memory(true) {
    ApplyDefaults(m_state);
    m_state.bitmap = DefaultBitmap();
    m_state.clip = Region(RECT{0, 0, 1, 1});
    LiveContexts().push_back(this);
}

DeviceContext::~DeviceContext() {
    // A pointer left in the list would be followed by the next AnySelects after this DC is gone.
    std::erase(LiveContexts(), this);
}

Surface* DeviceContext::Target() {
    if (!m_memory) return m_target;
    return m_state.bitmap ? &m_state.bitmap->Pixels() : nullptr;
}

bool DeviceContext::Visible(int surfaceX, int surfaceY) const {
    const Surface* target =
        m_memory ? (m_state.bitmap ? &m_state.bitmap->Pixels() : nullptr) : m_target;
    if (!target || !target->Contains(surfaceX, surfaceY)) return false;
    // Asked once per pixel by GetPixel and SetPixel, so the rectangles are tested here.
    for (const RECT& r : m_state.clip.Rects()) {
        if (surfaceX >= r.left && surfaceX < r.right && surfaceY >= r.top && surfaceY < r.bottom)
            return true;
    }
    return false;
}

int DeviceContext::Save() {
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::Restore(int saved) {
    const int count = static_cast<int>(m_saved.size());
    // With three saves, -1 gives 3 + 1 - 1 = level 3 and -3 gives level 1; 0 and -4 both end below
    // 1 and are refused.
    const int level = saved < 0 ? count + 1 + saved : saved;
    if (level < 1 || level > count) return false;
    // Copied before the resize, which destroys this level along with the later ones.
    m_state = m_saved[static_cast<size_t>(level - 1)];
    m_saved.resize(static_cast<size_t>(level - 1));
    return true;
}

bool DeviceContext::Selects(const GdiObject* obj) const {
    // Saved states count too, because Restore would make their pointers current again.
    return StateSelects(m_state, obj) ||
           std::any_of(m_saved.begin(), m_saved.end(),
                       [&](const State& s) { return StateSelects(s, obj); });
}

bool DeviceContext::AnySelects(const GdiObject* obj) {
    const auto& live = LiveContexts();
    return std::any_of(live.begin(), live.end(),
                       [&](const DeviceContext* dc) { return dc->Selects(obj); });
}

}  // namespace gdi
