// The few collection operations that the stand-in uses, in one place.
#pragma once

#include <string>

#include "iface/collections.h"
#include "siblings/shared/rw_text.h"

namespace zq {

inline size_t Count(const RWOrdered& list) { return list.entries(); }
inline RWCollectable* At(const RWOrdered& list, size_t index) { return list[index]; }
inline void Append(RWOrdered& list, RWCollectable* item) { list.insert(item); }

inline long long ValueOf(const CollectableInt64& id) { return id.value(); }
inline CollectableInt64 MakeId(long long value) { return CollectableInt64(value); }

inline std::wstring TextOf(const CollectableWString& key) {
  return std::wstring(key.data(), key.length());
}
inline CollectableWString MakeKey(const std::wstring& text) {
  return CollectableWString(text.c_str());
}

// Files `value` under `key`; false when an equal key is already filed.
inline bool DictInsert(RWHashDictionary& dict, RWCollectable* key, RWCollectable* value) {
  return dict.insertKeyAndValue(key, value) != nullptr;
}

}  // namespace zq
