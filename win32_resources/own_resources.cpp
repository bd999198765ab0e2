// The scope that makes the library's own module the resource module.
#include "win32_resources/own_resources.h"

OwnResourcesScope::OwnResourcesScope() : ResourceModuleScope(GetModuleHandleW(L"ZENQUIL")) {}
