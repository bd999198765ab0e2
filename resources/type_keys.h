// The small routines of resource loading: the keys a resource takes from its type, and how
// type keys are filed and compared.
#pragma once

#include "framework/clist.h"
#include "framework/cstring.h"
#include "iface/collections.h"
#include "iface/zenquil_export.h"

class ScPlugin;
class ScResourceTypes;

// The kinds of descriptions CopyTypeItemKeys reads.
constexpr int TYPE_ITEM_ATTRIBUTES = 0;  // ScAttributes: the identifier as "%I64x" text
constexpr int TYPE_ITEM_EVENTS = 1;      // ScEvents: the identifier as "%I64x" text
constexpr int TYPE_ITEM_PROPERTIES = 2;  // ScProperties: the key name

// Appends to `target` one text per description in `list`, in list order, as `kind` says; any
// other kind appends nothing. `list` is only read.
ZENQUIL_API void CopyTypeItemKeys(const RWOrdered& list, CList<CString, CString&>* target,
                                  int kind);

// Swaps the characters 0 and 8, 1 and 9, 2 and 16, 3 and 17 of `key` in place when it has 18
// characters or more; a shorter key stays as it is.
ZENQUIL_API void SwapTypeKeyChars(CString& key);

// 1 when the two strings have the same length and the same UTF-16 units, else 0.
ZENQUIL_API int SameWString(const RWWString& left, const RWWString& right);

// A new copy of the first resource type of `plugin` whose key name is exactly `typeName`, or
// null when there is none. The caller destroys the copy.
ZENQUIL_API ScResourceTypes* FindPluginResType(const RWWString& typeName, ScPlugin* plugin);
