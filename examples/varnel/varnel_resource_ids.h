// Resource ids of Varnel.dll: its icon and its settings dialog.
#pragma once

#define IDI_VARNEL 101

#define IDD_VARNEL_SETTINGS 200
#define IDC_VARNEL_HEADER 1000
#define IDC_VARNEL_LABEL1 1001
#define IDC_VARNEL_LABEL2 1002
#define IDC_VARNEL_LABEL3 1003
#define IDC_VARNEL_VALUE1 1011
#define IDC_VARNEL_VALUE2 1012
#define IDC_VARNEL_VALUE3 1013
