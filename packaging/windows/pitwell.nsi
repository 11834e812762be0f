; The Windows installer of Pitwell, in Simplified Chinese. Built by
; scripts/windows/package.sh:
;   makensis -DVERSION=1.0.0 -DSTAGE=<portable folder> -DOUTFILE=<setup.exe> -DICON=<pitwell.ico>
;            -DUNINSTALL_LIST=<uninstall-list.nsh> pitwell.nsi
; Installs for the current user or for all users (asked on a page, or
; /CurrentUser and /AllUsers with /S for a silent install), into the folder
; chosen on the page or given as /D=folder (the last option, unquoted).
; The folder may hold other files: the uninstaller removes only what the
; installer wrote there.
; A 64-bit installer for a 64-bit program (it also runs where only 64-bit Wine is).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define APPNAME "基坑管井降水"
!define COMPANY "Pitwell"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pitwell"
!define PROGID "Pitwell.Design"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Pitwell"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_USE_PROGRAMFILES64
; MultiUser sets $INSTDIR to its default folder for the install mode, over a
; folder given by /D= (installer) or the uninstaller's own folder; these
; functions put the given folder back after each mode's set-up.
!define MULTIUSER_INSTALLMODE_FUNCTION KeepGivenFolder
!define MULTIUSER_INSTALLMODE_UNFUNCTION un.KeepGivenFolder
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "Pitwell ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\pitwell.exe"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${APPNAME}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${APPNAME} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "MIT License; Qt: LGPL-3"

; The folder given before MultiUser's set-up: /D= for the installer (empty
; without it, as the script names no default), and for the uninstaller the
; folder it was started from (or _?= when it runs as its copy in %TEMP%).
Var GivenFolder

!macro KEEP_GIVEN_FOLDER
  ${If} $GivenFolder != ""
    StrCpy $INSTDIR $GivenFolder
  ${EndIf}
!macroend
Function KeepGivenFolder
  !insertmacro KEEP_GIVEN_FOLDER
FunctionEnd
Function un.KeepGivenFolder
  !insertmacro KEEP_GIVEN_FOLDER
FunctionEnd

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "本程序需要 64 位 Windows。"
    Abort
  ${EndIf}
  StrCpy $GivenFolder $INSTDIR
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  StrCpy $GivenFolder $INSTDIR
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Pitwell" Main
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Start menu and desktop, for the current user or for all users by the mode.
  CreateShortcut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\pitwell.exe"
  CreateShortcut "$DESKTOP\${APPNAME}.lnk" "$INSTDIR\pitwell.exe"

  ; Design files open in Pitwell.
  WriteRegStr SHCTX "Software\Classes\.pitwell" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "管井降水设计"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\pitwell.exe,0"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\pitwell.exe" "%1"'

  ; Programs and Features.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APPNAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pitwell.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${APPNAME}.lnk"
  Delete "$DESKTOP\${APPNAME}.lnk"
  ReadRegStr $0 SHCTX "Software\Classes\.pitwell" ""
  ${If} $0 == "${PROGID}"
    DeleteRegKey SHCTX "Software\Classes\.pitwell"
  ${EndIf}
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; Exactly the files and folders the installer wrote, listed from the
  ; portable folder it was made from; a folder goes only when it is empty,
  ; so whatever else the user keeps in it stays.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
