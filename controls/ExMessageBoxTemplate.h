#pragma once
// The message box's dialog template (id 9000) and the ids of its controls.

constexpr int IDD_EXMESSAGEBOX = 9000;
constexpr int IDC_MSGBOX_ICON = 9001;
constexpr int IDC_MSGBOX_FIRST = 9003;
constexpr int IDC_MSGBOX_SECOND = 9005;
constexpr int IDC_MSGBOX_THIRD = 9007;
constexpr int IDC_MSGBOX_CLOSE = 9009;
constexpr int IDC_MSGBOX_TITLE = 9011;
constexpr int IDC_MSGBOX_TITLEBAND = 9014;
constexpr int IDC_MSGBOX_CHECK = 9016;

// Makes template 9000 findable; done by the library entry.
void RegisterExMessageBoxTemplate();
