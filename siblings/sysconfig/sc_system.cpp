// The configuration of one node: loading its files, walking its objects, and recording and
// committing group changes.
#include "iface/sysconfig.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "common/rw_text.h"
#include "siblings/sysconfig/collection_glue.h"
#include "siblings/sysconfig/node_store.h"
#include "siblings/sysconfig/system_commit.h"

using zq::Json;

// Only remembers the levels, node and folder; no file is read until Load or LoadGroups. Those fill
// the vectors that the First and Next methods walk, each walk with its own cursor. Group edits
// take another path: DeleteGroup, AddGroupAndSet and ReplaceGroupSet record pending changes, and
// UpdateGroups commits or drops them together.
ScSystem::ScSystem(int pluginLevel, int coreLevel, int groupLevel, int formatVersion,
                   const wchar_t* nodeName, const wchar_t* storeFolder)
    : m_pluginLevel(pluginLevel),
      m_coreLevel(coreLevel),
      m_groupLevel(groupLevel),
      m_formatVersion(formatVersion),
      m_pluginLoad(0),
      m_coreLoad(0),
      m_groupLoad(0),
      m_nodeName(nodeName ? nodeName : L""),
      m_storeFolder(storeFolder ? storeFolder : L""),
      m_pluginCursor(0),
      m_coreCursor(0),
      m_groupCursor(0),
      m_typeOwner(0),
      m_typeIndex(0),
      m_itemOwner(0),
      m_itemIndex(0),
      m_loadFailure(SC_OK),
      m_lastCommit(SC_OK) {}

namespace {

// The level to use: the call's, or for -1 the constructor's.
int Level(int given, int fallback) { return given == -1 ? fallback : given; }

}  // namespace

// Reads the parts whose level is not 0, where -1 stands for the constructor's level; settingsLevel
// has no such fallback, so -1 there loads the settings. A node or folder given here replaces the
// remembered one for later calls too. A failing part does not stop the others, and the first
// failure is returned. Pending group changes are left as they are.
ScStatus ScSystem::Load(int pluginLevel, int coreLevel, int groupLevel, int settingsLevel,
                        const wchar_t* nodeName, const wchar_t* storeFolder) {
  if (nodeName && *nodeName) m_nodeName = nodeName;
  if (storeFolder && *storeFolder) m_storeFolder = storeFolder;
  const bool plugins = Level(pluginLevel, m_pluginLevel) != 0;
  const bool cores = Level(coreLevel, m_coreLevel) != 0;
  const bool groups = Level(groupLevel, m_groupLevel) != 0;

  // Everything is emptied before reading, so a failed part stays empty instead of showing old
  // data. Pointers handed out earlier by the First and Next methods become invalid here.
  m_plugins.clear();
  m_cores.clear();
  m_groups.clear();
  m_groupSets.clear();
  // The index holds positions in m_groups and has to go whenever that vector is replaced.
  m_commit.m_state->groupIndex.clear();
  m_commit.m_state->groupFile = ScGroupFileImage();
  m_commit.m_state->groupsMirrorFile = false;
  m_settings.clear();
  m_pluginLoad = m_coreLoad = m_groupLoad = 0;
  m_pluginCursor = m_coreCursor = m_groupCursor = 0;
  m_typeOwner = m_typeIndex = m_itemOwner = m_itemIndex = 0;
  m_loadFailure = SC_OK;

  const std::wstring folder = ScNodeStore::ResolveFolder(m_storeFolder);
  const std::wstring node = ScNodeStore::ResolveNode(m_nodeName);
  ScStatus first = SC_OK;
  auto note = [&first](ScStatus status) {
    if (first == SC_OK) first = status;
  };

  // Plug-ins and cores share one .res file, so it is read once even when both are wanted, and the
  // kind not asked for is discarded.
  if (plugins || cores) {
    std::wstring path;
    Json doc;
    std::vector<ScPlugin> foundPlugins, foundCores;
    ScStatus status = ScNodeStore::NodeFile(folder, node, L".res", path);
    if (status == SC_OK) status = ScNodeStore::ReadDocument(path, m_formatVersion, doc);
    if (status == SC_OK) status = ScNodeStore::DecodeRes(doc, foundPlugins, foundCores);
    if (status == SC_OK) {
      if (plugins) {
        m_plugins.swap(foundPlugins);
        m_pluginLoad = 1;
      }
      if (cores) {
        m_cores.swap(foundCores);
        m_coreLoad = 1;
      }
    }
    note(status);
    m_loadFailure = status;
  }
  // The level was decided above, so 1 is passed to force the load; the null names keep the node
  // and folder stored at the top.
  if (groups) note(LoadGroups(1, 1, nullptr, nullptr));
  if (settingsLevel) {
    std::wstring path;
    Json doc;
    ScStatus status = ScNodeStore::NodeFile(folder, node, L".set", path);
    if (status == SC_OK) status = ScNodeStore::ReadDocument(path, m_formatVersion, doc);
    if (status == SC_OK) status = ScNodeStore::DecodeSettings(doc, m_settings);
    if (status != SC_ERR_NOT_FOUND) {  // a node may have no settings file
      note(status);
      // A failure of the .res file takes precedence over one of the settings file.
      if (m_loadFailure == SC_OK) m_loadFailure = status;
    }
  }
  return first;
}

