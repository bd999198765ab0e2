// The keys a resource takes from its type, and the filing and comparison of type keys.
#include "resources/type_keys.h"

#include <utility>

#include "iface/sysconfig.h"
#include "tree/model_text.h"

// Extracts text keys from type descriptions and finds types by key name. Filing and lookup must
// both pass their keys through SwapTypeKeyChars or they no longer match, whereas FindPluginResType
// compares the names unswapped.
void CopyTypeItemKeys(const RWOrdered& list, CList<CString, CString&>* target, int kind) {
  if (!target) return;
  // The last branch of the loop takes whatever is left as properties, so an unknown kind must stop
  // here or the entries would be cast to the wrong class.
  if (kind != TYPE_ITEM_ATTRIBUTES && kind != TYPE_ITEM_EVENTS && kind != TYPE_ITEM_PROPERTIES) {
    return;
  }
  for (size_t i = 0; i < list.entries(); ++i) {
    CString text;
    if (kind == TYPE_ITEM_ATTRIBUTES) {
      text = IdText(static_cast<ScAttributes*>(list[i])->GetAttribid());
    } else if (kind == TYPE_ITEM_EVENTS) {
      text = IdText(static_cast<ScEvents*>(list[i])->GetEventid());
    } else {
      text = ToCString(static_cast<ScProperties*>(list[i])->GetKeyname());
    }
    target->AddTail(text);
  }
}

void SwapTypeKeyChars(CString& key) {
  // Index 17 is the highest one swapped. The pairs are disjoint, so a second call restores the
  // key: 0123456789abcdefgh becomes 89gh456701abcdef23 and back.
  if (key.GetLength() < 18) return;
  static const int kPairs[4][2] = {{0, 8}, {1, 9}, {2, 16}, {3, 17}};
  for (const auto& pair : kPairs) {
    wchar_t first = key.GetAt(pair[0]);
    key.SetAt(pair[0], key.GetAt(pair[1]));
    key.SetAt(pair[1], first);
  }
}

// The lengths decide, not a terminator, so embedded null characters are compared too.
int SameWString(const RWWString& left, const RWWString& right) {
  if (left.length() != right.length()) return 0;
  for (size_t i = 0; i < left.length(); ++i) {
    if (left.data()[i] != right.data()[i]) return 0;
  }
  return 1;
}

ScResourceTypes* FindPluginResType(const RWWString& typeName, ScPlugin* plugin) {
  if (!plugin) return nullptr;
  RWOrdered types;
  plugin->GetResourceTypes(types);
  ScResourceTypes* copy = nullptr;
  for (size_t i = 0; i < types.entries(); ++i) {
    auto* type = static_cast<ScResourceTypes*>(types[i]);
    if (SameWString(type->GetKeyname(), typeName)) {
      // The copy keeps the type's descriptions alive after the fetched types are destroyed.
      copy = new ScResourceTypes(*type);
      break;
    }
  }
  types.clearAndDestroy();
  return copy;
}
