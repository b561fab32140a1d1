// Creation, selection and deletion of brushes, pens, fonts and bitmaps; stock objects and
// system colours.
#include <array>
#include <cstring>
#include <new>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Stock.h"

namespace gdi {

namespace {

// A palette like the handheld's default scheme. Indices not listed are black.
constexpr int kSysColorCount = 27;
// Built at compile time: the array starts out zeroed, which is black, and the lambda then fills in
// the listed slots. An index of 27 or more would stop the build, as constant evaluation rejects an
// access past the array's end.
constexpr std::array<COLORREF, kSysColorCount> kSysColors = [] {
    std::array<COLORREF, kSysColorCount> c{};
    c[COLOR_SCROLLBAR] = RGB(192, 192, 192);
    c[COLOR_BACKGROUND] = RGB(255, 255, 255);
    c[COLOR_ACTIVECAPTION] = RGB(0, 0, 128);
    c[3] = RGB(128, 128, 128);  // inactive caption
    c[COLOR_MENU] = RGB(255, 255, 255);
    c[COLOR_WINDOW] = RGB(255, 255, 255);
    c[COLOR_WINDOWFRAME] = RGB(0, 0, 0);
    c[COLOR_MENUTEXT] = RGB(0, 0, 0);
    c[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
    c[COLOR_CAPTIONTEXT] = RGB(255, 255, 255);
    c[10] = RGB(192, 192, 192);  // active border
    c[11] = RGB(192, 192, 192);  // inactive border
    c[12] = RGB(128, 128, 128);  // application workspace
    c[COLOR_HIGHLIGHT] = RGB(0, 0, 128);
    c[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
    c[COLOR_BTNFACE] = RGB(192, 192, 192);
    c[COLOR_BTNSHADOW] = RGB(128, 128, 128);
    c[COLOR_GRAYTEXT] = RGB(128, 128, 128);
    c[COLOR_BTNTEXT] = RGB(0, 0, 0);
    c[19] = RGB(192, 192, 192);  // inactive caption text
    c[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
    c[COLOR_3DDKSHADOW] = RGB(0, 0, 0);
    c[COLOR_3DLIGHT] = RGB(224, 224, 224);
    c[23] = RGB(0, 0, 0);        // tooltip text
    c[24] = RGB(255, 255, 225);  // tooltip background
    c[COLOR_STATIC] = RGB(192, 192, 192);
    c[COLOR_STATICTEXT] = RGB(0, 0, 0);
    return c;
}();

bool ValidSysColor(int index) {
    return index >= 0 && index < kSysColorCount;
}

LOGFONT FaceOnly(const wchar_t* face) {
    LOGFONT lf;
    std::wcsncpy(lf.lfFaceName, face, 31);
    return lf;
}

// The final true in each initialiser is the stock flag, which makes DeleteObject leave these
// objects alone. The hollow brush and null pen carry a colour too, but the shape functions test
// for them before using it.
struct StockObjects {
    Brush white{RGB(255, 255, 255), false, true};
    Brush ltgray{RGB(192, 192, 192), false, true};
    Brush gray{RGB(128, 128, 128), false, true};
    Brush dkgray{RGB(64, 64, 64), false, true};
    Brush black{RGB(0, 0, 0), false, true};
    Brush hollow{RGB(0, 0, 0), true, true};
    Pen whitePen{PS_SOLID, 1, RGB(255, 255, 255), true};
    Pen blackPen{PS_SOLID, 1, RGB(0, 0, 0), true};
    Pen nullPen{PS_NULL, 1, RGB(0, 0, 0), true};
    Font system{FaceOnly(L"System"), true};
    Font gui{FaceOnly(L"Tahoma"), true};
    Bitmap bitmap{1, 1, true};

    // The default bitmap has no id here and is reached through DefaultBitmap instead; an unknown
    // id gives null.
    GdiObject* ById(int id) {
        switch (id) {
            case WHITE_BRUSH:
                return &white;
            case LTGRAY_BRUSH:
                return &ltgray;
            case GRAY_BRUSH:
                return &gray;
            case DKGRAY_BRUSH:
                return &dkgray;
            case BLACK_BRUSH:
                return &black;
            case NULL_BRUSH:
                return &hollow;
            case WHITE_PEN:
                return &whitePen;
            case BLACK_PEN:
                return &blackPen;
            case NULL_PEN:
                return &nullPen;
            case SYSTEM_FONT:
                return &system;
            case DEFAULT_GUI_FONT:
                return &gui;
            default:
                return nullptr;
        }
    }
};

// Never destroyed: stock objects may be selected into DCs that outlive static destruction.
StockObjects& Stock() {
    static StockObjects* stock = new StockObjects;
    return *stock;
}

template <typename T, typename... Args>
T* Create(Args&&... args) {
    // A failed allocation of the object gives null rather than an exception, so the Create
    // functions can report it as a null handle.
    return new (std::nothrow) T(std::forward<Args>(args)...);
}

template <typename T>
T* Swap(T*& slot, GdiObject* obj) {
    // The cast is unchecked, so the caller must have matched ObjectKind() to T first. Returning
    // the old object lets the program select it again later.
    T* old = slot;
    slot = static_cast<T*>(obj);
    return old;
}

}  // namespace

Brush* DefaultBrush() {
    return &Stock().white;
}
Pen* DefaultPen() {
    return &Stock().blackPen;
}
Font* DefaultFont() {
    return &Stock().system;
}
Bitmap* DefaultBitmap() {
    return &Stock().bitmap;
}

}  // namespace gdi

using gdi::Bitmap;
using gdi::Brush;
using gdi::DeviceContext;
using gdi::Font;
using gdi::GdiObject;
using gdi::Pen;

HBRUSH CreateSolidBrush(COLORREF color) {
    // Keeps the three colour bytes and drops the top one, so 0x02336699 is stored as 0x00336699.
    return gdi::Create<Brush>(color & 0x00FFFFFF);
}

HPEN CreatePen(int style, int width, COLORREF color) {
    return gdi::Create<Pen>(style, width, color & 0x00FFFFFF);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
    return lf ? gdi::Create<Font>(*lf) : nullptr;
}

HGDIOBJ GetStockObject(int id) {
    return gdi::Stock().ById(id);
}

BOOL DeleteObject(HGDIOBJ obj) {
    if (!obj) return FALSE;
    // A stock object reports success without being freed, so code that deletes whatever it holds
    // gets no error. FALSE means null or still selected in a DC; in the second case the object
    // stays alive and has to be deselected before another try.
    if (obj->Stock()) return TRUE;
    // Deleting a selected object would leave the DC with a dangling handle.
    if (DeviceContext::AnySelects(obj)) return FALSE;
    delete obj;
    return TRUE;
}

// A null `out` returns the bytes needed, a buffer that is too small returns 0 with nothing
// written, and otherwise the description is copied and its size returned. Brushes and pens give 0.
int GetObject(HGDIOBJ obj, int size, void* out) {
    if (!obj) return 0;
    switch (obj->ObjectKind()) {
        case GdiObject::Kind::Bitmap: {
            if (!out) return sizeof(BITMAP);
            if (size < static_cast<int>(sizeof(BITMAP))) return 0;
            const gdi::Surface& px = static_cast<Bitmap*>(obj)->Pixels();
            BITMAP bm;
            bm.bmWidth = px.Width();
            bm.bmHeight = px.Height();
            // Pixels take four bytes with no row padding, so a bitmap 10 wide reports 40 bytes a
            // row.
            bm.bmWidthBytes = px.Width() * 4;
            std::memcpy(out, &bm, sizeof bm);
            return sizeof(BITMAP);
        }
        case GdiObject::Kind::Font: {
            if (!out) return sizeof(LOGFONT);
            if (size < static_cast<int>(sizeof(LOGFONT))) return 0;
            std::memcpy(out, &static_cast<Font*>(obj)->Description(), sizeof(LOGFONT));
            return sizeof(LOGFONT);
        }
        default:
            return 0;
    }
}

COLORREF GetSysColor(int index) {
    // A bad index gives 0, the same value as black, so the result alone cannot tell the two apart;
    // GetSysColorBrush returns null instead.
    return gdi::ValidSysColor(index) ? gdi::kSysColors[static_cast<size_t>(index)] : 0;
}

HBRUSH GetSysColorBrush(int index) {
    if (!gdi::ValidSysColor(index)) return nullptr;
    // The brushes are made together on the first valid call and kept for the process. They are
    // flagged as stock, so repeated calls hand out the same pointer and DeleteObject does not free
    // it.
    static std::array<Brush*, gdi::kSysColorCount> brushes = [] {
        std::array<Brush*, gdi::kSysColorCount> b{};
        for (size_t i = 0; i < b.size(); ++i) b[i] = new Brush(gdi::kSysColors[i], false, true);
        return b;
    }();
    return brushes[static_cast<size_t>(index)];
}

// Puts the object into the slot for its kind and returns the one it replaces, or null on failure.
// The switch on ObjectKind() is what makes the unchecked cast in Swap valid. The DC only borrows
// the object, which is why DeleteObject asks AnySelects first.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
    if (!dc || !obj) return nullptr;
    DeviceContext::State& s = dc->Current();
    switch (obj->ObjectKind()) {
        case GdiObject::Kind::Brush:
            return gdi::Swap(s.brush, obj);
        case GdiObject::Kind::Pen:
            return gdi::Swap(s.pen, obj);
        case GdiObject::Kind::Font:
            return gdi::Swap(s.font, obj);
        case GdiObject::Kind::Bitmap: {
            // Only memory DCs take bitmaps; selecting one makes the whole bitmap drawable.
            if (!dc->IsMemory()) return nullptr;
            Bitmap* old = gdi::Swap(s.bitmap, obj);
            // Read after the swap, so this is the new bitmap's surface. The clip set from it
            // replaces the former one, which may have been cut for a bitmap of another size.
            const gdi::Surface& px = s.bitmap->Pixels();
            s.clip = gdi::Region(RECT{0, 0, px.Width(), px.Height()});
            return old;
        }
    }
    return nullptr;
}
