// Identifiers of the library's own resources (shared by the resource script and the code).
#pragma once

#define IDD_ZQ_PROMPT 140
#define IDD_ZQ_ERROR 158
#define IDD_ZQ_PROGRESS 170

#define IDC_ZQ_PROMPT_EDIT 1038
#define IDC_ZQ_PROMPT_TEXT 1039
#define IDC_ZQ_ERROR_TEXT 1110
#define IDC_ZQ_PROGRESS_BAR 1179

#define IDS_ZQ_NEW_RESOURCE_GROUP 100
#define IDS_ZQ_COMPONENT_NOT_LOADED 200
#define IDS_ZQ_SPECIFY_VALID_NODE 256
#define IDS_ZQ_PLUGINS 257

#define MSG_ZQ_DRAVLIN_FAILED 10
