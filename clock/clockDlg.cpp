#include "clock/clockDlg.h"

#include "app/AppGlobals.h"
#include "app/ProcessValues.h"
#include "app/ScreenMessage.h"
#include "app/Settings.h"
#include "app/SettingsCommands.h"
#include "clock/ClockThread.h"
#include "clock/DateTimeFormat.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/LocaleInfo.h"
#include "platform/shell/Shell.h"
#include "platform/toolkit/CClientDC.h"
#include "platform/user/Screen.h"
#include "res/resource.h"

RECT g_rcDigit[kClockDigitCells];
RECT g_rcDate;
int g_nCurHour = 0, g_nCurMin = 0, g_nPrevHour = 0, g_nPrevMin = 0;
// A failure until COM is initialised, so that no uninitialisation runs without one.
HRESULT g_hrCoInit = E_INVALIDARG;

// Each run of the application starts from these.
static const bool kProcessValuesKept = process_values::Keep(
    g_rcDigit, g_rcDate, g_nCurHour, g_nCurMin, g_nPrevHour, g_nPrevMin, g_hrCoInit);

namespace {

constexpr int kDroppedWidth = 236;
constexpr int kDigitTopBelowAppointments = 28;

bool CurrentLayoutDigital() {
    return DigitalLayout(bClkDigitalClock, bClkAnalogClock);
}

LOGFONT ClockFont(int pixelsPerInch, int points) {
    LOGFONT lf{};
    lf.lfHeight = FontHeight(pixelsPerInch, points);
    lf.lfWeight = FW_BOLD;
    wcscpy(lf.lfFaceName, L"Times New Roman");
    return lf;
}

void ReadClock(int* hour, int* minute) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    *hour = DisplayHour(now.wHour, b24HourClk);
    *minute = now.wMinute;
}

}  // namespace

BEGIN_MESSAGE_MAP(clockDlg, CScreenDlg)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_ACTIVATE()
ON_WM_SETTINGCHANGE()
ON_WM_DESTROY()
ON_COMMAND(IDM_SHOW_STOPWATCHES, OnShowStopwatch)
ON_COMMAND(IDM_SETTINGS_CLOCK, OnClockSettings)
ON_BN_CLICKED(IDC_CLK_REFRESH, OnRefresh)
END_MESSAGE_MAP()

clockDlg::clockDlg(CWnd* owner) : CScreenDlg(IDD_CLOCK, owner, IDR_CLOCK_BAR, &g_brClock) {
    g_hrCoInit = E_INVALIDARG;
}

clockDlg::~clockDlg() {
    if (m_pOutlookApp) m_pOutlookApp->Release();
    m_pOutlookApp = nullptr;
}

void clockDlg::DoDataExchange(CDataExchange* dx) {
    CScreenDlg::DoDataExchange(dx);
    m_analogClock.SetBitmaps(IDB_FACE_SILVER, IDB_DATE_SILVER);
    DDX_Control(dx, IDC_CLK_ANALOG, m_analogClock);
    DDX_Control(dx, IDC_CLK_REFRESH, m_btnRefresh);
    DDX_Control(dx, IDC_CLK_APPOINTMENTS, m_cbAppointments);
}

BOOL clockDlg::OnInitDialog() {
    CScreenDlg::OnInitDialog();
    // Where the other two screens are, over the whole screen below the navigation bar: centred
    // on the timers screen (which reaches below the device screen) it let that screen show
    // above it, or beside it on a wide screen.
    PlaceWindow(m_hWnd);

    // The calendar's object model; the screen goes on without it.
    CLSID clsid{};
    CLSIDFromProgID(L"PocketOutlook.Application", &clsid);
    g_hrCoInit = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                     reinterpret_cast<void**>(&m_pOutlookApp));

    m_btnRefresh.UseFlatLook(FALSE, TRUE);
    m_btnRefresh.AssignIcons(IDI_REFRESH, 16, 16, 0, 0, 0, 0, 0, 0);
    SetAccessibleName(m_btnRefresh.m_hWnd, L"Refresh the appointments");

    DigitCells(0, g_rcDigit);
    g_rcDate = DateRect(true);
    for (const RECT& rc : g_rcDigit) InvalidateRect(&rc, TRUE);
    InvalidateRect(&g_rcDate, TRUE);

    LoadSettings(SettingsGroup::ClockFlags);
    LoadSettings(SettingsGroup::ClockOptions);

    m_cbAppointments.SetDroppedWidth(kDroppedWidth);
    if (!bClkShowNextAppt)
        ShowAppointments(false);
    else if (iRefreshTime != 0)
        LoadAppointments();

    m_strDate = FormatDate(CurrentLayoutDigital());
    ReadClock(&g_nCurHour, &g_nCurMin);
    g_nPrevHour = g_nCurHour;
    g_nPrevMin = g_nCurMin;

    if (!CreateSoftKeyBar()) return TRUE;
    StartClockThread(AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr);
    HideDoneButton();
    UpdateWindow();

    ApplyFaceSettings();
    CRect rc;
    m_analogClock.GetWindowRect(&rc);
    ScreenToClient(&rc);
    const CSize face = m_analogClock.GetBitmapSize();
    m_analogClock.MoveWindow(rc.left, rc.top, face.cx, face.cy, TRUE);
    ResumeAnalogClock();
    return TRUE;
}

