// Day maps, views, schedules, schedule sets and their per-group lists: values that every Set and
// Add operation copies.
#include "iface/sysconfig.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "siblings/sysconfig/collection_glue.h"

ScDayMap::ScDayMap() { SetWords(nullptr); }

int ScDayMap::iGet(int slot) const {
  if (slot < 0 || slot >= SC_DAYMAP_SLOTS) return 0;
  return (m_words[slot / 32] >> (slot % 32)) & 1;
}

void ScDayMap::Set(int slot, int value) {
  if (slot < 0 || slot >= SC_DAYMAP_SLOTS) return;
  const unsigned long bit = 1ul << (slot % 32);
  if (value) {
    m_words[slot / 32] |= bit;
  } else {
    m_words[slot / 32] &= ~bit;
  }
}

void ScDayMap::SetAll(int value) {
  std::memset(m_words, value ? 0xff : 0, sizeof m_words);
}

void ScDayMap::GetWords(unsigned long* words) const {
  if (words) std::memcpy(words, m_words, sizeof m_words);
}

void ScDayMap::SetWords(const unsigned long* words) {
  if (words) {
    std::memcpy(m_words, words, sizeof m_words);
  } else {
    std::memset(m_words, 0, sizeof m_words);
  }
}

// The maps of a view held as each distinct map once.
struct ScSharedDayMaps {
  std::vector<ScDayMap> distinct;     // each distinct map once
  std::vector<unsigned short> which;  // for each map, its place in `distinct`
};

namespace {

// The words of a map, each spread by a multiplier of its own and summed, so that the
// multiplications need not wait on each other; then every bit is mixed into the low ones.
unsigned HashOfMap(const ScDayMap& map) {
  static const unsigned kMultipliers[SC_DAYMAP_WORDS] = {
      0x9e3779b1u, 0x85ebca77u, 0xc2b2ae3du, 0x27d4eb2fu, 0x165667b1u,
      0xd3a2646du, 0xfd7046c5u, 0xb55a4f09u, 0x2545f491u};
  unsigned long words[SC_DAYMAP_WORDS];
  map.GetWords(words);
  unsigned h = 0;
  for (int w = 0; w < SC_DAYMAP_WORDS; ++w) h += static_cast<unsigned>(words[w]) * kMultipliers[w];
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  return h ^ (h >> 12);
}

// `maps` held as each distinct map once and, per map, which one it is; null when that would not
// take less memory.
std::shared_ptr<const ScSharedDayMaps> SharedWhenSmaller(const ScDayMap* maps, size_t count) {
  // A daily or weekly view is a few maps: looking for equal ones there costs more than it saves.
  constexpr size_t kFewestShared = 32;
  if (count < kFewestShared || count > 0xFFFF) return nullptr;
  std::vector<unsigned short> which(count);
  std::vector<ScDayMap> distinct;
  // An open-addressed table of the distinct maps' places, at most half full: a view is a few
  // hundred maps, each looked up once, and a node per entry cost more than the search.
  size_t slots = 1;
  while (slots < 2 * count) slots <<= 1;
  constexpr unsigned short kEmpty = 0xFFFF;
  std::vector<unsigned short> table(slots, kEmpty);
  for (size_t i = 0; i < count; ++i) {
    const ScDayMap& map = maps[i];
    size_t slot = HashOfMap(map) & (slots - 1);
    // A map is its words alone.
    while (table[slot] != kEmpty && memcmp(&distinct[table[slot]], &map, sizeof map) != 0) {
      slot = (slot + 1) & (slots - 1);
    }
    if (table[slot] == kEmpty) {
      table[slot] = static_cast<unsigned short>(distinct.size());
      distinct.push_back(map);
    }
    which[i] = table[slot];
  }
  // Shared only when that saves more than the two lists cost.
  const size_t oneByOne = count * sizeof(ScDayMap);
  const size_t shared = distinct.size() * sizeof(ScDayMap) + count * sizeof(unsigned short) + 32;
  if (shared >= oneByOne) return nullptr;
  distinct.shrink_to_fit();
  auto held = std::make_shared<ScSharedDayMaps>();
  held->distinct.swap(distinct);
  held->which.swap(which);
  return held;
}

}  // namespace

ScView::ScView() : m_type(0) {}
int ScView::GetViewType() { return m_type; }
void ScView::SetViewType(int type) { m_type = type; }

ScDayMap* ScView::GetDayMap() {
  // The caller may change the maps through the pointer: each needs a place of its own.
  HoldMapsOneByOne();
  return m_maps.empty() ? nullptr : m_maps.data();
}

void ScView::SetDayMap(const ScDayMap* maps, int count) {
  m_shared.reset();
  if (!maps || count < 1) {
    m_maps.clear();
    return;
  }
  // Every copy of a written view (into its set, the set list, the recorded change and the
  // committed groups) then copies a year's few distinct days, not 372 maps.
  m_shared = SharedWhenSmaller(maps, static_cast<size_t>(count));
  if (m_shared) {
    std::vector<ScDayMap>().swap(m_maps);
  } else {
    m_maps.assign(maps, maps + count);
  }
}

int ScView::GetTotalDayMap() { return static_cast<int>(MapCount()); }

size_t ScView::MapCount() const { return m_shared ? m_shared->which.size() : m_maps.size(); }

