// The scope that makes the library's own module the resource module.
#include "res/own_resources.h"

OwnResourcesScope::OwnResourcesScope() : ResourceModuleScope(GetModuleHandleW(L"ZENQUIL")) {}
