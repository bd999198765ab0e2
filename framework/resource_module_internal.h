// The framework DLL's own search over the current resource module and the extension-module chain.
#pragma once

#include <windows.h>

#include <functional>

namespace framework_internal {

// The first module for which `hasIt` answers true, trying the current resource module and then
// the extension modules in the order they joined; null when none does.
HINSTANCE FindResourceModule(const std::function<bool(HINSTANCE)>& hasIt);

}  // namespace framework_internal
