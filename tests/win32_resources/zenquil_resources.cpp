// The library module shared by the resource tests.
#include "tests/win32_resources/zenquil_resources.h"

HMODULE ZenquilResources::s_module;
