#pragma once
// Button Settings: puts each of three actions on an application button or on none. "Apply" takes
// the choices over; two actions on one button clear all three.
#include "app/Toolkit.h"

class settingsHardButtonsDlg : public CDialog {
  public:
    explicit settingsHardButtonsDlg(CWnd* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
    afx_msg void OnDisableAll();
    afx_msg void OnApply();
    DECLARE_MESSAGE_MAP()

  private:
    int Selected(int comboId) const;
    void SelectAll(int button);
};
