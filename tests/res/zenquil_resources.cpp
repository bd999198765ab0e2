// The library module shared by the resource tests.
#include "tests/res/zenquil_resources.h"

HMODULE ZenquilResources::s_module;
