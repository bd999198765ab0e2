// A read-only text control as assistive technology sees it: the system's own object of the
// window's client area, said to be read-only text whose value is the window's whole text.
#pragma once

#include <windows.h>

#include <oleacc.h>

// The IAccessible answered for OBJID_CLIENT of `window`, with one reference for the caller;
// null when the system's object cannot be made.
IAccessible* NewTextAccessible(HWND window);
