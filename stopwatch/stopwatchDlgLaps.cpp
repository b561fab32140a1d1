// The stopwatch screen's laps: the shared lap list, the pace-lap beep and the lap file.
#include <vector>

#include "app/Settings.h"
#include "dialogs/ChosenFile.h"
#include "dialogs/FileDlgMode.h"
#include "dialogs/SoundPath.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Module.h"
#include "stopwatch/LapFile.h"
#include "stopwatch/StopwatchMath.h"
#include "stopwatch/StopwatchWiring.h"
#include "stopwatch/stopwatchDlg.h"

void stopwatchDlg::OnLapStopwatch1() {
    Lap(1);
}
void stopwatchDlg::OnLapStopwatch2() {
    Lap(2);
}
void stopwatchDlg::OnLapStopwatch3() {
    Lap(3);
}

void stopwatchDlg::Lap(int n) {
    StopwatchState& sw = Stopwatch(n);
    const LapTime lap = TakeLap(sw, GetTickCount(), WallMilliseconds());
    // TakeLap has just raised nLapCount, so the entry carries this lap's number; index 0 puts the
    // newest lap on top.
    ActiveList().InsertString(0, FormatLapEntry(n, sw.nLapCount, lap).c_str());
    // Only stopwatch 1 sets the pace: laps of the others end here and leave g_LapTime and a
    // sounding beep alone.
    if (n != 1) return;
    g_LapTime = lap;
    if (!bBeepOnLastLap) return;
    wchar_t folder[MAX_PATH] = {};
    SHGetSpecialFolderPath(nullptr, folder, CSIDL_WINDOWS, FALSE);
    m_beep.Start(PaceIntervalMs(lap), JoinPath(folder, L"notify.wav"));
}

// The list is shared by the stopwatches, so Reset calls this only when no other one has laps
// counted.
void stopwatchDlg::EmptyLapList() {
    ActiveList().ResetContent();
}

void stopwatchDlg::WriteLapFile() {
    std::vector<std::wstring> entries;
    CListBox& list = ActiveList();
    for (int i = 0; i < list.GetCount(); ++i) {
        CString line;
        list.GetText(i, line);
        entries.emplace_back(static_cast<LPCTSTR>(line));
    }
    // Zero means the file was written; any other value is the error the message explains.
    if (const int error = WriteWholeFile(szLapFileName, LapFileText(entries)))
        AfxMessageBox(WriteErrorText(szLapFileName, error).c_str(), MB_OK | MB_ICONEXCLAMATION);
}
