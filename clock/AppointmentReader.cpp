/*
 * Answers calendar questions on a detached thread through a mailbox with one slot each way. Ask
 * fills the question slot and wakes the thread; ReadWhenAsked empties it, runs ListAppointments,
 * stores the answer and posts a message, after which TakeAnswer can collect it.
 */
#include "clock/AppointmentReader.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/ScreenMessage.h"
#include "platform/kernel/Com.h"
#include "platform/user/User.h"

// Reader and thread each hold a shared_ptr to it, so it lasts until the later of them lets go.
// `app`, `window` and `code` are set before the thread starts and stay unchanged, which is why the
// thread may use `app` without the lock.
struct CAppointmentReader::Mailbox {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    std::optional<AppointmentQuery> question;
    uint64_t asked = 0;
    std::optional<AppointmentAnswer> answer;
    IPOutlookApp* app = nullptr;
    HWND window = nullptr;
    WPARAM code = 0;
};

namespace {

// The threads that run, counted for the tests; never destroyed, since a thread may end after
// the process's static objects.
struct RunningThreads {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

RunningThreads& Running() {
    static RunningThreads* const running = new RunningThreads;
    return *running;
}

void ReadWhenAsked(const std::shared_ptr<CAppointmentReader::Mailbox>& box) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (;;) {
        AppointmentQuery query;
        uint64_t number = 0;
        {
            std::unique_lock lock(box->mutex);
            // The condition is tested before sleeping, so a question asked before the thread got
            // here is not missed.
            box->wake.wait(lock, [&] { return box->stopped || box->question; });
            if (box->stopped) break;
            query = std::move(*box->question);
            // A moved-from optional still holds a value; without the reset the same question would
            // be taken again.
            box->question.reset();
            // Read under the same lock as the question, so the two belong together: if 2 and 3 are
            // asked while 1 is read, the thread next takes question 3 with number 3.
            number = box->asked;
        }
        // Runs without the lock, so Ask, TakeAnswer and the destructor need not wait for the read.
        AppointmentAnswer answer = ListAppointments(*box->app, query);
        answer.number = number;
        std::lock_guard lock(box->mutex);
        // The reader may have gone during the read. Testing and posting under one lock ensures
        // that nothing is posted once the destructor has returned.
        if (box->stopped) break;
        box->answer = std::move(answer);
        PostMessage(box->window, WM_SCREENMSG, box->code, 0);
    }
    // Gives back the constructor's reference while COM is still initialised on this thread.
    box->app->Release();
    CoUninitialize();
}

}  // namespace

CAppointmentReader::CAppointmentReader(IPOutlookApp* app, HWND window, WPARAM code)
    : m_mailbox(std::make_shared<Mailbox>()) {
    m_mailbox->app = app;
    m_mailbox->window = window;
    m_mailbox->code = code;
    app->AddRef();
    {
        // Counted before the thread starts, so WaitForAllThreads cannot see zero while one is
        // about to run.
        std::lock_guard lock(Running().mutex);
        ++Running().count;
    }
    auto ended = [] {
        RunningThreads& running = Running();
        std::lock_guard lock(running.mutex);
        --running.count;
        running.ended.notify_all();
    };
    try {
        std::thread([box = m_mailbox, ended] {
            ReadWhenAsked(box);
            ended();
        }).detach();
    } catch (const std::system_error&) {
        // No thread: questions go unanswered and the box keeps what it has.
        app->Release();
        ended();
    }
}

CAppointmentReader::~CAppointmentReader() {
    std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->stopped = true;
    m_mailbox->wake.notify_one();
}

uint64_t CAppointmentReader::Ask(AppointmentQuery query) {
    std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->question = std::move(query);
    m_mailbox->wake.notify_one();
    return ++m_mailbox->asked;
}

std::optional<AppointmentAnswer> CAppointmentReader::TakeAnswer() {
    std::lock_guard lock(m_mailbox->mutex);
    std::optional<AppointmentAnswer> answer = std::move(m_mailbox->answer);
    // Leaves the slot truly empty, so a second call returns nothing until a new answer arrives.
    m_mailbox->answer.reset();
    return answer;
}

bool CAppointmentReader::WaitForAllThreads(unsigned ms) {
    RunningThreads& running = Running();
    std::unique_lock lock(running.mutex);
    return running.ended.wait_for(lock, std::chrono::milliseconds(ms),
                                  [&] { return running.count == 0; });
}
