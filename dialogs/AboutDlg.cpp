/*
 * Fills the about text from the version resource of the program file when the dialog opens. A step
 * that finds no version data returns early, which leaves the text control untouched and the dialog
 * open.
 */
#include "dialogs/AboutDlg.h"

#include <vector>

#include "app/AppGlobals.h"
#include "platform/kernel/Version.h"
#include "res/resource.h"

AboutDlg::AboutDlg(CWnd* parent) : CDialog(IDD_ABOUT, parent) {}

BOOL AboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(g_szModulePath, &handle);
    if (size == 0) return TRUE;
    std::vector<BYTE> info(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedBytes = 0;
    // The query sets fixed to a place inside info instead of copying, so info must stay alive and
    // unresized while fixed is read.
    if (!GetFileVersionInfo(g_szModulePath, 0, size, info.data()) ||
        !VerQueryValue(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedBytes) || !fixed)
        return TRUE;
    CString product;
    // Each DWORD packs two 16-bit numbers, the major one on top: 0x00020005 gives "2.5".
    product.Format(L"%d.%d", HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS));
    CString format;
    format.LoadString(IDS_ABOUT_TEXT);
    CString text;
    text.Format(format, static_cast<LPCTSTR>(product));
    CString fileVersion;
    fileVersion.Format(L"\n\nFile Version: %d.%d.%d.%d", HIWORD(fixed->dwFileVersionMS),
                       LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                       LOWORD(fixed->dwFileVersionLS));
    text += fileVersion;
    SetDlgItemText(IDC_ABOUT_TEXT, text);
    return TRUE;
}
