// The few collection operations that the stand-in uses, in one place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/rw_text.h"
#include "iface/collections.h"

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

// Appends to `target` a new copy of each object of `source`, all of them `Item`s.
template <typename Item>
void AppendCopies(const RWOrdered& source, RWOrdered& target) {
  for (size_t i = 0; i < Count(source); ++i) {
    Append(target, new Item(*static_cast<const Item*>(At(source, i))));
  }
}

// Appends to `target` a new copy of each `Item` that `items` holds.
template <typename Item>
void AppendCopies(const std::vector<std::unique_ptr<Item>>& items, RWOrdered& target) {
  for (const std::unique_ptr<Item>& item : items) Append(target, new Item(*item));
}

template <typename Item>
void AppendCopies(const std::vector<Item>& items, RWOrdered& target) {
  for (const Item& item : items) Append(target, new Item(item));
}

}  // namespace zq
