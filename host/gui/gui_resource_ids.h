// Resource ids of the editor window: its menu, keys and the Restore dialog.
#pragma once

#define IDR_ZQEDIT_MENU 100
#define IDR_ZQEDIT_KEYS 101

#define IDM_FILE_NEW_GROUP 40001
#define IDM_FILE_SAVE 40002
#define IDM_FILE_BACKUP 40003
#define IDM_FILE_RESTORE 40004
#define IDM_FILE_RELOAD 40005
#define IDM_FILE_EXIT 40006

#define IDD_ZQEDIT_RESTORE 200
#define IDC_RESTORE_LIST 1001
// The Restore dialog's preview of what the restore would change.
#define IDC_RESTORE_SUMMARY 4001
#define IDC_RESTORE_PREVIEW 4002
#define IDC_RESTORE_DETAILS 4003
