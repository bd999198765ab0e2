// Resources of the test executable, which plays the host.
#pragma once

// Shares the string block of the library's string 100, so the host has that block but not 100.
#define IDS_HOST_NEIGHBOUR 101