ScStatus ScSystem::LoadGroups(int groupLevel, int setLevel, const wchar_t* nodeName,
                              const wchar_t* storeFolder) {
  if (nodeName && *nodeName) m_nodeName = nodeName;
  if (storeFolder && *storeFolder) m_storeFolder = storeFolder;
  m_groups.clear();
  m_groupSets.clear();
  m_commit.m_state->groupIndex.clear();
  m_commit.m_state->groupFile = ScGroupFileImage();
  m_commit.m_state->groupsMirrorFile = false;
  m_groupLoad = 0;
  m_groupCursor = 0;
  // With level 0 the call still has an effect: the groups were just emptied.
  if (Level(groupLevel, m_groupLevel) == 0) return SC_OK;

  std::wstring path;
  std::string bytes;
  // Decoding goes into local vectors that are swapped in only at the end, so after a failure the
  // system has no groups and m_groupLoad stays 0.
  std::vector<ScGroup> groups;
  std::vector<ScGroupSchSetList> sets;
  ScStatus status = ScNodeStore::NodeFile(ScNodeStore::ResolveFolder(m_storeFolder),
                                          ScNodeStore::ResolveNode(m_nodeName), L".grp", path);
  if (status == SC_OK) status = ScNodeStore::ReadBytes(path, bytes);
  // The next commit that finds the file as read takes the text of the groups it leaves alone
  // from the picture instead of parsing the file again.
  if (status == SC_OK) {
    status = ScNodeStore::DecodeGroupFile(path, bytes, m_formatVersion, groups, sets,
                                          m_commit.m_state->groupFile);
  }
  if (status != SC_OK) return status;
  ForgetPictureText(m_commit.m_state->groupFile);
  // With setLevel 0 the sets are dropped just below, and the groups in memory then no longer match
  // the file.
  m_commit.m_state->groupsMirrorFile = setLevel != 0;
  if (!setLevel) {
    // The lists are emptied but not removed: GetGroupSet relies on m_groupSets[i] belonging to
    // m_groups[i].
    for (ScGroupSchSetList& list : sets) list.m_sets.clear();
  }
  m_groups.swap(groups);
  m_groupSets.swap(sets);
  m_groupLoad = 1;
  return SC_OK;
}

namespace {

// A group name as the index hashes and compares it: every unit, embedded nulls too.
std::wstring_view NameView(const RWWString& name) {
  return std::wstring_view(name.data(), name.length());
}

}  // namespace

void ScNodeStore::IndexGroups(ScSystem& system) {
  std::vector<std::pair<size_t, size_t>>& index = system.m_commit.m_state->groupIndex;
  const std::vector<ScGroup>& groups = system.m_groups;
  // An index that is not empty is taken as current, so code that changes m_groups must clear it
  // first.
  if (!index.empty() || groups.empty()) return;
  index.reserve(groups.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    index.emplace_back(std::hash<std::wstring_view>()(NameView(groups[i].m_name)), i);
  }
  // Pairs sort by hash, then by position. For groups A, B, A the two entries of A end up adjacent,
  // position 0 before position 2, which lets a binary search reach the first of them.
  std::sort(index.begin(), index.end());
}

