; Boomvale-Setup.exe: copies the game folder to a folder of the player's (per user, no
; administrator rights, writable for scores.dat), makes exactly the shortcuts BoomvaleUninst
; removes (the "Boomvale" Programs folder with the game, the uninstaller and the Quillfen link, and
; the game and Quillfen on the desktop) and lists the game in Apps & features. The uninstall command
; written there runs the game's own BoomvaleUninst.exe in the game folder and then removes what its
; list does not name. /S installs silently; /D=<folder> (last) chooses the folder. A folder that
; holds a file of one of the names the uninstallers delete is refused, unless the game is there.
; makensis -DGAME_DIR=<the Windows game folder> -DICON_FILE=<boomvale.ico>
;   -DBUILD_NSH=<boomvale.nsh beside the game folder: the version and the uninstallers' lists>
;   -DOUT_FILE=<setup program> Boomvale.nsi
; A 64-bit installer for the 64-bit game (and for Wine without its 32-bit half).
Target amd64-unicode
!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh
!include "${BUILD_NSH}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Boomvale"
!define REMOVER "Uninstall Boomvale.exe"

Name "Boomvale"
OutFile "${OUT_FILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Boomvale"
; A reinstall offers the folder chosen the first time.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
ManifestDPIAware true

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey "ProductName" "Boomvale"
VIAddVersionKey "FileDescription" "Boomvale Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "Boomvale"
VIAddVersionKey "LegalCopyright" "Boomvale; the licences of its parts are in Licences.txt"
VIAddVersionKey "OriginalFilename" "Boomvale-Setup.exe"

!define MUI_ICON "${ICON_FILE}"
!define MUI_UNICON "${ICON_FILE}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Boomvale.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Boomvale"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE RefuseFolderInUse
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A running game holds Boomvale.exe: the player is asked to close it (silently: it ends there, with
; exit code 2). Setup and uninstall alike wait for it.
!macro WAIT_FOR_CLOSED_GAME PREFIX
Function ${PREFIX}WaitForClosedGame
  ${DoWhile} ${FileExists} "$INSTDIR\Boomvale.exe"
    ClearErrors
    FileOpen $0 "$INSTDIR\Boomvale.exe" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Boomvale is running. Close the game, then choose Retry." /SD IDCANCEL IDRETRY retry
    Abort
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WAIT_FOR_CLOSED_GAME ""
!insertmacro WAIT_FOR_CLOSED_GAME "un."

; $R0: the first file in the chosen folder that the uninstallers would delete with the game, when
; the game is not there already (neither of its programs); else "".
!macro IN_THE_WAY NAME
  ${If} $R0 == ""
  ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
    StrCpy $R0 "$INSTDIR\${NAME}"
  ${EndIf}
!macroend
Function FileInTheWay
  StrCpy $R0 ""
  ${IfNot} ${FileExists} "$INSTDIR\Boomvale.exe"
  ${AndIfNot} ${FileExists} "$INSTDIR\BoomvaleUninst.exe"
    !insertmacro FOR_EACH_DELETED_BY_THE_PROGRAM IN_THE_WAY
    !insertmacro FOR_EACH_DELETED_BY_THE_COMMAND IN_THE_WAY
    !insertmacro IN_THE_WAY "${REMOVER}"
  ${EndIf}
FunctionEnd

