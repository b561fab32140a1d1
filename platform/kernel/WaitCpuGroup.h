#pragma once
// Which CPU the threads that share one for their timed waits keep to. Threads that wake at the
// same instant on one CPU cost one timer interrupt and run one after another; spread over
// several CPUs each pays for its own interrupt and wake-up, and they queue on the wait lock.
// A CPU that keeps a member from running on time is left for a while, so that a busy CPU never
// holds the group back.
#include <cstdint>

namespace kernel::detail {

class WaitCpuGroup {
  public:
    static constexpr int kAnyCpu = -1;
    // A wake this late or later means the group's CPU is busy.
    static constexpr uint32_t kLateMs = 8;
    // How long the members then run wherever the scheduler puts them; then they gather where
    // it put one of them, a CPU it found free.
    static constexpr uint32_t kScatterMs = 1000;

    // Each returns the CPU the calling member should keep to from now on (kAnyCpu: any of its
    // own). `cpu` is the CPU the member runs on, `now` the tick count.
    int Join(int cpu, uint32_t now);
    // After a timed wait of the member ended by its time-out, `lateMs` past its deadline.
    int Woke(int cpu, uint32_t lateMs, uint32_t now);
    // The group's CPU as it stands, for a member that has not woken yet.
    int Current(int cpu, uint32_t now);
    // The last member to leave ends the group: the next one chooses afresh.
    void Leave();
    // The CPU the members keep to now; kAnyCpu while scattered or before one is chosen.
    int Cpu() const { return m_scattered ? kAnyCpu : m_cpu; }
    // The tick count at which a scatter ends (only meaningful while Cpu() is kAnyCpu).
    uint32_t ScatteredUntil() const { return m_scatteredUntil; }

  private:
    int m_cpu = kAnyCpu;
    int m_members = 0;
    bool m_scattered = false;
    uint32_t m_scatteredUntil = 0;
};

}  // namespace kernel::detail
