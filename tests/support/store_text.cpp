// Helpers of the node-store tests.
#include "tests/support/store_text.h"

#include "tests/support/day_map_hex.h"

namespace storetest {

// Builds JSON text for hand-written node files and copies the model's collections into standard
// containers that tests can compare directly. ClearMaps takes its digits from DayMapHex with the
// range -1 to -1, which no slot falls into.
std::string DayMapHex(int first, int last) {
  return ::DayMapHex([first, last](int slot) { return slot >= first && slot <= last; });
}

std::string ClearMaps(int count) {
  std::string out = "[";
  // Only later entries get a comma, so a count of 0 gives [] and no comma trails.
  for (int i = 0; i < count; ++i) out += (i ? ",\"" : "\"") + DayMapHex(-1, -1) + "\"";
  return out + "]";
}

std::wstring Text(const RWWString& text) { return std::wstring(text.data(), text.length()); }

std::vector<long long> Ids(const RWOrdered& list) {
  std::vector<long long> out;
  for (size_t i = 0; i < list.entries(); ++i) {
    // The cast is unchecked: the list must hold nothing but CollectableInt64.
    out.push_back(static_cast<const CollectableInt64*>(list[i])->value());
  }
  return out;
}

void FillIds(RWOrdered& list, const std::vector<long long>& values) {
  for (long long value : values) list.insert(new CollectableInt64(value));
}

std::vector<std::wstring> GroupNames(ScSystem& system) {
  std::vector<std::wstring> names;
  for (ScGroup* group = system.GetFirstGroup(); group; group = system.GetNextGroup()) {
    names.push_back(Text(group->GetGroupName()));
  }
  return names;
}

}  // namespace storetest
