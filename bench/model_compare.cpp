// Walks two models side by side and compares every field the library fills.
#include "bench/model_compare.h"

#include <cstring>

namespace {

// Both tables hold the same keys with the same values, in the same filing order; values are
// compared by `same`.
template <class Same>
bool SameTable(const hashTable& left, const hashTable& right, Same same) {
  void* leftCursor = nullptr;
  void* rightCursor = nullptr;
  CString leftKey, rightKey;
  void* leftValue = nullptr;
  void* rightValue = nullptr;
  for (;;) {
    // Both sides advance before either is judged, so a table that ends early shows up as a
    // difference, not as a match of the shorter part.
    const int leftMore = left.GetNext(leftCursor, leftKey, leftValue);
    const int rightMore = right.GetNext(rightCursor, rightKey, rightValue);
    if (leftMore != rightMore) return false;
    if (!leftMore) return true;
    // Keys are compared pair by pair: the same keys filed in another order count as different.
    if (leftKey.Compare(rightKey) != 0 || !same(leftValue, rightValue)) return false;
  }
}

bool SameKeys(const hashTable& left, const hashTable& right) {
  // Values are compared as pointers, which suits tables that file null beside each key.
  return SameTable(left, right, [](void* a, void* b) { return a == b; });
}

// Attributes, events and properties are compared by count only, not by content.
bool SameResource(MyResource& left, MyResource& right) {
  return left.GetName().Compare(right.GetName()) == 0 &&
         left.m_keyName.Compare(right.m_keyName) == 0 &&
         left.m_nodeName.Compare(right.m_nodeName) == 0 &&
         left.m_attributes.GetCount() == right.m_attributes.GetCount() &&
         left.m_events.GetCount() == right.m_events.GetCount() &&
         left.m_properties.GetCount() == right.m_properties.GetCount();
}

}  // namespace

bool SameDay(const MyDay& left, const MyDay& right) {
  // Free room counts too: two days with equal boundaries differ if one array has spare places
  // left.
  if (left.m_numTimes != right.m_numTimes || left.m_numFree != right.m_numFree) return false;
  // With no boundaries the arrays are not read, so their pointers do not matter.
  return left.m_numTimes == 0 ||
         memcmp(left.m_times, right.m_times, left.m_numTimes * sizeof(unsigned long)) == 0;
}

bool SameSchedule(MySchedule& left, MySchedule& right) {
  // Equal resource counts are settled here, so the paired walk below ends on both sides together.
  if (left.m_name.Compare(right.m_name) != 0 || left.m_kind != right.m_kind ||
      left.m_resources.GetCount() != right.m_resources.GetCount()) {
    return false;
  }
  POSITION l = left.m_resources.GetHeadPosition();
  POSITION r = right.m_resources.GetHeadPosition();
  while (l && r) {
    if (!SameResource(left.m_resources.GetNext(l), right.m_resources.GetNext(r))) return false;
  }
  // Each model owns its days, so the pointers differ and the days behind them are compared
  // instead.
  return SameTable(left.m_days, right.m_days, [](void* a, void* b) {
    return SameDay(*static_cast<MyDay*>(a), *static_cast<MyDay*>(b));
  });
}

// Names, scalars, key tables and the schedule count come first, so most differences are found
// before the costlier walk through the days.
bool SameGroup(MyResGroup& left, MyResGroup& right) {
  if (left.GetName().Compare(right.GetName()) != 0 ||
      left.m_origName.Compare(right.m_origName) != 0 ||
      left.m_description.Compare(right.m_description) != 0 ||
      left.m_groupType != right.m_groupType || left.m_isNew != right.m_isNew ||
      left.m_extra != right.m_extra || !SameKeys(left.m_attributes, right.m_attributes) ||
      !SameKeys(left.m_properties, right.m_properties) ||
      !SameKeys(left.m_events, right.m_events) ||
      left.m_schedules.GetCount() != right.m_schedules.GetCount()) {
    return false;
  }
  MySchedule* a = nullptr;
  MySchedule* b = nullptr;
  for (int i = 0; left.GetSchedule(i, &a) && right.GetSchedule(i, &b); ++i) {
    if (!SameSchedule(*a, *b)) return false;
  }
  return true;
}

bool SameGroups(MyResRoot& left, MyResRoot& right) {
  // Equal counts make each index below valid in both models; groups are then matched by position,
  // not by name.
  if (left.GetNumResGroups() != right.GetNumResGroups()) return false;
  for (int i = 0; i < left.GetNumResGroups(); ++i) {
    if (!SameGroup(*left.GetResGroup(i), *right.GetResGroup(i))) return false;
  }
  return true;
}
