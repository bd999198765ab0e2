// The Morvex library: the set-up step that the restore runs after replacing the run-time key.
#pragma once

#include "iface/collections.h"

// The library's file, loaded by this plain name, and its entry point.
#define MORVEX_LIBRARY L"Morvex.dll"
constexpr char kMorvexEntryName[] = "Morvex";

// The entry point, exported undecorated with extern "C" and __cdecl. It sets up the installation
// for the run-time key now in the registry. `error` is an empty string of the caller's; a
// non-empty text afterwards is the library's error text. The result is the library's own.
typedef int(__cdecl* MorvexFunc)(RWWString* error);
