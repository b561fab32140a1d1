/*
 * Gives members one CPU to share, drops it after a late wake and later adopts a caller's; callers
 * must serialise the calls.
 */
#include "platform/kernel/WaitCpuGroup.h"

namespace kernel::detail {

int WaitCpuGroup::Join(int cpu, uint32_t now) {
    ++m_members;
    return Current(cpu, now);
}

int WaitCpuGroup::Woke(int cpu, uint32_t lateMs, uint32_t now) {
    if (lateMs >= kLateMs) {
        m_cpu = kAnyCpu;
        m_scattered = true;
        m_scatteredUntil = now + kScatterMs;
        return kAnyCpu;
    }
    return Current(cpu, now);
}

int WaitCpuGroup::Current(int cpu, uint32_t now) {
    if (m_scattered) {
        // An end of 5 seen at 0xFFFFFFF0 leaves 21 ms.
        if (static_cast<int32_t>(m_scatteredUntil - now) > 0) return kAnyCpu;  // wrap-safe
        m_scattered = false;
    }
    // Where the scheduler last put a member is a CPU it found free.
    if (m_cpu == kAnyCpu) m_cpu = cpu;
    // Still kAnyCpu if the caller passed that; the next call tries again.
    return m_cpu;
}

void WaitCpuGroup::Leave() {
    if (m_members > 0 && --m_members > 0) return;
    m_cpu = kAnyCpu;
    m_scattered = false;
}

}  // namespace kernel::detail
