// Resource ids of the editor window: its menu, keys and dialogs.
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

// The Edit menu and the Copy day dialog.
#define IDM_EDIT_UNDO 3001
#define IDM_EDIT_REDO 3002
#define IDM_EDIT_COPY_DAY 3003
#define IDM_EDIT_DUPLICATE_GROUP 3004
#define IDM_EDIT_DELETE_GROUP 3005
#define IDM_EDIT_FIND 3006

#define IDD_ZQEDIT_COPY_DAY 3100
#define IDC_COPY_DAY_SOURCE 3101
#define IDC_COPY_DAY_TARGETS 3102
#define IDC_COPY_DAY_WEEKDAYS 3103
