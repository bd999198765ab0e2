// The whole GUI-framework layer in one include.
#pragma once

#include "framework/cdialog.h"
#include "framework/clist.h"
#include "framework/cprogressctrl.h"
#include "framework/cstring.h"
#include "framework/cwinapp.h"
#include "framework/cwnd.h"
#include "framework/resource_module.h"