void ScSystem::SetNodeName(const wchar_t* nodeName) { m_nodeName = nodeName ? nodeName : L""; }

// Answers the resolved name, which can differ from the stored text, for instance when no name was
// given.
RWWString ScSystem::GetNodeName() { return zq::ToRW(ScNodeStore::ResolveNode(m_nodeName)); }

int ScSystem::NumOfPlugins() { return static_cast<int>(m_plugins.size()); }
int ScSystem::NumOfCores() { return static_cast<int>(m_cores.size()); }
int ScSystem::NumOfGroups() { return static_cast<int>(m_groups.size()); }

namespace {

// The item at `cursor` of `items`, advancing the cursor; null past the end.
template <typename Item>
Item* Step(std::vector<Item>& items, size_t& cursor) {
  // The cursor stays at the end, so further calls keep answering null until the matching First
  // method resets it.
  if (cursor >= items.size()) return nullptr;
  return &items[cursor++];
}

}  // namespace

// The pointer leads into the vector itself, so changes through it change this system. There is one
// cursor per kind: starting a second walk over plug-ins restarts the first.
ScPlugin* ScSystem::GetFirstPlugin() {
  m_pluginCursor = 0;
  return GetNextPlugin();
}
ScPlugin* ScSystem::GetNextPlugin() { return Step(m_plugins, m_pluginCursor); }
ScPlugin* ScSystem::GetFirstCore() {
  m_coreCursor = 0;
  return GetNextCore();
}
ScPlugin* ScSystem::GetNextCore() { return Step(m_cores, m_coreCursor); }
ScGroup* ScSystem::GetFirstGroup() {
  m_groupCursor = 0;
  return GetNextGroup();
}
ScGroup* ScSystem::GetNextGroup() { return Step(m_groups, m_groupCursor); }

namespace {

// The plug-in or core number `owner` when counting plug-ins first, then cores; null past both.
ScPlugin* Owner(std::vector<ScPlugin>& plugins, std::vector<ScPlugin>& cores, size_t owner) {
  if (owner < plugins.size()) return &plugins[owner];
  // With 2 plug-ins and 3 cores, owner 1 is the second plug-in, owner 3 becomes 1 and is the
  // second core, and owner 5 becomes 3, which is past both.
  owner -= plugins.size();
  return owner < cores.size() ? &cores[owner] : nullptr;
}

}  // namespace

ScResourceTypes* ScSystem::GetFirstResType() {
  m_typeOwner = m_typeIndex = 0;
  return GetNextResType();
}

// Continues from the stored owner and index, passing over owners without types. With two plug-ins
// holding 2 and 0 types and one core holding 1, successive calls give both types of the first
// plug-in, then the core's, then null. The index restarts at 0 with each new owner; otherwise the
// first types of the next one would be skipped.
ScResourceTypes* ScSystem::GetNextResType() {
  for (ScPlugin* owner = Owner(m_plugins, m_cores, m_typeOwner); owner;
       owner = Owner(m_plugins, m_cores, ++m_typeOwner), m_typeIndex = 0) {
    if (m_typeIndex < owner->m_types.size()) return &owner->m_types[m_typeIndex++];
  }
  return nullptr;
}

ScResources* ScSystem::GetFirstResItem() {
  m_itemOwner = m_itemIndex = 0;
  return GetNextResItem();
}

// Works like GetNextResType but with its own pair of cursors, so the two walks can be interleaved.
ScResources* ScSystem::GetNextResItem() {
  for (ScPlugin* owner = Owner(m_plugins, m_cores, m_itemOwner); owner;
       owner = Owner(m_plugins, m_cores, ++m_itemOwner), m_itemIndex = 0) {
    if (m_itemIndex < owner->m_resources.size()) return &owner->m_resources[m_itemIndex++];
  }
  return nullptr;
}