void clockDlg::ApplyFaceSettings() {
    m_analogClock.ShowSecondHand(bClkShow2ndHand);
    if (bClkFaceSilver)
        m_analogClock.SetBitmaps(IDB_FACE_SILVER, IDB_DATE_SILVER);
    else
        m_analogClock.SetBitmaps(IDB_FACE_BLUE, IDB_DATE_BLUE);
}

// The analog clock's timer runs only where it shows: in the analog layout of the screen in
// front. A hidden clock would only wake the program.
bool clockDlg::AnalogClockWanted() {
    return !CurrentLayoutDigital() && IsWindowVisible() && GetActiveWindow() == this;
}

void clockDlg::ResumeAnalogClock() {
    if (AnalogClockWanted()) m_analogClock.Start();
}

// By the items' own style: while the screen is still hidden at initialisation no item counts
// as visible, and the box would stay over the digits.
void clockDlg::ShowAppointments(bool show) {
    for (int id : {IDC_CLK_APPOINTMENTS, IDC_CLK_REFRESH}) {
        CWnd* item = GetDlgItem(id);
        if (item && ((item->GetStyle() & WS_VISIBLE) != 0) != show)
            item->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void clockDlg::OnScreenCode(WPARAM code, LPARAM arg) {
    CScreenDlg::OnScreenCode(code, arg);
    switch (code) {
        case kScreenShown:
            SetClockScreenShown(true);
            break;
        case kScreenClockRefresh:
            OnTick();
            break;
        case kScreenClockAppointments:
            OnAppointmentsRead();
            break;
        case kScreenClockEnd:
            if (g_hrCoInit == S_OK) CoUninitialize();
            g_hrCoInit = E_INVALIDARG;
            break;
        case kScreenClockStartup:
            SetForegroundWindow();
            break;
        case kScreenClockSettingsBefore:
            m_analogClock.Stop();
            break;
        case kScreenClockSettingsAfter:
            ResumeAnalogClock();
            break;
        default:
            break;
    }
}

void clockDlg::OnTick() {
    SetClockScreenShown(IsWindowVisible() != FALSE);
    ApplyFaceSettings();
    // A changed layout starts or stops the analog clock; a running one repaints with this tick.
    if (!AnalogClockWanted())
        m_analogClock.Stop();
    else if (!m_analogClock.Running())
        m_analogClock.Start();
    else
        m_analogClock.Tick();
    ReadClock(&g_nCurHour, &g_nCurMin);
    InvalidateChangedDigits();
    g_nPrevHour = g_nCurHour;
    g_nPrevMin = g_nCurMin;
    UpdateDate(true);
    if (bClkShowNextAppt) {
        AdvanceRefreshSchedule();
        ShowAppointments(true);
    } else {
        ShowAppointments(false);
    }
    UpdateWindow();
}

void clockDlg::InvalidateChangedDigits() {
    const unsigned cells = ChangedDigitCells(g_nPrevHour, g_nPrevMin, g_nCurHour, g_nCurMin);
    if (bClkDigitalClock && bClkAnalogClock) {
        if (cells) InvalidateRect(&kAnalogTimeArea, TRUE);
        return;
    }
    for (int i = 0; i < kClockDigitCells; ++i)
        if (cells & (1u << i)) InvalidateRect(&g_rcDigit[i], TRUE);
}

// Each tick asks; the text is made again only for another day, layout or locale.
CString clockDlg::FormatDate(bool digitalLayout) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    DateKey key{now.wYear, now.wMonth, now.wDay, digitalLayout, kernel::TimeLocaleName()};
    if (key == m_dateKey && m_dateKeyed) return m_strFormatted;
    CDateTimeFormat format;
    format.SetDateTime(COleDateTime(now));
    format.Format(DatePattern(digitalLayout));
    m_strFormatted = format.GetString();
    m_dateKey = std::move(key);
    m_dateKeyed = true;
    return m_strFormatted;
}

void clockDlg::UpdateDate(bool invalidate) {
    const bool digital = CurrentLayoutDigital();
    const CString text = FormatDate(digital);
    if (text == m_strDate) return;
    m_strDate = text;
    g_rcDate = DateArea(digital);
    if (invalidate) InvalidateRect(&g_rcDate, TRUE);
}

// The layout was made for 320 pixels; on a lower screen the date's rectangle would reach under
// the soft-key bar, so the date moves up just enough to end above it.
RECT clockDlg::FittedDateRect(CDC& dc, bool digital) {
    const RECT rc = DateRect(digital);
    if (user::ScreenHeight() >= kLayoutScreenHeight) return rc;
    RECT text = rc;
    dc.DrawText(m_strDate, &text, DT_CENTER | DT_CALCRECT);
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    return FitIntoRoom(rc, text.bottom - text.top, user::WorkArea().bottom - origin.y);
}

RECT clockDlg::DateArea(bool digital) {
    CClientDC dc(this);
    CFont font;
    const LOGFONT lf = ClockFont(dc.GetDeviceCaps(LOGPIXELSY), DatePoints(digital));
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    const RECT rc = FittedDateRect(dc, digital);
    dc.SelectObject(old);
    return rc;
}

void clockDlg::OnPaint() {
    CPaintDC dc(this);
    const bool digital = CurrentLayoutDigital();
    const int saved = dc.SaveDC();
    dc.SetBkColor(ClockColour());
    dc.SetBkMode(TRANSPARENT);
    const int ppi = dc.GetDeviceCaps(LOGPIXELSY);

    CFont timeFont;
    const LOGFONT timeLf = ClockFont(ppi, TimePoints(digital, bClkShowNextAppt));
    timeFont.CreateFontIndirect(&timeLf);
    CFont* oldFont = dc.SelectObject(&timeFont);

    if ((m_analogClock.IsWindowVisible() != 0) == digital)
        m_analogClock.ShowWindow(digital ? SW_HIDE : SW_SHOW);

    const std::wstring time = ClockTimeText(g_nCurHour, g_nCurMin);
    if (digital) {
        DigitCells(bClkShowNextAppt ? kDigitTopBelowAppointments : 0, g_rcDigit);
        for (int i = 0; i < kClockDigitCells; ++i) {
            RECT rc = g_rcDigit[i];
            dc.DrawText(&time[static_cast<size_t>(i)], 1, &rc, DT_CENTER | DT_TOP);
        }
    } else if (bClkDigitalClock && !bClkShowNextAppt) {
        RECT rc = kAnalogTimeArea;
        dc.DrawText(time.c_str(), static_cast<int>(time.size()), &rc, DT_CENTER | DT_TOP);
    }

    CFont dateFont;
    const LOGFONT dateLf = ClockFont(ppi, DatePoints(digital));
    dateFont.CreateFontIndirect(&dateLf);
    dc.SelectObject(&dateFont);
    g_rcDate = FittedDateRect(dc, digital);
    dc.DrawText(m_strDate, &g_rcDate, DT_CENTER);

    dc.SelectObject(oldFont);
    dc.RestoreDC(saved);
}

BOOL clockDlg::OnEraseBkgnd(CDC* dc) {
    CScreenDlg::OnEraseBkgnd(dc);
    return TRUE;
}

void clockDlg::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    CScreenDlg::OnActivate(state, other, minimized);
    if (state != WA_INACTIVE && !minimized) PlaceWindow(m_hWnd);
    if (state == WA_INACTIVE)
        m_analogClock.Stop();
    else if (state == WA_ACTIVE && !CurrentLayoutDigital())
        m_analogClock.Start();
    if (state != WA_INACTIVE) RefreshIfMissed();
}

