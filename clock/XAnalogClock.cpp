/*
 * Paints an analog clock as one picture, put together in memory and then copied to the window. The
 * timer, Start and Tick merely ask for a repaint; OnPaint does the drawing, in the order face,
 * date, hands, second hand, because later parts cover earlier ones. The face and date bitmaps are
 * loaded when first needed and kept until SetBitmaps gets different ids. Nothing is painted until
 * both ids are set.
 */
#include "clock/XAnalogClock.h"

#include <cwchar>

#include "app/Settings.h"
#include "clock/AntialiasedLine.h"
#include "clock/ClockGeometry.h"
#include "platform/kernel/CivilTime.h"
#include "platform/kernel/Clock.h"

namespace {

// Distances in pixels from the middle of the face. A hand starts kHandBase out, and its thicker
// body ends 4 pixels short of the tip.
constexpr double kMinuteTip = 39, kMinuteBody = 35;
constexpr double kHourTip = 28, kHourBody = 24;
constexpr double kHandBase = 5;
constexpr double kSecondTip = 35;
constexpr int kDateWidth = 18, kDateHeight = 14;
constexpr POINT kDateWindowAt = {67, 43};
constexpr POINT kDateDigitsAt = {68, 42};
// The digits land at 68 + 3 = 71 across and 42 + 1 = 43 down, which is 4 pixels in from the
// window's left edge and level with its top.
constexpr POINT kDigitsInWindow = {3, 1};

// `utcSeconds` in local time; false when it leaves the calendar.
bool LocalFields(int64_t utcSeconds, SYSTEMTIME* st) {
    const int64_t utcMs = utcSeconds * 1000;
    const int64_t offset = kernel::CurrentClock().LocalOffsetSeconds(utcMs);
    return kernel::MillisecondsToSystemTime(utcMs + offset * 1000, st);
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
    // The scratch picture was made from the old date bitmap, so it goes too and DrawDate loads it
    // from the new one.
    m_dcScratch.Release();
    m_nFaceBitmap = faceId;
    m_nDateBitmap = dateId;
}

void CXAnalogClock::Start() {
    // Setting a timer whose id is already in use replaces it, so a repeated Start does not add a
    // second one.
    SetTimer(kTimerId, kTimerMs);
    m_bRunning = true;
    Invalidate(TRUE);
}

void CXAnalogClock::Tick() {
    if (!m_bRunning) return;
    KillTimer(kTimerId);
    Invalidate(FALSE);
}

void CXAnalogClock::Stop() {
    KillTimer(kTimerId);
    m_bRunning = false;
}

CSize CXAnalogClock::GetBitmapSize() {
    // The owner may ask for the size before any paint, so the bitmaps are loaded here if need be.
    // Until a face has been loaded the size is 0 by 0.
    if (!m_dcFace.IsLoaded() || !m_dcDate.IsLoaded()) {
        CClientDC screen(nullptr);
        LoadBitmaps(&screen);
    }
    return CSize(m_dcFace.Width(), m_dcFace.Height());
}

void CXAnalogClock::PreSubclassWindow() {
    // Runs while the control is being attached to its window. The ids must be set before that for
    // this load to do anything; otherwise GetBitmapSize or the first paint loads the bitmaps.
    CClientDC screen(nullptr);
    LoadBitmaps(&screen);
    CStatic::PreSubclassWindow();
}

void CXAnalogClock::LoadBitmaps(CDC* dc) {
    if (!m_nFaceBitmap || !m_nDateBitmap) return;
    if (!m_dcFace.IsLoaded()) m_dcFace.Load(m_nFaceBitmap, dc);
    if (!m_dcDate.IsLoaded()) m_dcDate.Load(m_nDateBitmap, dc);
}

void CXAnalogClock::OnPaint() {
    // Made before the early return because it validates the window; without it the system would
    // keep sending paint messages.
    CPaintDC dc(this);
    if (!m_nFaceBitmap || !m_nDateBitmap) return;
    LoadBitmaps(&dc);
    // Read once per paint, so that the date and the second hand come from the same moment.
    m_time = WallSeconds();

    CRect rc;
    GetClientRect(&rc);
    CDC picture;
    picture.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
    CBitmap* oldBitmap = picture.SelectObject(&bitmap);
    // This colour shows wherever the face is keyed out. It also paints over the hands of the last
    // picture, which is why the timer and Tick can invalidate without erasing.
    CBrush background(ClockColour());
    picture.FillRect(&rc, &background);

    if (m_dcFace.IsLoaded())
        picture.TransparentImage(0, 0, m_dcFace.Width(), m_dcFace.Height(), m_dcFace.Dc(), 0, 0,
                                 m_dcFace.Width(), m_dcFace.Height(), m_crTransparent);
    if (m_bShowDate) DrawDate(&picture);
    DrawHands(&picture);
    if (m_bShowSecondHand) DrawSecondHand(&picture);

    dc.TransparentImage(0, 0, rc.Width(), rc.Height(), &picture, 0, 0, rc.Width(), rc.Height(),
                        m_crTransparent);
    // `bitmap` is destroyed before `picture`, and it must not be selected at that point.
    picture.SelectObject(oldBitmap);
}

void CXAnalogClock::DrawDate(CDC* dc) {
    CFont* base = GetFont();
    if (!base && GetParent()) base = GetParent()->GetFont();
    if (!base) return;
    LOGFONT lf{};
    if (!base->GetLogFont(&lf)) return;
    std::wcscpy(lf.lfFaceName, L"Arial");
    // One pixel smaller whichever sign the height has: -13 becomes -12 and 13 becomes 12.
    lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    // The digits land on the window through a colour key: grey edges would carry the key's
    // magenta into the window.
    lf.lfQuality = NONANTIALIASED_QUALITY;
    CFont font;
    if (!font.CreateFontIndirect(&lf)) return;

    SYSTEMTIME local;
    // Day 0 stands for a time that could not be converted. The text is two characters wide, so the
    // 5th has a leading space.
    const int day = LocalFields(m_time, &local) ? local.wDay : 0;
    wchar_t text[8];
    std::swprintf(text, 8, L"%2d", day);

    // The scratch picture is filled anew each time; it is loaded once per date-window bitmap.
    if (m_dcScratch.IsLoaded() || m_dcScratch.Load(m_nDateBitmap, dc)) {
        CDC* digits = m_dcScratch.Dc();
        CFont* oldFont = digits->SelectObject(&font);
        digits->FillSolidRect(0, 0, kDateWidth, kDateHeight, m_crTransparent);
        // The text background takes the key colour as well, so the character cells drop out in the
        // transparent copy and just the strokes reach the date window.
        digits->SetBkColor(m_crTransparent);
        digits->TextOut(kDigitsInWindow.x, kDigitsInWindow.y, text,
                        static_cast<int>(std::wcslen(text)));
        if (m_dcDate.IsLoaded())
            dc->BitBlt(kDateWindowAt.x, kDateWindowAt.y, kDateWidth, kDateHeight, m_dcDate.Dc(), 0,
                       0, SRCCOPY);
        dc->TransparentImage(kDateDigitsAt.x, kDateDigitsAt.y, kDateWidth, kDateHeight, digits, 0,
                             0, kDateWidth, kDateHeight, m_crTransparent);
        // The scratch context outlives `font`, so the font must be taken out before it is
        // destroyed.
        digits->SelectObject(oldFont);
    }
}

// One line runs from the tip to the base and four more fan out from the body point to either side
// of the base, so the hand narrows outward. For the minute hand at value 15 on a 100 by 100 face,
// the base is (55, 50), the tip (89, 50) and the body point (85, 50); the fan ends at x 55 on rows
// 48, 49, 51 and 52.
void CXAnalogClock::DrawHand(CDC* dc, int value, double tip, double body, COLORREF colour) {
    const float cx = 0.5f * static_cast<float>(m_dcFace.Width());
    const float cy = 0.5f * static_cast<float>(m_dcFace.Height());
    const HandAngle angle = ValueToAngle(value);
    const DialPoint base = PointAtRadius(cx, cy, angle, kHandBase);
    const DialPoint end = PointAtRadius(cx, cy, angle, tip);
    const DialPoint from = PointAtRadius(cx, cy, angle, body);
    DrawAntialiasedLine(dc, end.x, end.y, base.x, base.y, colour);
    DialPoint ends[4];
    BodyLineEnds(base, value, ends);
    for (const DialPoint& to : ends) DrawAntialiasedLine(dc, from.x, from.y, to.x, to.y, colour);
}

void CXAnalogClock::DrawHands(CDC* dc) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    DrawHand(dc, now.wMinute, kMinuteTip, kMinuteBody, m_crMinuteHand);
    // The hour hand creeps on with the minutes: at 15:30 it stands at 17, not at 15.
    DrawHand(dc, HourHandValue(now.wHour, now.wMinute), kHourTip, kHourBody, m_crHourHand);
}

