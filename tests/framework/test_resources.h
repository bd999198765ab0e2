// Identifiers of the framework tests' own resources.
#pragma once

#define IDD_TEST_FORM 500
#define IDC_TEST_NAME 501
#define IDC_TEST_BAR 502
#define IDC_TEST_CHOICE 503
#define IDD_TEST_MISSING 599

#define IDS_TEST_GREETING 600
#define IDS_TEST_MISSING 601
