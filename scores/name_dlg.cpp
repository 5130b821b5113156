/*
 * Describes the name dialog as a platform template and runs it modally, copying the typed text
 * back unless the dialog was cancelled.
 */
#include "scores/name_dlg.h"

plat::DialogTemplate CNameDlg::Template() {
  plat::DialogTemplate dlg;
  dlg.caption = "Enter Your Name";
  dlg.width = 186;
  dlg.height = 26;
  dlg.hasEdit = true;
  dlg.editX = 9;
  dlg.editY = 6;
  dlg.editWidth = 169;
  dlg.editHeight = 12;
  dlg.defaultButton = kIdOk;  // Enter confirms although the dialog shows no button
  dlg.cancelId = kIdCancel;
  return dlg;
}

int CNameDlg::DoModal() {
  plat::DialogResult result = plat::RunDialog(Template());
  // Every command but kIdCancel, -1 included, copies the edit text.
  if (result.command != kIdCancel) m_strName = result.editText;
  return result.command;
}
