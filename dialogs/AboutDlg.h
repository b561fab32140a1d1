#pragma once
#include "app/Toolkit.h"

// The about box: the product line and the version numbers read from the program file.
class AboutDlg : public CDialog {
  public:
    explicit AboutDlg(CWnd* parent = nullptr);

  protected:
    BOOL OnInitDialog() override;
};
