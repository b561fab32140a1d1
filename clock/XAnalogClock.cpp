/*
 * Paints the clock by comparing readings, where a reading gathers what the picture depends on:
 * bitmaps, size, colour, font, date and hand positions. Tick and OnTimer compare a fresh reading
 * with m_shown and invalidate the areas that differ. OnPaint then takes its own reading and builds
 * dial, still and picture in that order, each from the one before. Bitmaps load on demand, so
 * SetBitmaps must have given both ids before a face can appear.
 */
#include "clock/XAnalogClock.h"

#include <cwchar>

#include "app/Settings.h"
#include "clock/AntialiasedLine.h"
#include "clock/ClockGeometry.h"
#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Clock.h"

namespace {

constexpr int kDateWidth = 18, kDateHeight = 14;
constexpr POINT kDateWindowAt = {67, 43};
// The scratch picture lies one pixel right of the window and one above it; with kDigitsInWindow
// added, the text starts at (68 + 3, 42 + 1) = (71, 43) on the dial.
constexpr POINT kDateDigitsAt = {68, 42};
constexpr POINT kDigitsInWindow = {3, 1};

// `utcSeconds` in local time; false when it leaves the calendar.
bool LocalFields(int64_t utcSeconds, SYSTEMTIME* st) {
    const int64_t utcMs = utcSeconds * 1000;
    const int64_t offset = kernel::CurrentClock().LocalOffsetSeconds(utcMs);
    return kernel::MillisecondsToSystemTime(utcMs + offset * 1000, st);
}

void DrawLines(CDC* dc, const HandLines& hand, COLORREF colour) {
    for (int i = 0; i < hand.count; ++i) {
        const DialLine& line = hand.lines[i];
        DrawAntialiasedLine(dc, line.from.x, line.from.y, line.to.x, line.to.y, colour);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CXAnalogClock, CStatic)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CXAnalogClock::CXAnalogClock() : m_time(WallSeconds()) {}

CXAnalogClock::~CXAnalogClock() {
    m_dcFace.Release();
    m_dcDate.Release();
    m_dcScratch.Release();
}

void CXAnalogClock::SetBitmaps(UINT faceId, UINT dateId) {
    // The screen sets them every second; the same resources load the same pixels again, so only
    // a change of face lets them go.
    if (faceId == m_nFaceBitmap && dateId == m_nDateBitmap) return;
    if (m_dcFace.IsLoaded()) m_dcFace.Release();
    if (m_dcDate.IsLoaded()) m_dcDate.Release();
    // The scratch picture was loaded from the old date bitmap, so it goes too.
    m_dcScratch.Release();
    m_nFaceBitmap = faceId;
    m_nDateBitmap = dateId;
}

void CXAnalogClock::Start() {
    SetTimer(kTimerId, kTimerMs);
    m_bRunning = true;
    Invalidate(TRUE);
}

void CXAnalogClock::Tick() {
    if (!m_bRunning) return;
    // m_bRunning stays true without the timer, so later ticks from the owner still get past the
    // check above.
    KillTimer(kTimerId);
    InvalidateChanges(ReadingAt(WallSeconds()));
}

void CXAnalogClock::Stop() {
    KillTimer(kTimerId);
    m_bRunning = false;
}

CSize CXAnalogClock::GetBitmapSize() {
    EnsureBitmaps();
    return CSize(m_dcFace.Width(), m_dcFace.Height());
}

void CXAnalogClock::PreSubclassWindow() {
    CClientDC screen(nullptr);
    LoadBitmaps(&screen);
    CStatic::PreSubclassWindow();
}

void CXAnalogClock::LoadBitmaps(CDC* dc) {
    if (!m_nFaceBitmap || !m_nDateBitmap) return;
    if (!m_dcFace.IsLoaded()) m_dcFace.Load(m_nFaceBitmap, dc);
    if (!m_dcDate.IsLoaded()) m_dcDate.Load(m_nDateBitmap, dc);
}

void CXAnalogClock::EnsureBitmaps() {
    if (m_dcFace.IsLoaded() && m_dcDate.IsLoaded()) return;
    CClientDC screen(nullptr);
    LoadBitmaps(&screen);
}

bool CXAnalogClock::DateFont(LOGFONT* lf) {
    CFont* base = GetFont();
    if (!base && GetParent()) base = GetParent()->GetFont();
    if (!base) return false;
    *lf = LOGFONT{};
    if (!base->GetLogFont(lf)) return false;
    std::wcscpy(lf->lfFaceName, L"Arial");
    // Brings the height one unit nearer zero whichever sign it has: -12 becomes -11, and 12
    // becomes 11.
    lf->lfHeight += lf->lfHeight < 0 ? 1 : -1;
    // The digits land on the window through a colour key: grey edges would carry the key's
    // magenta into the window.
    lf->lfQuality = NONANTIALIASED_QUALITY;
    return true;
}

AnalogReading CXAnalogClock::ReadingAt(int64_t utcSeconds) {
    // Must come before the centre is worked out below, which needs the loaded face's width and
    // height.
    EnsureBitmaps();
    AnalogReading r;
    r.shown = true;
    r.faceId = m_nFaceBitmap;
    r.dateId = m_nDateBitmap;
    CRect rc;
    GetClientRect(&rc);
    r.client = SIZE{rc.Width(), rc.Height()};
    r.background = ClockColour();
    r.showDate = m_bShowDate && DateFont(&r.dateFont);
    SYSTEMTIME local;
    // When the time cannot be converted, the reading falls back to day 0 and 0:00, with second -1,
    // which no real time has.
    const bool known = LocalFields(utcSeconds, &local);
    r.day = known ? local.wDay : 0;
    // The centre comes from the face bitmap, not the client area, because DrawDial puts the face
    // at (0, 0) unscaled. A face 91 pixels wide gives 45.5.
    r.cx = 0.5f * static_cast<float>(m_dcFace.Width());
    r.cy = 0.5f * static_cast<float>(m_dcFace.Height());
    r.minute = known ? local.wMinute : 0;
    r.hour = HourHandValue(known ? local.wHour : 0, r.minute);
    r.showSecondHand = m_bShowSecondHand;
    r.second = known ? local.wSecond : -1;
    return r;
}

void CXAnalogClock::InvalidateChanges(const AnalogReading& now) {
    // No erase is asked for, since the picture brings its own background and erasing first could
    // flicker.
    for (const RECT& rc : ChangedAreas(m_shown, now)) InvalidateRect(&rc, FALSE);
}

void CXAnalogClock::OnPaint() {
    if (!m_nFaceBitmap || !m_nDateBitmap) {
        // Constructing the paint context validates the update region; without it Windows would
        // keep sending WM_PAINT.
        CPaintDC dc(this);
        return;
    }
    m_time = WallSeconds();
    const AnalogReading now = ReadingAt(m_time);
    // Before the paint begins, so that it covers whatever moved since the last one.
    InvalidateChanges(now);
    CPaintDC dc(this);

    CRect rc;
    GetClientRect(&rc);
    const int width = rc.Width(), height = rc.Height();
    // A failure here leaves m_shown as it was, so later comparisons still start from the last
    // picture that reached the screen.
    if (!m_dial.Fit(&dc, width, height) || !m_still.Fit(&dc, width, height) ||
        !m_picture.Fit(&dc, width, height))
        return;
    if (!SameDial(m_dialOf, now)) {
        DrawDial(m_dial.Dc(), rc, now);
        m_dialOf = now;
        // The still layer was copied from the old dial, so its record is emptied to have it made
        // again below.
        m_stillOf = AnalogReading{};
    }
    if (!SameStill(m_stillOf, now)) {
        // Starting from the clean dial removes the hands at their old positions.
        m_still.Dc()->BitBlt(0, 0, width, height, m_dial.Dc(), 0, 0, SRCCOPY);
        DrawHands(m_still.Dc(), now);
        m_stillOf = now;
    }
    // Only what this paint may show is put together.
    const CRect area(dc.m_ps.rcPaint);
    CDC* picture = m_picture.Dc();
    // This also wipes the previous second hand from the area. For a paint rectangle from (40, 10)
    // to (50, 45) it copies 10 x 35 pixels; what lies outside may be stale, but the paint context
    // clips it from the final copy.
    picture->BitBlt(area.left, area.top, area.Width(), area.Height(), m_still.Dc(), area.left,
                    area.top, SRCCOPY);
    if (now.showSecondHand) DrawSecondHand(picture, now);

    dc.TransparentImage(0, 0, width, height, picture, 0, 0, width, height, m_crTransparent);
    m_shown = now;
}

void CXAnalogClock::DrawDial(CDC* dc, const CRect& rc, const AnalogReading& r) {
    CBrush background(r.background);
    // The fill comes first because the face's pixels in the key colour are skipped and let this
    // background through.
    dc->FillRect(&rc, &background);
    if (m_dcFace.IsLoaded())
        dc->TransparentImage(0, 0, m_dcFace.Width(), m_dcFace.Height(), m_dcFace.Dc(), 0, 0,
                             m_dcFace.Width(), m_dcFace.Height(), m_crTransparent);
    if (r.showDate) DrawDate(dc, r);
}

void CXAnalogClock::DrawDate(CDC* dc, const AnalogReading& r) {
    CFont font;
    if (!font.CreateFontIndirect(&r.dateFont)) return;
    wchar_t text[8];
    // Padding to two characters keeps single digits in the right-hand place: day 5 gives " 5".
    std::swprintf(text, 8, L"%2d", r.day);

    // The scratch picture is filled anew each time; it is loaded once per date-window bitmap.
    if (m_dcScratch.IsLoaded() || m_dcScratch.Load(m_nDateBitmap, dc)) {
        CDC* digits = m_dcScratch.Dc();
        CFont* oldFont = digits->SelectObject(&font);
        digits->FillSolidRect(0, 0, kDateWidth, kDateHeight, m_crTransparent);
        // Text is drawn with an opaque background by default, so its cells need the key colour
        // too, or they would show as a box over the window.
        digits->SetBkColor(m_crTransparent);
        digits->TextOut(kDigitsInWindow.x, kDigitsInWindow.y, text,
                        static_cast<int>(std::wcslen(text)));
        if (m_dcDate.IsLoaded())
            dc->BitBlt(kDateWindowAt.x, kDateWindowAt.y, kDateWidth, kDateHeight, m_dcDate.Dc(), 0,
                       0, SRCCOPY);
        dc->TransparentImage(kDateDigitsAt.x, kDateDigitsAt.y, kDateWidth, kDateHeight, digits, 0,
                             0, kDateWidth, kDateHeight, m_crTransparent);
        // The scratch device context outlives this call while `font` does not, so the font must be
        // deselected before it is destroyed.
        digits->SelectObject(oldFont);
    }
}

void CXAnalogClock::DrawHands(CDC* dc, const AnalogReading& r) {
    // The hour hand is drawn second and lies on top where the two cross. Both values go through
    // PointedHand, so HourHandValue has to give the hour in the minute's units.
    DrawLines(dc, PointedHand(r.cx, r.cy, r.minute, kMinuteTip, kMinuteBody), m_crMinuteHand);
    DrawLines(dc, PointedHand(r.cx, r.cy, r.hour, kHourTip, kHourBody), m_crHourHand);
}

void CXAnalogClock::DrawSecondHand(CDC* dc, const AnalogReading& r) {
    DrawLines(dc, SecondHand(r.cx, r.cy, r.second), m_crSecondHand);
}

void CXAnalogClock::OnTimer(UINT_PTR id) {
    // Nothing is drawn here; the areas are marked and OnPaint reads the time again when the paint
    // message comes.
    InvalidateChanges(ReadingAt(WallSeconds()));
    CStatic::OnTimer(id);
}

BOOL CXAnalogClock::OnEraseBkgnd(CDC* dc) {
    return CStatic::OnEraseBkgnd(dc);
}

void CXAnalogClock::OnDestroy() {
    KillTimer(kTimerId);
    m_bRunning = false;
    CStatic::OnDestroy();
}
