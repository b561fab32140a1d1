#pragma once
#include "app/HardwareButtons.h"
#include "app/ScreenDlg.h"
#include "controls/CCeButtonST.h"
#include "res/resource.h"
#include "stopwatch/PaceLapBeep.h"
#include "stopwatch/StopwatchState.h"

// The stopwatch screen: three stopwatches, one per row, with their Start/Stop, Reset and Lap
// buttons, the tenths digits as child controls of their own, and the lap list.
class stopwatchDlg : public CScreenDlg {
  public:
    explicit stopwatchDlg(CWnd* owner);

    // Also the hardware buttons' actions.
    afx_msg void OnStartStopwatch1();
    afx_msg void OnLapStopwatch1();
    // After the stopwatch settings dialog.
    void SettingsChanged();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnScreenCode(WPARAM code, LPARAM arg) override;
    afx_msg void OnShowClock();
    afx_msg void OnClockSettings();
    afx_msg void OnSaveLapTimes();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg void OnStartStopwatch2();
    afx_msg void OnStartStopwatch3();
    afx_msg void OnResetStopwatch1();
    afx_msg void OnResetStopwatch2();
    afx_msg void OnResetStopwatch3();
    afx_msg void OnLapStopwatch2();
    afx_msg void OnLapStopwatch3();
    // Application buttons (stopwatchDlgButtons.cpp)
    afx_msg LRESULT OnHotKeyPressed(WPARAM idHotKey, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    // Timing (stopwatchDlgTiming.cpp)
    void StartStop(int n);
    void Start(int n);
    void Stop(int n);
    void Reset(int n);
    void ResumeStopwatches();
    void FocusStart(int id);
    void UpdateStopwatch(int n);
    // Brings the running stopwatch n's values to this moment and repaints what changed; true
    // when it reached the cap.
    bool TakeReading(int n);
    void InvalidateChangedDigits(int n, int oldHrs, int oldMin, int oldSecs);
    void InvalidateDigits(int n);
    void SetTenths(int n, wchar_t digit);
    // Laps (stopwatchDlgLaps.cpp)
    void Lap(int n);
    void EmptyLapList();
    void WriteLapFile();
    // Rows
    void ShowThirdRow(bool show);
    void SetRowButtons(int n);
    CListBox& ActiveList() {
        return m_nActiveLapList == IDC_SW_LAPS2ROWS ? m_lstLaps2Rows : m_lstLaps3Rows;
    }

    CCeButtonST m_btnReset[kStopwatchCount];
    CCeButtonST m_btnLap[kStopwatchCount];
    CCeButtonST m_btnStart[kStopwatchCount];
    CListBox m_lstLaps3Rows;
    CListBox m_lstLaps2Rows;
    CStatic m_tenths[kStopwatchCount];
    CFont m_tenthsFont;
    int m_nActiveLapList;
    PaceLapBeep m_beep;
    // Application buttons (stopwatchDlgButtons.cpp)
    void TakeStopwatchButtons();
    void OnKeyUp(UINT key);
    HotKeyPress m_hotKeyPress;
};
