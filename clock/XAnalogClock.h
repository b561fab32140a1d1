#pragma once
// An analog clock drawn from a face bitmap: the face, a date window, hour and minute hands and
// a second hand, anti-aliased against the face. It repaints once a second from its own timer
// while started, off screen, and copies the picture in one transparent copy.
//
// Each second only the second hand moves, so the picture is kept in layers: the dial (background,
// face, date window), the dial with the minute and hour hands, and the picture of the paint. A
// layer is drawn again only when what it shows changed, and a repaint covers only the hands that
// moved; the pixels are those of a whole picture drawn afresh.
#include <cstdint>

#include "app/Toolkit.h"
#include "clock/AnalogReading.h"
#include "clock/BitmapDC.h"
#include "clock/PictureLayer.h"

class CXAnalogClock : public CStatic {
  public:
    CXAnalogClock();
    ~CXAnalogClock() override;

    // Takes effect at the next paint, which loads the bitmaps again.
    void SetBitmaps(UINT faceId, UINT dateId);
    void ShowSecondHand(bool show) { m_bShowSecondHand = show; }
    void Start();
    void Stop();
    // A repaint from the owner's own one-second tick. The clock's timer, which covers the time
    // until the owner's first tick, is let go: a second wake-up each second, and even a pending
    // one, costs more CPU than the repaint itself. Running() stays true until Stop().
    void Tick();
    bool Running() const { return m_bRunning; }
    CSize GetBitmapSize();

    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kTimerMs = 1000;

  protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    void LoadBitmaps(CDC* dc);
    // Loads the bitmaps with a screen device context when they are not loaded.
    void EnsureBitmaps();
    // What the picture shows at `utcSeconds` with the current settings.
    AnalogReading ReadingAt(int64_t utcSeconds);
    // The date digits' font, from the control's or its parent's; false when there is none.
    bool DateFont(LOGFONT* lf);
    // Invalidates what differs between the picture on screen and that of `now`.
    void InvalidateChanges(const AnalogReading& now);
    void DrawDial(CDC* dc, const CRect& rc, const AnalogReading& r);
    void DrawDate(CDC* dc, const AnalogReading& r);
    void DrawHands(CDC* dc, const AnalogReading& r);
    void DrawSecondHand(CDC* dc, const AnalogReading& r);

    BitmapDC m_dcFace;
    BitmapDC m_dcDate;
    BitmapDC m_dcScratch;  // the date digits, keyed into the window
    PictureLayer m_dial;
    PictureLayer m_still;  // the dial with the minute and hour hands
    PictureLayer m_picture;
    AnalogReading m_dialOf;   // what m_dial holds
    AnalogReading m_stillOf;  // what m_still holds
    AnalogReading m_shown;    // what the screen shows
    bool m_bShowDate = true;
    bool m_bShowSecondHand = true;
    bool m_bRunning = false;
    int64_t m_time;
    COLORREF m_crTransparent = RGB(255, 0, 255);
    COLORREF m_crSecondHand = RGB(220, 20, 60);
    COLORREF m_crMinuteHand = RGB(0, 0, 0);
    COLORREF m_crHourHand = RGB(0, 0, 0);
    UINT m_nFaceBitmap = 0;
    UINT m_nDateBitmap = 0;
};
