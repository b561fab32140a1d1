#pragma once
#include "app/HardwareButtons.h"
#include "app/Toolkit.h"
#include "controls/CCeButtonST.h"
#include "controls/CHMXCheckBox.h"
#include "timers/TimerState.h"

namespace shell {
enum class NoticeAnswer;
}
class stopwatchDlg;
class clockDlg;

// The timers screen, and the program's main window for the whole run.
class CVorlixvc4Dlg : public CDialog {
  public:
    explicit CVorlixvc4Dlg(CWnd* parent = nullptr);
    ~CVorlixvc4Dlg() override;

    // Timer engine
    void StartStopTimer(TimerState& timer);
    // A timer set to 00:00:00 then takes back its stored set value, or stores zero as that value.
    enum class ResetHow { LoadSetValue = 1, StoreZero = 2 };
    void ResetTimer(TimerState& timer, ResetHow how);
    void EnableSequenceButtons(int n);
    void EnableAllStartButtons();

    // Alarms and wake-ups
    void SetWakeup(TimerState& timer, int h, int m, int s);
    void RaiseAlarm(TimerState& timer);
    void ClearProgramNotifications();

    // Ends the modal run of the main window, and so the program.
    void EndProgram();

    // After the timers' colour may have changed: the alarm boxes take it, the screen repaints.
    void TimerColourChanged();

    // Null until the first switch away from the timers, so callers must check the result; the same
    // holds for Clock().
    stopwatchDlg* Stopwatches() const { return m_pStopwatchDlg; }
    clockDlg* Clock() const { return m_pClockDlg; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Overridden to catch the Done command, which would otherwise go to the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

    // Screens and shared commands
    afx_msg void OnShowStopwatch();
    afx_msg void OnShowClock();
    afx_msg LRESULT OnScreenMessage(WPARAM code, LPARAM arg);
    afx_msg LRESULT OnSysCommand(WPARAM command, LPARAM);
    afx_msg LRESULT OnActivateInstance(WPARAM, LPARAM);
    afx_msg LRESULT OnAskNextTimer(WPARAM number, LPARAM);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnTimerSettings();
    afx_msg void OnStopwatchSettings();
    afx_msg void OnClockSettings();
    afx_msg void OnButtonSettings();
    afx_msg LRESULT OnHotKeyPressed(WPARAM idHotKey, LPARAM lParam);
    afx_msg void OnHelp();
    afx_msg void OnAbout();
    afx_msg void OnExit();
    afx_msg void OnClose();
    afx_msg void OnSaveSequence();
    afx_msg void OnLoadSequence();

    // Timers
    afx_msg void OnStartTimer1();
    afx_msg void OnStartTimer2();
    afx_msg void OnStartTimer3();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnPrevious(UINT id);
    afx_msg void OnZero(UINT id);
    afx_msg void OnPreset(UINT id);

    // Alarms
    afx_msg void OnAlarmCheck1();
    afx_msg void OnAlarmCheck2();
    afx_msg void OnAlarmCheck3();
    afx_msg void OnAlarmButton1();
    afx_msg void OnAlarmButton2();
    afx_msg void OnAlarmButton3();
    afx_msg void OnPlaySound1();
    afx_msg void OnPlaySound2();
    afx_msg void OnPlaySound3();

    DECLARE_MESSAGE_MAP()

  private:
    // Fills g_aTimers and g_pClockAlarm; FreeRecords is its counterpart and leaves them null.
    void CreateRecords();
    void FreeRecords();
    void ShowThirdRow(bool show);
    void ShowScreen(CDialog* screen);
    // Makes both screens at once, whichever of them is asked for; clockFirst only chooses the one
    // that is shown.
    void CreateOtherScreens(bool clockFirst);
    void SettingChange(UINT flags);
    // The action of an application button, on its release.
    void OnKeyUp(UINT key);

    void RunTimer(TimerState& timer, bool registerWakeup);
    void PostAlarmNotice(const TimerState& timer);
    void AnswerAlarmNotice(uint32_t tag, shell::NoticeAnswer answer);
    void ResumeTimers();
    void RingResumed(TimerState& timer);
    void CreateHiddenScreens();
    void OnTick(TimerState& timer);
    void Complete(TimerState& timer);
    void SequenceStep(TimerState& timer);
    // The sequence's question; OK starts `next`, Cancel leaves it waiting.
    void AskToStartNext(TimerState& next);
    void SetIdleControls(TimerState& timer, bool idle);
    void InvalidateCells(const TimerState& timer, unsigned cells);
    void InvalidateValueCells(const TimerState& timer);
    bool AlarmChecked(const TimerState& timer);
    void OnAlarmCheck(int index);
    void OnAlarmButton(int index);
    void OnPlaySound(int index);
    void WakeupOnStart(TimerState& timer);
    void MoveWakeupToEarliestAlarm();
    void RemoveTimerNotification(TimerState& timer);

    HICON m_hIcon = nullptr;
    stopwatchDlg* m_pStopwatchDlg = nullptr;
    clockDlg* m_pClockDlg = nullptr;
    CCeButtonST m_btnStart[kTimerCount];
    CCeButtonST m_btnSet[kTimerCount];
    CCeButtonST m_btnAlarm[kTimerCount];
    CCeButtonST m_btnPlay[kTimerCount];
    CHMXCheckBox m_chkAlarm[kTimerCount];
    HotKeyPress m_hotKeyPress;
    // EndProgram ran: a message box that returns now was closed, not answered.
    bool m_bEnding = false;
};

// Set by the constructor and null again after the destructor, so code that may run outside that
// time must check it.
extern CVorlixvc4Dlg* g_pMainDlg;
