#include "app/ProcessValues.h"

namespace process_values {
namespace {

// Built on first use: registrations run during static initialisation, in any file order.
std::vector<std::function<void()>>& Restorers() {
    static std::vector<std::function<void()>> restorers;
    return restorers;
}

}  // namespace

void Register(std::function<void()> restore) {
    Restorers().push_back(std::move(restore));
}

void RestoreAll() {
    for (const auto& restore : Restorers()) restore();
}

}  // namespace process_values
