// The restore's set-up step through the Morvex library.
#pragma once

// Loads `library` (the restore passes "Morvex.dll") with LoadLibraryOutsideCurrentDirectory, so
// never from the current directory, calls its "Morvex" entry point with an empty error text and
// unloads it. A library that cannot be found or loaded shows "Can not load Morvex.dll!"; a
// missing entry point is not reported. A non-empty error text afterwards is shown in a box and
// logged as event 0xE190200A (message 10 with the text as its insertion).
void RunMorvexStep(const wchar_t* library);