; The folder page keeps the player there to choose another folder; silently the setup ends.
Function RefuseFolderInUse
  Call FileInTheWay
  ${If} $R0 != ""
    MessageBox MB_OK|MB_ICONSTOP \
      "$R0 is in the way: the uninstaller would delete it with the game. Choose another folder." \
      /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Section
  SetShellVarContext current
  Call RefuseFolderInUse
  Call WaitForClosedGame
  SetOutPath "$INSTDIR"
  ; The score table is the player's: never shipped, never overwritten.
  File /r /x "${SCORE_FILE}" /x "${SCORE_FILE_TEMP}" "${GAME_DIR}/*.*"
  WriteUninstaller "$INSTDIR\${REMOVER}"

  ; The uninstaller deletes from its working folder, so every shortcut starts in the game folder
  ; (the working folder of CreateShortCut is the current output path).
  CreateDirectory "$SMPROGRAMS\Boomvale"
  CreateShortCut "$SMPROGRAMS\Boomvale\Boomvale.lnk" "$INSTDIR\Boomvale.exe"
  CreateShortCut "$SMPROGRAMS\Boomvale\BoomvaleUninst.lnk" "$INSTDIR\BoomvaleUninst.exe"
  WriteINIStr "$SMPROGRAMS\Boomvale\Quillfen.url" "InternetShortcut" "URL" "file:///$INSTDIR\"
  CreateShortCut "$DESKTOP\Boomvale.lnk" "$INSTDIR\Boomvale.exe"
  WriteINIStr "$DESKTOP\Quillfen.url" "InternetShortcut" "URL" "file:///$INSTDIR\"

  ; Apps & features, for this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Boomvale"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Boomvale.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Boomvale"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${REMOVER}"'
  ; Started as usual, the uninstaller hands the work to a copy of itself in the temp folder and
  ; ends at once with 0. Package managers wait for the quiet command and read its exit code, so it
  ; runs in place (_?=): it does the work itself and ends with its outcome (2 when the game runs).
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${REMOVER}" /S _?=$INSTDIR'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; BoomvaleUninst.exe removes the game's files, the shortcuts and the menu folder, and says so in its
; own dialog (not when silent: nobody would be there to close it); what its list does not name
; goes afterwards. Files the player put into the folder stay, and with them the folder. Nothing
; goes while the game runs.
!macro DELETE_FROM_THE_FOLDER NAME
  Delete "$INSTDIR\${NAME}"
!macroend

; Started with /TIDY (by the uninstaller below, from a copy in the temp folder), it only waits, ten
; seconds at most, for the uninstaller's own file to be free, deletes it and then the folder when
; that is left empty.
Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/TIDY" $R1
  ${If} ${Errors}
    Return
  ${EndIf}
  StrCpy $R2 0
  ${Do}
    Delete "$INSTDIR\${REMOVER}"
    ${IfNot} ${FileExists} "$INSTDIR\${REMOVER}"
      RMDir "$INSTDIR"
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $R2 $R2 + 1
  ${LoopUntil} $R2 >= 100
  ; A running program cannot delete its own file: it goes at the next start of Windows where the
  ; user may ask for that, else it stays in the temp folder, as the uninstaller's own copies do.
  Delete /REBOOTOK "$EXEPATH"
  Quit
FunctionEnd

Section Uninstall
  SetShellVarContext current
  Call un.WaitForClosedGame
  ${If} ${FileExists} "$INSTDIR\BoomvaleUninst.exe"
    ; It deletes from its working folder, as when started from its shortcut.
    SetOutPath "$INSTDIR"
    ${If} ${Silent}
      ExecWait '"$INSTDIR\BoomvaleUninst.exe" /S'
    ${Else}
      ExecWait '"$INSTDIR\BoomvaleUninst.exe"'
    ${EndIf}
    ; It ends with 0 whatever it could delete. The game's program still there (a game started
    ; meanwhile holds it, or there was no desktop to start on) ends the uninstall here, with code 2
    ; and the entry kept for another try.
    ${If} ${FileExists} "$INSTDIR\Boomvale.exe"
      Abort
    ${EndIf}
    ; A folder that is the working folder cannot be removed.
    SetOutPath "$TEMP"
  ${EndIf}
  !insertmacro FOR_EACH_DELETED_BY_THE_COMMAND DELETE_FROM_THE_FOLDER
  Delete "$INSTDIR\${REMOVER}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  RMDir "$INSTDIR"
  ; Still there: this program runs from it (started in place, as the quiet command starts it) or
  ; the one that started it has not ended yet. A copy in the temp folder deletes it once it is free.
  ${If} ${FileExists} "$INSTDIR\${REMOVER}"
    SetOutPath "$TEMP"
    GetTempFileName $R0
    Delete "$R0"
    CopyFiles /SILENT "$EXEPATH" "$R0.exe"
    Exec '"$R0.exe" /S /TIDY _?=$INSTDIR'
  ${EndIf}
SectionEnd
