; The PelmarTEST installer. scripts/windows-package.sh builds it from the staged folder and
; passes VERSION, FILE_VERSION (four numbers), EXE_FOLDER (the programs' folder inside the
; installation, ending in \ or empty), SOURCE (the staged folder), SIDE_PICTURE (the welcome
; and finish pages' picture), INSTALL_FILES and UNINSTALL_FILES (the file lists it wrote) and
; OUTFILE.
;
; For the user who runs it, without administrator rights, into %LOCALAPPDATA%\Programs (the
; default); for every user of the machine with /ALLUSERS, run as administrator, into Program
; Files. /S installs silently, /D=folder (last on the line) chooses the folder.

Unicode true
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "PelmarTEST"
!define PUBLISHER "Torvik Software"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define QUIZ "$INSTDIR\${EXE_FOLDER}pelmartest.exe"
!define WORD_TOOL "$INSTDIR\${EXE_FOLDER}pelmar-wordtool.exe"
!define QUIZ_ICON "$INSTDIR\${EXE_FOLDER}pelmartest.ico"
!define WORD_TOOL_ICON "$INSTDIR\${EXE_FOLDER}wordtool.ico"
; Explorer's "Open with" for question files, beside whatever program owns .dat.
!define APPLICATION_KEY "Software\Classes\Applications\pelmartest.exe"
!define PROGID "PelmarTEST.QuestionFile"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"

!define MUI_ICON "${SOURCE}\${EXE_FOLDER}pelmartest.ico"
!define MUI_UNICON "${SOURCE}\${EXE_FOLDER}pelmartest.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_PICTURE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "${QUIZ}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Japanese first: it is the installer's language wherever Windows' own is not English.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString NeedsAdministrator ${LANG_JAPANESE} "すべてのユーザーへのインストール (/ALLUSERS) とそのアンインストールには管理者の権限が必要です。管理者として実行してください。"
LangString NeedsAdministrator ${LANG_ENGLISH} "Installing for all users (/ALLUSERS), and uninstalling that installation, needs administrator rights. Run it as administrator."
LangString QuestionFile ${LANG_JAPANESE} "PelmarTEST 問題ファイル"
LangString QuestionFile ${LANG_ENGLISH} "PelmarTEST question file"
LangString QuizComment ${LANG_JAPANESE} "英単語の四択テスト"
LangString QuizComment ${LANG_ENGLISH} "English-Japanese four-choice vocabulary drill"
LangString ReviewComment ${LANG_JAPANESE} "前回のレッスンの今日の復習"
LangString ReviewComment ${LANG_ENGLISH} "Today's review of the last lesson"
LangString WordToolComment ${LANG_JAPANESE} "単語表から問題ファイルを作る先生用のツール"
LangString WordToolComment ${LANG_ENGLISH} "The teacher's tool: question files from word lists"

!macro RequireAdministrator
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsAdministrator)" /SD IDOK
        SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
        Quit
    ${EndIf}
!macroend

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/ALLUSERS" $1
    ${If} ${Errors}
        SetShellVarContext current
    ${Else}
        !insertmacro RequireAdministrator
        ; /D= has already set the folder when it was given. $LOCALAPPDATA is the user's only
        ; until the context changes.
        ${If} $INSTDIR == "$LOCALAPPDATA\Programs\${PRODUCT}"
            StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
        ${EndIf}
        SetShellVarContext all
    ${EndIf}
FunctionEnd

Section
    !include "${INSTALL_FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; Shortcuts start in the programs' folder.
    SetOutPath "$INSTDIR\${EXE_FOLDER}"
    CreateDirectory "${MENU_FOLDER}"
    CreateShortCut "${MENU_FOLDER}\PelmarTEST.lnk" "${QUIZ}" "" "${QUIZ_ICON}" 0 "" "" "$(QuizComment)"
    CreateShortCut "${MENU_FOLDER}\今日の復習.lnk" "${QUIZ}" "--daily-review" "${QUIZ_ICON}" 0 "" "" "$(ReviewComment)"
    CreateShortCut "${MENU_FOLDER}\PelmarTEST 単語ツール.lnk" "${WORD_TOOL}" "" "${WORD_TOOL_ICON}" 0 "" "" "$(WordToolComment)"

    ; "Open with": the program lists .dat among its types and the type names it, but the
    ; extension's own default stays whatever it was.
    WriteRegStr SHCTX "${APPLICATION_KEY}" "FriendlyAppName" "${PRODUCT}"
    WriteRegStr SHCTX "${APPLICATION_KEY}\SupportedTypes" ".dat" ""
    WriteRegStr SHCTX "${APPLICATION_KEY}\DefaultIcon" "" "${QUIZ_ICON}"
    WriteRegStr SHCTX "${APPLICATION_KEY}\shell\open\command" "" '"${QUIZ}" "%1"'
    WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "$(QuestionFile)"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "${QUIZ_ICON}"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open" "FriendlyAppName" "${PRODUCT}"
    WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"${QUIZ}" "%1"'
    WriteRegStr SHCTX "Software\Classes\.dat\OpenWithProgids" "${PROGID}" ""
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)' ; SHCNE_ASSOCCHANGED

    ; Apps & features.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "${QUIZ_ICON}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller knows an installation for all users by the machine's record of it.
Function un.onInit
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        !insertmacro RequireAdministrator
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

; Only what the installer put there: a file a user saved into these folders stays, and so does
; the folder that holds it. The learners' records are elsewhere and never touched.
Section Uninstall
    !include "${UNINSTALL_FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    Delete "${MENU_FOLDER}\PelmarTEST.lnk"
    Delete "${MENU_FOLDER}\今日の復習.lnk"
    Delete "${MENU_FOLDER}\PelmarTEST 単語ツール.lnk"
    RMDir "${MENU_FOLDER}"

    DeleteRegKey SHCTX "${APPLICATION_KEY}"
    DeleteRegKey SHCTX "Software\Classes\${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.dat\OpenWithProgids" "${PROGID}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