// A rotation or a new screen size: the screen follows, as the other two do.
void clockDlg::OnSettingChange(UINT flags, LPCTSTR section) {
    PlaceWindow(m_hWnd);
    CScreenDlg::OnSettingChange(flags, section);
}

void clockDlg::OnDestroy() {
    // The clock thread posts to the main window; it ends with the screen so that no post
    // outlives the windows.
    StopClockThread();
    m_reader.reset();  // a read under way ends on its own, unanswered
    m_analogClock.Stop();
    CScreenDlg::OnDestroy();
}

void clockDlg::OnShowStopwatch() {
    ShowWindow(SW_HIDE);
    m_pOwner->PostMessage(WM_SCREENMSG, kScreenShowStopwatch, 0);
}

void clockDlg::OnClockSettings() {
    m_analogClock.Stop();
    RunClockSettings(this);
    ResumeAnalogClock();
}

// The screen shows the new settings at once rather than at its next tick: the time in the new
// format, the face, the layout, the appointments box and the colour.
void clockDlg::SettingsChanged() {
    ReadClock(&g_nCurHour, &g_nCurMin);
    g_nPrevHour = g_nCurHour;
    g_nPrevMin = g_nCurMin;
    ApplyFaceSettings();
    UpdateDate(false);
    ShowAppointments(bClkShowNextAppt);
    Invalidate(TRUE);
}

void clockDlg::OnRefresh() {
    LoadAppointments();
}
