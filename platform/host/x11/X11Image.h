#pragma once
// The window's pixels on our side: an XImage in shared memory (MIT-SHM) when the server is on
// this machine and takes it, else in our own memory, sent with every put.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>

namespace host {

class X11Image {
  public:
    // Null when no 32-bit image of the visual can be made. `shared` false forces our own memory.
    static std::unique_ptr<X11Image> Create(Display* display, Visual* visual, int depth, int width,
                                            int height, bool shared);
    ~X11Image();
    X11Image(const X11Image&) = delete;
    X11Image& operator=(const X11Image&) = delete;

    int Width() const { return m_image->width; }
    int Height() const { return m_image->height; }
    uint8_t* Pixels() { return reinterpret_cast<uint8_t*>(m_image->data); }
    int BytesPerLine() const { return m_image->bytes_per_line; }
    bool Shared() const { return m_shared; }

    // Sends the rectangle (window pixels) to `window`: through the shared memory when the
    // server has it (waited for only when large), with the request otherwise.
    void Put(Window window, GC gc, int x, int y, int width, int height);
    // The server may read shared pixels until it says it is done: call before writing them.
    void WaitUntilRead();
    // Takes the server's note that a put of shared pixels is done; false for other events.
    bool TakeCompletion(const XEvent& event);

  private:
    explicit X11Image(Display* display);

    Display* m_display;
    XImage* m_image = nullptr;
    bool m_shared = false;
    XShmSegmentInfo m_segment{};
    int m_completionType = -1;
    int m_unread = 0;  // large shared puts the server has not reported done
};

}  // namespace host