const ScDayMap& ScView::MapAt(size_t index) const {
  return m_shared ? m_shared->distinct[m_shared->which[index]] : m_maps[index];
}

size_t ScView::HeldCount() const { return m_shared ? m_shared->distinct.size() : m_maps.size(); }

const ScDayMap& ScView::HeldAt(size_t place) const {
  return m_shared ? m_shared->distinct[place] : m_maps[place];
}

size_t ScView::HeldPlaceOf(size_t index) const { return m_shared ? m_shared->which[index] : index; }

bool ScView::SameMaps(const ScView& other) const {
  if (MapCount() != other.MapCount()) return false;
  // Equal maps are shared alike, each distinct map in the place of its first use: two shared
  // views hold the same maps exactly when they hold the same lists.
  if (m_shared && other.m_shared) {
    return m_shared->which == other.m_shared->which &&
           m_shared->distinct.size() == other.m_shared->distinct.size() &&
           memcmp(m_shared->distinct.data(), other.m_shared->distinct.data(),
                  m_shared->distinct.size() * sizeof(ScDayMap)) == 0;
  }
  for (size_t m = 0; m < MapCount(); ++m) {
    if (memcmp(&MapAt(m), &other.MapAt(m), sizeof(ScDayMap)) != 0) return false;
  }
  return true;
}

void ScView::ShareEqualMaps() {
  if (m_shared) return;
  m_shared = SharedWhenSmaller(m_maps.data(), m_maps.size());
  if (m_shared) std::vector<ScDayMap>().swap(m_maps);
}

void ScView::HoldMapsOneByOne() {
  if (!m_shared) return;
  std::vector<ScDayMap> maps;
  maps.reserve(m_shared->which.size());
  for (unsigned short which : m_shared->which) maps.push_back(m_shared->distinct[which]);
  m_maps.swap(maps);
  m_shared.reset();
}

ScSchedule::ScSchedule() {}
RWWString ScSchedule::GetSchName() { return m_name; }
void ScSchedule::SetSchName(const wchar_t* name) { m_name = RWWString(name ? name : L""); }
ScView* ScSchedule::GetView() { return &m_view; }
void ScSchedule::SetView(const ScView* view) { m_view = view ? *view : ScView(); }

ScScheduleSet::ScScheduleSet(const wchar_t* name) : m_name(name ? name : L""), m_resCursor(0) {}
RWWString ScScheduleSet::GetSetName() { return m_name; }
void ScScheduleSet::SetSetName(const wchar_t* name) { m_name = RWWString(name ? name : L""); }
int ScScheduleSet::TotalIncSch() { return static_cast<int>(m_schedules.size()); }
ScSchedule* ScScheduleSet::GetFirstIncSch() {
  return m_schedules.empty() ? nullptr : &m_schedules.front();
}

ScStatus ScScheduleSet::AddIncSch(const ScSchedule* schedule) {
  if (!schedule) return SC_ERR_ARG;
  m_schedules.push_back(*schedule);
  return SC_OK;
}

int ScScheduleSet::TotalResNameInSet() { return static_cast<int>(ResNames().size()); }

RWWString ScScheduleSet::GetFirstResName() {
  m_resCursor = 0;
  return GetNextResName();
}

RWWString ScScheduleSet::GetNextResName() {
  const std::vector<RWWString>& names = ResNames();
  if (m_resCursor >= names.size()) return RWWString(L"");
  return names[m_resCursor++];
}

ScStatus ScScheduleSet::AddResNameInSet(const wchar_t* name) {
  OwnResNames().emplace_back(name ? name : L"");
  return SC_OK;
}

const std::vector<RWWString>& ScScheduleSet::ResNames() const {
  static const std::vector<RWWString> kNone;
  return m_resNames ? *m_resNames : kNone;
}

std::vector<RWWString>& ScScheduleSet::OwnResNames() {
  if (!m_resNames) {
    m_resNames = std::make_shared<std::vector<RWWString>>();
  } else if (m_resNames.use_count() > 1) {
    m_resNames = std::make_shared<std::vector<RWWString>>(*m_resNames);
  }
  return *m_resNames;
}

ScGroupSchSetList::ScGroupSchSetList() : m_dirty(0) {}

void ScGroupSchSetList::SetBelongGroup(const wchar_t* groupName) {
  m_group = RWWString(groupName ? groupName : L"");
  m_dirty = 1;
}

RWWString ScGroupSchSetList::GetBelongGroup() { return m_group; }

ScStatus ScGroupSchSetList::AddSchSet(const ScScheduleSet* set) {
  if (!set) return SC_ERR_ARG;
  m_sets.push_back(*set);
  m_dirty = 1;
  return SC_OK;
}

ScStatus ScGroupSchSetList::GetAllSchSets(RWOrdered& list) {
  for (ScScheduleSet& set : m_sets) zq::Append(list, &set);
  return SC_OK;
}

ScGroupList::ScGroupList(const wchar_t* nodeName) : m_nodeName(nodeName ? nodeName : L"") {}
RWWString ScGroupList::GetNodeName() { return m_nodeName; }

ScNodeSchSetList::ScNodeSchSetList(const wchar_t* nodeName)
    : m_nodeName(nodeName ? nodeName : L"") {}
RWWString ScNodeSchSetList::GetNodeName() { return m_nodeName; }
