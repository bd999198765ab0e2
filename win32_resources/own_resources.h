// The library's own module as the framework's resource module (internal to the library).
#pragma once

#include "framework/resource_module.h"

// While alive, the library's own module, found by its module name "ZENQUIL", is the framework's
// resource module, so that the library's dialogs, strings and message boxes come from its own
// resources; the previous module is current again afterwards.
class OwnResourcesScope : public ResourceModuleScope {
 public:
  OwnResourcesScope();
};
