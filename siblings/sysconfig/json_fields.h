// Type-checked reading of the fields of a node-store JSON object: every getter answers false
// instead of throwing when a field has the wrong type, and leaves its output alone then.
#pragma once

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "common/utf8_text.h"

namespace zq {

using Json = nlohmann::json;

// A string field; absent gives `fallback` unless required.
inline bool TextField(const Json& obj, const char* key, std::wstring& out, bool required,
                      const wchar_t* fallback = L"") {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) return false;
    out = fallback;
    return true;
  }
  if (!it->is_string()) return false;
  return FromUtf8(it->get_ref<const std::string&>(), out);
}

// A signed 64-bit integer field (a JSON integer in range, never a fraction or a text).
inline bool Int64Value(const Json& value, long long& out) {
  if (value.is_number_unsigned()) {
    unsigned long long u = value.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
    out = static_cast<long long>(u);
    return true;
  }
  if (!value.is_number_integer()) return false;
  out = value.get<long long>();
  return true;
}

inline bool Int64Field(const Json& obj, const char* key, long long& out, bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) return false;
    out = 0;
    return true;
  }
  return Int64Value(*it, out);
}

// An unsigned 32-bit integer field.
inline bool UInt32Field(const Json& obj, const char* key, unsigned int& out) {
  long long value = 0;
  if (!Int64Field(obj, key, value, false)) return false;
  if (value < 0 || value > static_cast<long long>(std::numeric_limits<unsigned int>::max())) {
    return false;
  }
  out = static_cast<unsigned int>(value);
  return true;
}

// A true/false field, answered as 1 or 0.
inline bool FlagField(const Json& obj, const char* key, int& out, int fallback) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    out = fallback;
    return true;
  }
  if (!it->is_boolean()) return false;
  out = it->get<bool>() ? 1 : 0;
  return true;
}

// An array field: null when absent (an empty array for the caller), `bad` set for another type.
inline const Json* ArrayField(const Json& obj, const char* key, bool& bad) {
  auto it = obj.find(key);
  if (it == obj.end()) return nullptr;
  if (!it->is_array()) {
    bad = true;
    return nullptr;
  }
  return &*it;
}

}  // namespace zq
