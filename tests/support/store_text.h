// Helpers of the node-store tests: texts of hand-written node files and readers of the model.
#pragma once

#include <string>
#include <vector>

#include "iface/sysconfig.h"

namespace storetest {

// A day map of 72 hex digits with the slots [first, last] set.
std::string DayMapHex(int first, int last);
// `count` copies of a clear day map, as the JSON array text of a view.
std::string ClearMaps(int count);

// The text of a collections string, as a std::wstring.
std::wstring Text(const RWWString& text);
// The values of a list of CollectableInt64.
std::vector<long long> Ids(const RWOrdered& list);
// A list of new CollectableInt64 objects with `values` (the caller destroys them).
void FillIds(RWOrdered& list, const std::vector<long long>& values);
// The names of the groups of a loaded system, in order.
std::vector<std::wstring> GroupNames(ScSystem& system);

}  // namespace storetest
