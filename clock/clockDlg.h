#pragma once
#include <climits>
#include <string>

#include <memory>

#include "app/ScreenDlg.h"
#include "clock/AppointmentReader.h"
#include "clock/ClockFace.h"
#include "clock/XAnalogClock.h"
#include "controls/CCeButtonST.h"
#include "platform/pim/PocketOutlook.h"

// The clock screen: the time in large digits and/or the analog clock, the date in the user's
// language, and the next appointments. It keeps no clock of its own: the clock thread's post
// reaches it once a second as its tick.
class clockDlg : public CScreenDlg {
  public:
    explicit clockDlg(CWnd* owner);
    ~clockDlg() override;

    // The appointments box (clockDlgAppointments.cpp): a refresh asks the appointment reader,
    // and the box shows its answer when it comes.
    void LoadAppointments();
    // Whether an asked refresh has not been answered yet.
    bool AppointmentsPending() const { return m_nAppointmentsAnswered < m_nAppointmentsAsked; }

    const CString& DateText() const { return m_strDate; }
    CXAnalogClock& AnalogClock() { return m_analogClock; }
    // After the clock settings dialog.
    void SettingsChanged();

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnScreenCode(WPARAM code, LPARAM arg) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnDestroy();
    afx_msg void OnShowStopwatch();
    afx_msg void OnClockSettings();
    afx_msg void OnRefresh();
    DECLARE_MESSAGE_MAP()

  private:
    void OnTick();
    void InvalidateChangedDigits();
    // The date for the current layout; repaints the date area only when the text changed.
    void UpdateDate(bool invalidate);
    // The date text of the moment for a layout.
    CString FormatDate(bool digitalLayout);
    // The date rectangle of a layout for the text in `dc`'s font, fitted above the soft-key
    // bar on screens lower than the layout.
    RECT FittedDateRect(CDC& dc, bool digital);
    // The same, measured with the date font of a client DC.
    RECT DateArea(bool digital);
    void ApplyFaceSettings();
    bool AnalogClockWanted();
    // Starts the analog clock's timer where it shows.
    void ResumeAnalogClock();
    void ShowAppointments(bool show);
    // The reader's answer, when it comes (clockDlgAppointments.cpp).
    void OnAppointmentsRead();
    void FillAppointments(const AppointmentAnswer& answer);
    // The appointment refresh schedule, one step a tick (clockDlgAppointments.cpp).
    void AdvanceRefreshSchedule();
    // Runs the refresh that was due while the screen was not in front (clockDlgAppointments.cpp).
    void RefreshIfMissed();

    CString m_strDate;
    // What the last formatted date text was made from.
    struct DateKey {
        WORD year, month, day;
        bool digital;
        std::string locale;
        bool operator==(const DateKey&) const = default;
    };
    DateKey m_dateKey{};
    bool m_dateKeyed = false;
    CString m_strFormatted;
    CXAnalogClock m_analogClock;
    CCeButtonST m_btnRefresh;
    CComboBox m_cbAppointments;
    IPOutlookApp* m_pOutlookApp = nullptr;
    bool m_bLoggedOn = false;
    int m_iFirstNonZeroAppt = 0;
    int m_iFirstZeroLenAppt = 0;
    bool m_bRefreshMissed = false;
    std::unique_ptr<CAppointmentReader> m_reader;  // made at the first refresh
    uint64_t m_nAppointmentsAsked = 0;
    uint64_t m_nAppointmentsAnswered = 0;
};

// Screen-wide state of the clock screen.
extern RECT g_rcDigit[kClockDigitCells];
extern RECT g_rcDate;
extern int g_nCurHour, g_nCurMin, g_nPrevHour, g_nPrevMin;
extern HRESULT g_hrCoInit;
extern int g_nRefreshTick;
// g_nRefreshTick at this value refreshes at the next tick, whatever the refresh period (unless
// it is "Manual"): counting on from 1 would put the refresh a whole period off.
constexpr int kRefreshAtNextTick = INT_MAX;
