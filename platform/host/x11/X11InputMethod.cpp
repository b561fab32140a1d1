#include "platform/host/x11/X11InputMethod.h"

#include <X11/Xlocale.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace host {
namespace {

constexpr unsigned long kUnicodeKeysym = 0x01000000;

// UTF-8 of one code point.
std::string Utf8(unsigned long ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

// The global locale for the time of a call: Xlib opens the method in the locale current then,
// and the user's locale names the Compose table and the method server; the program itself stays
// in the C locale.
class UserCtypeLocale {
  public:
    UserCtypeLocale() {
        const char* current = std::setlocale(LC_CTYPE, nullptr);
        m_previous = current != nullptr ? current : "C";
        if (std::setlocale(LC_CTYPE, "") == nullptr || !XSupportsLocale()) {
            std::setlocale(LC_CTYPE, "C");
        }
    }
    ~UserCtypeLocale() { std::setlocale(LC_CTYPE, m_previous.c_str()); }
    UserCtypeLocale(const UserCtypeLocale&) = delete;
    UserCtypeLocale& operator=(const UserCtypeLocale&) = delete;

  private:
    std::string m_previous;
};

}  // namespace

X11InputMethod::X11InputMethod(Display* display, Window window)
    : m_display(display), m_window(window) {}

X11InputMethod::~X11InputMethod() {
    if (m_ic != nullptr) XDestroyIC(m_ic);
    if (m_im != nullptr) XCloseIM(m_im);
}

bool X11InputMethod::Open() {
    if (m_ic != nullptr) return true;
    if (m_tried) return false;
    m_tried = true;
    {
        UserCtypeLocale locale;
        // XMODIFIERS names the method server, if any.
        XSetLocaleModifiers("");
        m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
        if (m_im == nullptr) {
            // A server named in XMODIFIERS that is not running: the built-in method.
            XSetLocaleModifiers("@im=none");
            m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
        }
        if (m_im != nullptr) {
            XIMCallback destroyed{reinterpret_cast<XPointer>(this),
                                  reinterpret_cast<XIMProc>(&X11InputMethod::Destroyed)};
            XSetIMValues(m_im, XNDestroyCallback, &destroyed, nullptr);
            // Nothing is drawn for the method: it shows its own windows, if any.
            m_ic = XCreateIC(m_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                             XNClientWindow, m_window, XNFocusWindow, m_window, nullptr);
        }
    }
    if (m_ic == nullptr) {
        if (m_im != nullptr) XCloseIM(m_im);
        m_im = nullptr;
        return false;
    }
    // The method may need events of the window that the host does not ask for.
    unsigned long wanted = 0;
    if (XGetICValues(m_ic, XNFilterEvents, &wanted, nullptr) == nullptr && wanted != 0) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, m_window, &attributes)) {
            XSelectInput(m_display, m_window,
                         attributes.your_event_mask | static_cast<long>(wanted));
        }
    }
    if (m_focused) XSetICFocus(m_ic);
    return true;
}

void X11InputMethod::Destroyed(XIM, XPointer self, XPointer) {
    // The method server went away; its method and context are gone with it. The next key press
    // tries again.
    auto* method = reinterpret_cast<X11InputMethod*>(self);
    method->m_ic = nullptr;
    method->m_im = nullptr;
    method->m_tried = false;
}

bool X11InputMethod::Filter(XEvent& event) {
    if (event.type == KeyPress) Open();
    return m_ic != nullptr && XFilterEvent(&event, None);
}

std::string X11InputMethod::Text(XKeyEvent& event) {
    if (!Open()) {
        char text[16] = {};
        KeySym keysym = NoSymbol;
        const int length = XLookupString(&event, text, sizeof text, &keysym, nullptr);
        if (keysym >= kUnicodeKeysym + 0xA0 && keysym <= kUnicodeKeysym + 0x10FFFF) {
            return Utf8(keysym - kUnicodeKeysym);
        }
        // Latin-1.
        std::string out;
        for (int i = 0; i < length; ++i) out += Utf8(static_cast<unsigned char>(text[i]));
        return out;
    }
    std::vector<char> text(64);
    KeySym keysym = NoSymbol;
    Status status = 0;
    int length = Xutf8LookupString(m_ic, &event, text.data(), static_cast<int>(text.size()),
                                   &keysym, &status);
    if (status == XBufferOverflow) {
        text.resize(static_cast<size_t>(length) + 1);
        length = Xutf8LookupString(m_ic, &event, text.data(), static_cast<int>(text.size()),
                                   &keysym, &status);
    }
    if (status != XLookupChars && status != XLookupBoth) return {};
    return std::string(text.data(), static_cast<size_t>(std::max(0, length)));
}

void X11InputMethod::Focused() {
    m_focused = true;
    if (m_ic != nullptr) XSetICFocus(m_ic);
}

void X11InputMethod::Abandon() {
    m_ic = nullptr;
    m_im = nullptr;
    m_tried = true;
}

void X11InputMethod::Unfocused() {
    m_focused = false;
    if (m_ic != nullptr) XUnsetICFocus(m_ic);
}

}  // namespace host