ScStatus ScSystem::GetNodeAllResources(RWOrdered& list) {
  for (std::vector<ScPlugin>* owners : {&m_plugins, &m_cores}) {
    for (ScPlugin& owner : *owners) {
      for (const ScResources& resource : owner.m_resources) {
        // The list receives new objects that the caller has to destroy, unlike GetNextResItem,
        // which points at the system's own. The walk cursors are not moved.
        zq::Append(list, new ScResources(resource));
      }
    }
  }
  return SC_OK;
}

ScStatus ScSystem::GetGroupSet(const wchar_t* groupName, ScGroupSchSetList& sets) {
  if (!groupName) return SC_ERR_ARG;
  // Built on the first lookup after a load and reused by later ones.
  ScNodeStore::IndexGroups(*this);
  const std::vector<std::pair<size_t, size_t>>& index = m_commit.m_state->groupIndex;
  // The view ends at the first null character, so a group name with an embedded null cannot be
  // found this way.
  const std::wstring_view wanted(groupName);
  const size_t hash = std::hash<std::wstring_view>()(wanted);
  // Equal hashes lie together, the first position first: the first group of the name answers.
  const std::pair<size_t, size_t> first(hash, 0);
  for (auto at = std::lower_bound(index.begin(), index.end(), first);
       at != index.end() && at->first == hash; ++at) {
    const size_t i = at->second;
    // Different names can share a hash, so the name itself decides.
    if (NameView(m_groups[i].m_name) != wanted) continue;
    sets.m_group = m_groups[i].m_name;
    // Sets are added to those `sets` already holds, while its group name is replaced; pass an
    // empty list to get just this group's.
    for (const ScScheduleSet& set : m_groupSets[i].m_sets) sets.m_sets.push_back(set);
    return SC_OK;
  }
  return SC_ERR_NOT_FOUND;
}

ScStatus ScSystem::GetNodeSetting(const wchar_t* name, RWWString& value) {
  if (!name) return SC_ERR_ARG;
  for (const auto& setting : m_settings) {
    // The first setting of that name answers; on failure `value` is left untouched.
    if (setting.first == name) {
      value = zq::ToRW(setting.second);
      return SC_OK;
    }
  }
  return SC_ERR_NOT_FOUND;
}

int ScSystem::NumOfSettings() { return static_cast<int>(m_settings.size()); }

ScStatus ScSystem::GetNodeSettingAt(int index, RWWString& name, RWWString& value) {
  // Valid positions run from 0 to NumOfSettings() - 1; outside them both outputs keep their
  // values.
  if (index < 0 || static_cast<size_t>(index) >= m_settings.size()) return SC_ERR_NOT_FOUND;
  name = zq::ToRW(m_settings[index].first);
  value = zq::ToRW(m_settings[index].second);
  return SC_OK;
}

ScStatus ScSystem::DeleteGroup(const wchar_t* groupName) {
  if (!groupName) return SC_ERR_ARG;
  Json change{{"op", "delete"}, {"name", zq::ToUtf8(groupName)}};
  // Only recorded: the group stays visible in m_groups, and its existence is not checked here. The
  // two empty members are the set texts and their sources, which only ReplaceGroupSet fills.
  m_commit.m_state->pendingChanges.push_back(
      std::make_shared<const ScPendingChange>(ScPendingChange{std::move(change), {}, {}}));
  return SC_OK;
}

ScStatus ScSystem::AddGroupAndSet(ScGroup* group, ScGroupSchSetList* sets) {
  if (!group) return SC_ERR_ARG;
  // From here the group belongs to this call and is deleted on every return, failures included, so
  // the caller must not use or delete it afterwards. `sets` stays with the caller.
  std::unique_ptr<ScGroup> owned(group);
  if (owned->m_name.length() == 0) return SC_ERR_ARG;
  // The group is encoded at once, which is why the object need not outlive the call.
  Json encoded = ScNodeStore::EncodeGroup(*owned);
  if (sets && !ScNodeStore::EncodeSets(*sets, encoded["sets"])) return SC_ERR_ARG;
  Json change{{"op", "add"}};
  change["group"] = std::move(encoded);
  m_commit.m_state->pendingChanges.push_back(
      std::make_shared<const ScPendingChange>(ScPendingChange{std::move(change), {}, {}}));
  return SC_OK;
}

