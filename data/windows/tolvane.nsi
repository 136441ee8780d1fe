; The installer of the program for Windows, made by scripts/package-windows
; with NSIS (makensis). It installs for the user who runs it, without
; administrator rights: the program and the teacher's pages in
; %LOCALAPPDATA%\Programs\Tolvane, an entry "Experimento de Tolvane" in the
; user's Start menu, and an uninstaller that Settings > Apps lists. The
; students' measurements (%APPDATA%\tolvane) are never touched.
;
; Given on makensis's command line:
;   VERSION   the project's version ("1.0.0")
;   STAGE     the folder that holds what the zip holds: tolvane.exe,
;             LEIA-ME.txt and guia\
;   ICON      the program's icon (data\icons\tolvane.ico)
;   FILES     an include file of "File" lines for the pages in guia\
;   REMOVE    an include file of "Delete" lines for the same pages
;   OUTPUT    the installer's path

; A 64-bit installer, as the program is: Windows of 32 bits runs neither.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define NAME "Experimento de Tolvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane"

Name "${NAME}"
OutFile "${OUTPUT}"
InstallDir "$LOCALAPPDATA\Programs\Tolvane"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1046 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ${NAME}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "Copyright 2026 Tolvane maintainers"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tolvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Abrir o ${NAME}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Section "Programa"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\tolvane.exe"
  File "${STAGE}\LEIA-ME.txt"
  SetOutPath "$INSTDIR\guia"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstalar.exe"

  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\tolvane.exe" "" "$INSTDIR\tolvane.exe" 0 \
    SW_SHOWNORMAL "" "Simulação da experiência da gota de óleo"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tolvane.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tolvane"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there is removed: the folder may have been
; one the user chose, with files of their own.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\tolvane.exe"
  Delete "$INSTDIR\LEIA-ME.txt"
  !include "${REMOVE}"
  RMDir "$INSTDIR\guia"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
