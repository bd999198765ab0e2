// The editor's name, as the application, the window's title and its settings key carry it.
#pragma once

#define ZQ_EDITOR_NAME L"ZENQUIL editor"
