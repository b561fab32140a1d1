#include "app/PreviousScreen.h"

#include "res/resource.h"

namespace {

// Each screen's bar, and the command that shows the screen before it.
constexpr struct {
    int menuBarId;
    unsigned previous;
} kScreens[] = {
    {IDR_TIMERS_BAR, IDM_SHOW_CLOCK},
    {IDR_STOPWATCHES_BAR, IDM_SHOW_TIMERS},
    {IDR_CLOCK_BAR, IDM_SHOW_STOPWATCHES},
};

}  // namespace

unsigned PreviousScreenCommand(int menuBarId) {
    for (const auto& screen : kScreens) {
        if (screen.menuBarId == menuBarId) return screen.previous;
    }
    return 0;
}