ScStatus ScSystem::ReplaceGroupSet(const wchar_t* groupName, ScGroupSchSetList& sets) {
  if (!groupName) return SC_ERR_ARG;
  // Checked before an earlier change is taken off the list, so refused input does not cost the
  // caller the change recorded before it.
  if (!ScNodeStore::SetsUsable(sets)) return SC_ERR_ARG;
  const std::vector<ScScheduleSet>& given = ScNodeStore::SetsOf(sets);
  std::vector<std::shared_ptr<const ScPendingChange>>& pending = m_commit.m_state->pendingChanges;
  auto change = std::make_shared<ScPendingChange>();
  change->change = Json{{"op", "sets"}, {"name", zq::ToUtf8(groupName)}};
  // The sets still the same as those of an earlier change of the group's sets take over its
  // texts instead of being laid out again: of a change recorded right before (the later sets win
  // either way, so it is void and goes), or else of the group's change the last commit made.
  // Only a change that no copy of this system shares is taken apart; it was recorded by this
  // system as a non-const object, so it may be changed.
  ScCommitState& state = *m_commit.m_state;
  const std::string& name = change->change["name"].get_ref<const std::string&>();
  std::shared_ptr<const ScPendingChange> earlier;
  // Only the last pending change qualifies. After changes to the sets of A and then B, a new one
  // for A leaves both in place and goes after them, keeping the recorded order.
  if (!pending.empty() && pending.back().use_count() == 1 &&
      pending.back()->change["op"] == "sets" && pending.back()->change["name"] == name) {
    earlier = std::move(pending.back());
    pending.pop_back();
  } else {
    auto committed = state.committedSets.find(name);
    if (committed != state.committedSets.end() && committed->second.use_count() == 1) {
      earlier = std::move(committed->second);
      state.committedSets.erase(committed);
    }
  }
  // Null when there is nothing to reuse. `earlier` keeps the object alive until the call returns.
  auto* taken = const_cast<ScPendingChange*>(earlier.get());
  for (size_t i = 0; i < given.size(); ++i) {
    std::string text;
    // Sets are compared position by position. If the earlier change held X, Y and the new one is
    // X, Z, Y, only X takes over its text: Z differs from Y, and the last Y has no counterpart at
    // its position.
    if (taken && i < taken->encodedFrom.size() &&
        ScNodeStore::SameSet(taken->encodedFrom[i], given[i])) {
      text = std::move(taken->setTexts[i]);
    } else {
      text = state.TakeSetText();
      ScNodeStore::LayOutSet(given[i], text);
    }
    change->setTexts.push_back(std::move(text));
    // Both lists grow together, so entry i of one describes entry i of the other; the reuse above
    // depends on that.
    change->encodedFrom.push_back(given[i]);
  }
  // Has to follow the loop, which still moves texts out of `taken`.
  if (taken) state.KeepSetTexts(taken->setTexts);
  pending.push_back(std::move(change));
  return SC_OK;
}

namespace {

// What the last UpdateGroups answered on this thread, as GetLastError keeps its code.
thread_local ScStatus g_lastCommit = SC_OK;

}  // namespace

ScStatus ScSystem::UpdateGroups(int commit) {
  std::vector<std::shared_ptr<const ScPendingChange>> changes;
  // The pending list is emptied before the outcome is known, so changes are gone after a failed
  // commit as well and must be recorded again. Calling with `commit` 0 is the way to drop them on
  // purpose.
  changes.swap(m_commit.m_state->pendingChanges);
  // With `commit` 0 or nothing recorded, CommitSystem is not called and the status is SC_OK.
  m_lastCommit = commit && !changes.empty() ? ScNodeStore::CommitSystem(*this, changes) : SC_OK;
  g_lastCommit = m_lastCommit;
  m_commit.m_state->KeepCommitted(changes);
  return m_lastCommit;
}

// Status of this object's last UpdateGroups, whichever thread made the call.
ScStatus ScSystem::GetLastCommitStatus() { return m_lastCommit; }

// Covers the calling thread's last UpdateGroups on any ScSystem, even one since destroyed; SC_OK
// if the thread has made none.
ScStatus ScLastCommitStatus() { return g_lastCommit; }
