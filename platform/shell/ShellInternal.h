#pragma once
// How the shell's parts reach each other; not for the program.
#include "platform/kernel/Types.h"

namespace shell {
class SoftKeyBarWindow;
class BubbleWindow;
}  // namespace shell

namespace shell::internal {

// Navigation bar
void RefreshNavigationBar();
void SetLedIndicator(int led, bool on);

// Soft-key bars: show the front window's bar (a screen's, or a dialog's over it), or an empty bar
// when it has none; hide the others.
void UpdateSoftKeyBars();
// The bar on screen, or nullptr.
SoftKeyBarWindow* ShownSoftKeyBar();
// The bubble in front, or nullptr.
BubbleWindow* FrontBubble();
void DestroySoftKeyBars();
// The window system destroyed a bar (its owner went); drops and deletes it.
void SoftKeyBarGone(SoftKeyBarWindow* bar);

// Done buttons
void ForgetDoneButton(HWND wnd);

// Bubbles and the wait cursor stay above the bars.
void RaiseOverlays();
void RaiseBubbles();
void DestroyBubbles();
void BubbleGone(BubbleWindow* bubble);
void RaiseWaitCursor();
void DestroyWaitCursor();

}  // namespace shell::internal
