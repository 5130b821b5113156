; Boomvale-Setup.exe: copies the game folder to a folder of the player's (per user, no
; administrator rights, writable for scores.dat) and makes exactly the shortcuts BoomvaleUninst
; removes: the "Boomvale" Programs folder with the game, the uninstaller and the Quillfen link, and
; the game and Quillfen on the desktop. Nothing else: no registry entries, no uninstaller of its
; own. /S installs silently.
; makensis -DGAME_DIR=<the Windows game folder> -DOUT_FILE=<setup program> Boomvale.nsi
; A 64-bit installer for the 64-bit game (and for Wine without its 32-bit half).
Target amd64-unicode
Name "Boomvale"
OutFile "${OUT_FILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Boomvale"
SetCompressor /SOLID lzma

Page directory
Page instfiles

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${GAME_DIR}/*.*"

  ; The uninstaller deletes from its working folder, so every shortcut starts in the game folder
  ; (the working folder of CreateShortCut is the current output path).
  CreateDirectory "$SMPROGRAMS\Boomvale"
  CreateShortCut "$SMPROGRAMS\Boomvale\Boomvale.lnk" "$INSTDIR\Boomvale.exe"
  CreateShortCut "$SMPROGRAMS\Boomvale\BoomvaleUninst.lnk" "$INSTDIR\BoomvaleUninst.exe"
  WriteINIStr "$SMPROGRAMS\Boomvale\Quillfen.url" "InternetShortcut" "URL" "file:///$INSTDIR\"
  CreateShortCut "$DESKTOP\Boomvale.lnk" "$INSTDIR\Boomvale.exe"
  WriteINIStr "$DESKTOP\Quillfen.url" "InternetShortcut" "URL" "file:///$INSTDIR\"
SectionEnd
