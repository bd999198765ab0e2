// The system configuration's wide strings as the model's strings (internal to the library).
#pragma once

#include "framework/cstring.h"
#include "iface/collections.h"

// A CString with every unit of `text`, embedded nulls included.
inline CString ToCString(const RWWString& text) {
  return CString(text.data(), static_cast<int>(text.length()));
}
