// The modal "Enter Your Name" dialog asked at game over: one edit box, Enter confirms.
#pragma once

#include <string>

#include "platform/dialogs.h"

class CNameDlg {
 public:
  static constexpr int kIdOk = 1;
  static constexpr int kIdCancel = 2;

  virtual ~CNameDlg() = default;

  // The dialog as DoModal shows it.
  static plat::DialogTemplate Template();

  // Runs the dialog until it closes and returns how: kIdOk when Enter confirmed it, kIdCancel for
  // Escape or the close box, -1 when it could not be shown or the program was ended under it.
  // m_strName then holds the typed text, unless the box was cancelled.
  int DoModal();

  std::string m_strName;  // Windows-1252
};
