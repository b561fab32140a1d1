#include "platform/host/x11/X11Image.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

#include "platform/host/x11/X11Errors.h"

namespace host {
namespace {

// Shared memory only reaches a server on this machine; over TCP the attach may even find an
// unrelated segment of the same number on the other side.
bool LocalDisplay(Display* display) {
    const char* name = DisplayString(display);
    return name != nullptr && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

bool NativeIsLsbFirst() {
    const uint16_t one = 1;
    uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

XImage* CreateShared(Display* display, Visual* visual, int depth, int width, int height,
                     XShmSegmentInfo& segment) {
    if (!LocalDisplay(display) || !XShmQueryExtension(display)) return nullptr;
    XImage* image =
        XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                        static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image == nullptr) return nullptr;
    if (image->bits_per_pixel != 32) {
        XDestroyImage(image);
        return nullptr;
    }
    segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height,
                           IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        XDestroyImage(image);
        return nullptr;
    }
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    bool attached = segment.shmaddr != reinterpret_cast<char*>(-1);
    if (attached) {
        image->data = segment.shmaddr;
        segment.readOnly = False;
        X11ErrorTrap trap(display);
        XShmAttach(display, &segment);
        attached = !trap.Failed();
    }
    // Gone with the last detach, however the process ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        return nullptr;
    }
    return image;
}

XImage* CreatePlain(Display* display, Visual* visual, int depth, int width, int height) {
    const size_t bytesPerLine = static_cast<size_t>(width) * 4;
    auto* data = static_cast<char*>(std::calloc(bytesPerLine * height, 1));
    if (data == nullptr) return nullptr;
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, data,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32,
                                 static_cast<int>(bytesPerLine));
    if (image == nullptr || image->bits_per_pixel != 32) {
        if (image != nullptr)
            XDestroyImage(image);  // frees the data too
        else
            std::free(data);
        return nullptr;
    }
    // Our pixels are in this machine's order; Xlib swaps them for a server of the other order.
    image->byte_order = NativeIsLsbFirst() ? LSBFirst : MSBFirst;
    return image;
}

}  // namespace

std::unique_ptr<X11Image> X11Image::Create(Display* display, Visual* visual, int depth, int width,
                                           int height, bool shared) {
    if (width <= 0 || height <= 0) return nullptr;
    // The image keeps a pointer to its segment's record: the record lives in the object.
    std::unique_ptr<X11Image> made(new X11Image(display));
    if (shared)
        made->m_image = CreateShared(display, visual, depth, width, height, made->m_segment);
    made->m_shared = made->m_image != nullptr;
    if (made->m_shared) {
        made->m_completionType = XShmGetEventBase(display) + ShmCompletion;
    } else {
        made->m_image = CreatePlain(display, visual, depth, width, height);
    }
    if (made->m_image == nullptr) return nullptr;
    return made;
}

X11Image::X11Image(Display* display) : m_display(display) {}

X11Image::~X11Image() {
    if (m_image == nullptr) return;
    if (m_shared) {
        if (!X11ConnectionLost(m_display)) {
            WaitUntilRead();
            XShmDetach(m_display, &m_segment);
            XSync(m_display, False);
        }
        shmdt(m_segment.shmaddr);
        m_image->data = nullptr;
    }
    XDestroyImage(m_image);
}

void X11Image::Put(Window window, GC gc, int x, int y, int width, int height) {
    if (X11ConnectionLost(m_display)) return;
    if (!m_shared) {
        XPutImage(m_display, window, gc, m_image, x, y, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
        return;
    }
    // A small rectangle (a stopwatch's tenths) goes without a completion: the event would wake
    // the window thread for nothing, and copying its pixels into the request costs the socket
    // more than the server's read of the segment. The pixels may be written again before the
    // server has read them; it then shows the newer ones, which the put that follows them asks
    // for anyway, so the window always ends with the last picture.
    constexpr long kSmallPutBytes = 32 * 1024;
    const bool small = static_cast<long>(width) * height * 4 <= kSmallPutBytes;
    XShmPutImage(m_display, window, gc, m_image, x, y, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height), small ? False : True);
    if (!small) ++m_unread;
}

bool X11Image::TakeCompletion(const XEvent& event) {
    if (!m_shared || event.type != m_completionType) return false;
    if (m_unread > 0) --m_unread;
    return true;
}

void X11Image::WaitUntilRead() {
    // A server that stops answering for this long is not waited for any more.
    constexpr int kPatienceMs = 2000;
    int waited = 0;
    while (m_unread > 0 && !X11ConnectionLost(m_display) && waited < kPatienceMs) {
        XEvent event;
        if (XCheckTypedEvent(m_display, m_completionType, &event)) {
            TakeCompletion(event);
            continue;
        }
        pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
        constexpr int kSliceMs = 100;
        if (poll(&fd, 1, kSliceMs) == 0) waited += kSliceMs;
    }
    if (m_unread > 0) m_unread = 0;
}

}  // namespace host
