// The whole GUI-framework layer in one include.
#pragma once

#include "framework/clist.h"
#include "framework/cstring.h"
#include "framework/resource_module.h"
