#include "audio/music_dlg.h"

// Filled in with the music.
bool CMusicDlg::Create(plat::WindowId) { return true; }
void CMusicDlg::StartMusic() {}
void CMusicDlg::StopMusic() {}
