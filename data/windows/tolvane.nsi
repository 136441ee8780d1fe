; The installer of the program for Windows, made by scripts/package-windows
; with NSIS (makensis). It installs either
;   - for the user who runs it, without administrator rights (the default):
;     the program and the teacher's pages in %LOCALAPPDATA%\Programs\Tolvane,
;     an entry "Experimento de Tolvane" in the user's Start menu, and an
;     uninstaller that Settings > Apps lists (HKCU); or
;   - for every user of the computer (/ALLUSERS, or the choice on the page
;     "Instalar para"; administrator rights needed): the same in
;     %ProgramFiles%\Tolvane, the all-users Start menu and HKLM.
; The students' measurements (%APPDATA%\tolvane) are removed only when asked
; for (the uninstaller's option, or /REMOVEDATA).
;
; Neither the installer nor the uninstaller replaces or removes anything
; while the program runs from the folder: they ask for it to be closed, and
; a silent run (/S) fails. Every failure ends with an exit code other than 0,
; which deployment scripts read:
;   1  cancelled by the user        3  the program is open
;   2  the installation failed      5  administrator rights are needed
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
; Not elevated by itself: a teacher without administrator rights installs
; for herself. An all-users install asks for the rights when it is chosen.
RequestExecutionLevel user
SetCompressor /SOLID lzma
; A file that cannot be written stops the installation: never "Ignore".
AllowSkipFiles off

!define NAME "Experimento de Tolvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tolvane"
!define EXIT_FAILED 2
!define EXIT_RUNNING 3
!define EXIT_NOT_ADMIN 5

Name "${NAME}"
OutFile "${OUTPUT}"
; The default folder depends on the choice of users (.onInit, ChoosePage):
; empty here, so that a folder given with /D= is told apart.
InstallDir ""
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1046 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ${NAME}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "Copyright 2026 Tolvane maintainers"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "nsDialogs.nsh"
!include "Sections.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tolvane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Abrir o ${NAME}"
!define MUI_COMPONENTSPAGE_NODESC

Var AllUsers      ; 1: for every user of the computer
Var FolderGiven   ; 1: the folder came from /D= or the page, not the default
Var IsAdmin       ; 1: running with administrator rights
Var ForMe         ; the page's radio buttons
Var ForAll

!insertmacro MUI_PAGE_WELCOME
Page custom ChoosePage ChoosePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

; --- Shared by the installer and the uninstaller ---------------------------------

; Sets $IsAdmin.
!macro CHECK_ADMIN
  StrCpy $IsAdmin 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${EndIf}
!macroend

; Stops, with `code` as the exit code, when the program runs from $INSTDIR:
; Windows keeps a running program's file from being written or removed,
; and the installation would end half done. Interactively the user may
; close the program and try again.
!macro WAIT_FOR_PROGRAM_CLOSED un
Function ${un}WaitForProgramClosed
  IfFileExists "$INSTDIR\tolvane.exe" 0 closed
  retry:
    ClearErrors
    FileOpen $0 "$INSTDIR\tolvane.exe" a
    IfErrors 0 free
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "O ${NAME} está aberto ($INSTDIR\tolvane.exe).$\r$\n$\r$\nFeche todas as janelas do programa, em todas as contas abertas neste computador, e clique em Repetir." \
      /SD IDCANCEL IDRETRY retry
    DetailPrint "O ${NAME} está aberto: nada foi mudado."
    SetErrorLevel ${EXIT_RUNNING}
    Abort "O ${NAME} está aberto: feche-o e tente de novo."
  free:
    FileClose $0
  closed:
FunctionEnd
!macroend
!insertmacro WAIT_FOR_PROGRAM_CLOSED ""
!insertmacro WAIT_FOR_PROGRAM_CLOSED "un."

; --- The installer --------------------------------------------------------------

; The default folder of the choice made, unless one was given.
Function DefaultFolder
  ${If} $FolderGiven == 1
    Return
  ${EndIf}
  ${If} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\Tolvane"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Tolvane"
  ${EndIf}
FunctionEnd

; Everything that tells "for me" from "for every user": the shell's folders
; ($SMPROGRAMS) and the registry (SHCTX).
Function UseChoice
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Call DefaultFolder
FunctionEnd

Function .onInit
  !insertmacro CHECK_ADMIN
  StrCpy $FolderGiven 0
  ${If} $INSTDIR != ""
    StrCpy $FolderGiven 1
  ${EndIf}
  ; For the user who runs it unless told otherwise; an earlier install for
  ; the same users is upgraded where it is.
  StrCpy $AllUsers 0
  ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CURRENTUSER" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ${If} $FolderGiven == 0
    ${If} $AllUsers == 1
    ${AndIf} $2 != ""
      StrCpy $INSTDIR $2
      StrCpy $FolderGiven 1
    ${ElseIf} $AllUsers == 0
    ${AndIf} $1 != ""
      StrCpy $INSTDIR $1
      StrCpy $FolderGiven 1
    ${EndIf}
  ${EndIf}
  ${If} $AllUsers == 1
  ${AndIf} $IsAdmin == 0
  ${AndIf} ${Silent}
    SetErrorLevel ${EXIT_NOT_ADMIN}
    Quit
  ${EndIf}
  Call UseChoice
FunctionEnd

Function ChoosePage
  !insertmacro MUI_HEADER_TEXT "Instalar para" "Para quem instalar o ${NAME} neste computador."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "Só para mim (sem direitos de administrador)"
  Pop $ForMe
  ${NSD_CreateLabel} 12u 24u 95% 20u "Em $LOCALAPPDATA\Programs\Tolvane, no menu Iniciar deste usuário."
  Pop $0
  ${NSD_CreateRadioButton} 0 52u 100% 12u "Para todos os usuários deste computador (é preciso ser administrador)"
  Pop $ForAll
  ${NSD_CreateLabel} 12u 66u 95% 20u "Em $PROGRAMFILES64\Tolvane, no menu Iniciar de todos os usuários."
  Pop $0
  ${If} $AllUsers == 1
    ${NSD_Check} $ForAll
  ${Else}
    ${NSD_Check} $ForMe
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ChoosePageLeave
  ${NSD_GetState} $ForAll $0
  ${If} $0 == ${BST_CHECKED}
    ${If} $IsAdmin == 0
      ; Asked again with the rights (the system asks the administrator's
      ; password); this copy ends.
      ClearErrors
      ExecShell "runas" "$EXEPATH" "/ALLUSERS"
      ${If} ${Errors}
        MessageBox MB_ICONEXCLAMATION "Para instalar para todos os usuários é preciso ser administrador."
        Abort
      ${EndIf}
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseChoice
FunctionEnd

Function DirectoryLeave
  ; The folder on the page is the user's choice from now on.
  StrCpy $FolderGiven 1
FunctionEnd

Section "Programa"
  Call UseChoice
  Call WaitForProgramClosed
  ClearErrors
  SetOutPath "$INSTDIR"
  File "${STAGE}\tolvane.exe"
  File "${STAGE}\LEIA-ME.txt"
  SetOutPath "$INSTDIR\guia"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstalar.exe"

  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\tolvane.exe" "" "$INSTDIR\tolvane.exe" 0 \
    SW_SHOWNORMAL "" "Simulação da experiência da gota de óleo"

  ; SHCTX: HKLM for every user, HKCU for one (SetShellVarContext).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tolvane.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Tolvane"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${IfNot} ${Errors}
    ; In KiB, as Settings > Apps shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  ${EndIf}
  ${If} ${Errors}
    SetErrorLevel ${EXIT_FAILED}
    Abort "A instalação não pôde ser completada."
  ${EndIf}
SectionEnd

; --- The uninstaller ------------------------------------------------------------


; Only what the installer put there is removed: the folder may have been
; one the user chose, with files of their own.
Section "un.Programa" SecProgram
  SectionIn RO
  ; Run from its copy, the uninstaller is told its folder: one that holds no
  ; installation (a path spelt so that it reaches none) changes nothing.
  ${IfNot} ${FileExists} "$INSTDIR\desinstalar.exe"
    SetErrorLevel ${EXIT_FAILED}
    Abort "$INSTDIR não tem uma instalação do ${NAME}."
  ${EndIf}
  Call un.WaitForProgramClosed
  ClearErrors
  Delete "$INSTDIR\tolvane.exe"
  ${If} ${Errors}
    SetErrorLevel ${EXIT_FAILED}
    Abort "$INSTDIR\tolvane.exe não pôde ser removido: nada mais foi mudado."
  ${EndIf}
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\LEIA-ME.txt"
  !include "${REMOVE}"
  RMDir "$INSTDIR\guia"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; Off unless chosen: the class's measurements and the teacher's settings of
; the user who uninstalls.
Section /o "un.Apagar também as medidas e as configurações deste usuário (%APPDATA%\tolvane)" SecData
  SetShellVarContext current
  ClearErrors
  RMDir /r "$APPDATA\tolvane"
  ${If} ${Errors}
    SetErrorLevel ${EXIT_FAILED}
    Abort "$APPDATA\tolvane não pôde ser apagada por inteiro."
  ${EndIf}
SectionEnd

; After the sections, whose numbers it uses.
Function un.onInit
  !insertmacro CHECK_ADMIN
  ; Installed for every user when the machine's entry names this folder.
  StrCpy $AllUsers 0
  ; (Compared in their short forms: _?= may give the folder either way.)
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  GetFullPathName /SHORT $2 $1
  GetFullPathName /SHORT $3 $INSTDIR
  ${If} $1 != ""
  ${AndIf} $2 == $3
    StrCpy $AllUsers 1
    SetShellVarContext all
    ${If} $IsAdmin == 0
      MessageBox MB_ICONEXCLAMATION "O ${NAME} foi instalado para todos os usuários: desinstale-o como administrador." \
        /SD IDOK
      SetErrorLevel ${EXIT_NOT_ADMIN}
      Quit
    ${EndIf}
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVEDATA" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecData}
  ${EndIf}
FunctionEnd
