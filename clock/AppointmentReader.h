#pragma once
// The appointments of a refresh, read on a thread of their own: the calendar's object model
// reads, parses and expands the user's files there, and each answer is posted to the main
// window as the screen message, so that the window thread never waits for a file. The thread
// only reads and posts, as the timing threads do. A question asked while another is read waits
// for that read, and a newer one takes its place. The thread outlives its reader until the read
// under way ends: nobody waits for it (an exit neither), and nothing is posted after.
#include <memory>
#include <optional>

#include "clock/AppointmentListing.h"
#include "platform/kernel/Types.h"

class CAppointmentReader {
  public:
    // The thread holds a reference on `app` and uses it alone from now on; each answer posts
    // WM_SCREENMSG with `code` to `window`.
    CAppointmentReader(IPOutlookApp* app, HWND window, WPARAM code);
    ~CAppointmentReader();
    CAppointmentReader(const CAppointmentReader&) = delete;
    CAppointmentReader& operator=(const CAppointmentReader&) = delete;

    // The question's number, counting from 1.
    uint64_t Ask(AppointmentQuery query);
    // The newest answer not taken yet.
    std::optional<AppointmentAnswer> TakeAnswer();

    // For tests that outlive a program run: waits until no reader's thread runs; false when
    // one still does after `ms`.
    static bool WaitForAllThreads(unsigned ms);

    // What the window thread and the reader's thread share, under its lock.
    struct Mailbox;

  private:
    std::shared_ptr<Mailbox> m_mailbox;
};
