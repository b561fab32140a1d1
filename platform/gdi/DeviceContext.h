#pragma once
// What a device context is inside the platform: a painter over a surface with an origin, a clip
// region and the selected objects. Windows get one from the window system; memory DCs draw into a
// selected bitmap.
#include <utility>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

namespace gdi {

class Brush : public GdiObject {
  public:
    explicit Brush(COLORREF color, bool hollow = false, bool stock = false)
        : GdiObject(Kind::Brush, stock), m_color(color), m_hollow(hollow) {}
    COLORREF Color() const { return m_color; }
    bool Hollow() const { return m_hollow; }

  private:
    COLORREF m_color;
    bool m_hollow;
};

class Pen : public GdiObject {
  public:
    Pen(int style, int width, COLORREF color, bool stock = false)
        : GdiObject(Kind::Pen, stock),
          m_style(style),
          m_width(width < 1 ? 1 : width),
          m_color(color) {}
    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Color() const { return m_color; }

  private:
    int m_style;
    int m_width;
    COLORREF m_color;
};

class Bitmap : public GdiObject {
  public:
    Bitmap(int width, int height, bool stock = false)
        : GdiObject(Kind::Bitmap, stock), m_surface(width, height) {}
    explicit Bitmap(Surface pixels) : GdiObject(Kind::Bitmap), m_surface(std::move(pixels)) {}
    Surface& Pixels() { return m_surface; }
    const Surface& Pixels() const { return m_surface; }

  private:
    Surface m_surface;
};

// An icon is a bitmap whose magenta pixels are transparent.
class Icon {
  public:
    Icon(int width, int height) : m_surface(width, height) {}
    explicit Icon(Surface pixels) : m_surface(std::move(pixels)) {}
    Surface& Pixels() { return m_surface; }
    const Surface& Pixels() const { return m_surface; }

  private:
    Surface m_surface;
};

class DeviceContext {
  public:
    // A window DC: draws into `target` with logical (0,0) at `origin`, clipped to `clip`
    // (in target coordinates).
    DeviceContext(Surface* target, POINT origin, const Region& clip);
    // A memory DC: draws into the bitmap selected into it.
    DeviceContext();
    ~DeviceContext();

    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // The surface drawn on: the window's target, or the memory DC's selected bitmap.
    Surface* Target();
    // Where logical (0,0) is on the surface: the device origin plus the viewport origin.
    POINT Origin() const { return m_state.origin; }
    const Region& Clip() const { return m_state.clip; }
    // Surface-space clip after the origin is applied; what primitives test against.
    bool Visible(int surfaceX, int surfaceY) const;

    struct State {
        POINT origin{};
        Region clip;
        Brush* brush = nullptr;
        Pen* pen = nullptr;
        Font* font = nullptr;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        POINT penPos{};
        Bitmap* bitmap = nullptr;  // memory DCs only
    };
    State& Current() { return m_state; }
    bool IsMemory() const { return m_memory; }
    // Whether any pixel may have been written: a DC taken only to measure text changes nothing
    // that needs to reach the screen.
    void NoteDrawing() { m_drawn = true; }
    bool Drawn() const { return m_drawn; }
    // Pushes the state; returns its level (1 for the first save).
    int Save();
    // Restores level `saved` and drops it and every later one; negative counts back from the top
    // (-1 is the last save).
    bool Restore(int saved);
    // True when any live DC has `obj` selected, now or in a saved state; such objects are not
    // deleted, so a DC never draws with freed memory.
    static bool AnySelects(const GdiObject* obj);

  private:
    bool Selects(const GdiObject* obj) const;

    Surface* m_target = nullptr;
    POINT m_deviceOrigin{};
    bool m_memory = false;
    bool m_drawn = false;
    State m_state;
    std::vector<State> m_saved;
};

}  // namespace gdi
