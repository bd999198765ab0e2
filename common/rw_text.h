// The one place where the stand-ins turn their own wide strings into the collections library's
// and back.
#pragma once

#include <string>

#include "iface/collections.h"

namespace zq {

inline RWWString ToRW(const std::wstring& text) { return RWWString(text.c_str(), text.size()); }

inline std::wstring FromRW(const RWWString& text) {
  return std::wstring(text.data(), text.length());
}

}  // namespace zq