void CXAnalogClock::DrawSecondHand(CDC* dc) {
    SYSTEMTIME local;
    // A failed conversion gives -1, one unit before twelve: 96 degrees, the same place as second
    // 59.
    const int value = LocalFields(m_time, &local) ? local.wSecond : -1;
    const float cx = 0.5f * static_cast<float>(m_dcFace.Width());
    const float cy = 0.5f * static_cast<float>(m_dcFace.Height());
    const HandAngle angle = ValueToAngle(value);
    const DialPoint tip = PointAtRadius(cx, cy, angle, kSecondTip);
    const DialPoint base = PointAtRadius(cx, cy, angle, kHandBase);
    DrawAntialiasedLine(dc, tip.x, tip.y, base.x, base.y, m_crSecondHand);
    // The same line one pixel to the right makes an upright hand two pixels wide; a level hand
    // stays one pixel high, as both lines share its row.
    DrawAntialiasedLine(dc, static_cast<short>(tip.x + 1), tip.y, static_cast<short>(base.x + 1),
                        base.y, m_crSecondHand);
}

void CXAnalogClock::OnTimer(UINT_PTR id) {
    Invalidate(FALSE);
    CStatic::OnTimer(id);
}

BOOL CXAnalogClock::OnEraseBkgnd(CDC* dc) {
    return CStatic::OnEraseBkgnd(dc);
}

void CXAnalogClock::OnDestroy() {
    // Done before the base class handles the message, while the window that owns the timer still
    // exists.
    KillTimer(kTimerId);
    m_bRunning = false;
    CStatic::OnDestroy();
}
