; Windows installer of SK1: both programs, Qt's Japanese texts, a Start-menu
; folder, an uninstaller and the .sk1p / .sk1 file types.
; makensis -DVERSION=1.0 -DBIN=<folder of the stripped programs> -DROOT=<source> -DQTQM=<qtbase_ja.qm> -DOUTFILE=<exe> sk1.nsi
Unicode true
; A 64-bit installer for the 64-bit programs (and for a 64-bit-only Wine).
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

Name "SK1 ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\SK1"
InstallDirRegKey HKLM "Software\SK1" "InstallDir"
RequestExecutionLevel admin
BrandingText "SK1 ${VERSION}"

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\SK1"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\sk1.exe"
!insertmacro MUI_PAGE_LICENSE "${ROOT}/LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; A file type opened by sk1.exe.
!macro Associate EXT PROGID DESC
  WriteRegStr HKLM "Software\Classes\${EXT}" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "${DESC}"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\sk1.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\sk1.exe" "%1"'
!macroend

!macro Unassociate EXT PROGID
  ReadRegStr $0 HKLM "Software\Classes\${EXT}" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegKey HKLM "Software\Classes\${EXT}"
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
!macroend

Section "SK1"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${BIN}/sk1.exe"
  File "${BIN}/sk1check.exe"
  File /oname=LICENSE.txt "${ROOT}/LICENSE"
  File /oname=README.md "${ROOT}/README.md"
  SetOutPath "$INSTDIR\translations"
  File "${QTQM}"
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\SK1"
  CreateShortcut "$SMPROGRAMS\SK1\SK1.lnk" "$INSTDIR\sk1.exe"
  CreateShortcut "$SMPROGRAMS\SK1\SK1 のアンインストール.lnk" "$INSTDIR\uninstall.exe"

  !insertmacro Associate ".sk1p" "SK1.Project" "SK1 プロジェクト"
  !insertmacro Associate ".sk1" "SK1.WallFile" "SK1 壁量ファイル"
  ; Explorer shows the new file types at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "Software\SK1" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "SK1"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "SK1"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\sk1.exe"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$INSTDIR\sk1.exe"
  Delete "$INSTDIR\sk1check.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\translations\qtbase_ja.qm"
  RMDir "$INSTDIR\translations"
  Delete "$INSTDIR\uninstall.exe"
  ; Settings written beside the program are the user's; the folder stays
  ; if they are there.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\SK1\SK1.lnk"
  Delete "$SMPROGRAMS\SK1\SK1 のアンインストール.lnk"
  RMDir "$SMPROGRAMS\SK1"
  !insertmacro Unassociate ".sk1p" "SK1.Project"
  !insertmacro Unassociate ".sk1" "SK1.WallFile"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKLM "Software\SK1"
  DeleteRegKey HKLM "${UNINST_KEY}"
SectionEnd
