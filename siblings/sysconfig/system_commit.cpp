// A system's group commits: the state it keeps from one to the next (one private object per
// system, copied whole), and taking the committed groups over.
#include "siblings/sysconfig/system_commit.h"

#include <algorithm>

using zq::Json;

ScCommitCache::ScCommitCache() : m_state(new ScCommitState()) {}

ScCommitCache::ScCommitCache(const ScCommitCache& other)
    : m_state(new ScCommitState(*other.m_state)) {}

ScCommitCache& ScCommitCache::operator=(const ScCommitCache& other) {
  *m_state = *other.m_state;
  return *this;
}

ScCommitCache::~ScCommitCache() { delete m_state; }

namespace {

// The memory of set texts a system keeps, spare and committed: the sets of a few large saves. A
// save of a huge group keeps nothing beyond it.
constexpr size_t kKeptTextBytes = 8u << 20;

size_t TextBytes(const std::vector<std::string>& texts) {
  size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.capacity();
  return bytes;
}

}  // namespace

size_t ScCommitState::KeptTextBytes() const {
  size_t bytes = TextBytes(spareSetTexts);
  for (const auto& committed : committedSets) bytes += TextBytes(committed.second->setTexts);
  return bytes;
}

void ScCommitState::KeepSetTexts(std::vector<std::string>& texts) {
  size_t kept = KeptTextBytes();
  for (size_t i = 0; i < texts.size() && kept + texts[i].capacity() <= kKeptTextBytes; ++i) {
    // A text taken over by a later change has left nothing here.
    if (texts[i].empty()) continue;
    kept += texts[i].capacity();
    texts[i].clear();
    spareSetTexts.push_back(std::move(texts[i]));
  }
  texts.clear();
}

void ScCommitState::KeepCommitted(
    const std::vector<std::shared_ptr<const ScPendingChange>>& changes) {
  // Texts of the commit before that no save took over serve as memory now.
  std::unordered_map<std::string, std::shared_ptr<const ScPendingChange>> before;
  before.swap(committedSets);
  for (auto& committed : before) {
    if (committed.second.use_count() == 1) {
      KeepSetTexts(const_cast<ScPendingChange&>(*committed.second).setTexts);
    }
  }
  size_t kept = KeptTextBytes();
  for (const std::shared_ptr<const ScPendingChange>& change : changes) {
    // A change no copy of the system shares is dropped next unless it is kept here.
    if (change.use_count() != 1) continue;
    auto& owned = const_cast<ScPendingChange&>(*change);
    const size_t bytes = TextBytes(owned.setTexts);
    if (owned.change["op"] == "sets" && kept + bytes <= kKeptTextBytes) {
      kept += bytes;
      committedSets[owned.change["name"].get<std::string>()] = change;
    } else {
      KeepSetTexts(owned.setTexts);
    }
  }
}

std::string ScCommitState::TakeSetText() {
  if (spareSetTexts.empty()) return std::string();
  std::string text = std::move(spareSetTexts.back());
  spareSetTexts.pop_back();
  return text;
}

ScStatus ScNodeStore::CommitSystem(
    ScSystem& system, const std::vector<std::shared_ptr<const ScPendingChange>>& changes) {
  // Changes made from a partial load may lack what the node defines (a group property's value
  // comes from the resource types of ".res").
  if (system.m_loadFailure != SC_OK) return system.m_loadFailure;
  std::wstring path;
  ScStatus status = NodeFile(ResolveFolder(system.m_storeFolder), ResolveNode(system.m_nodeName),
                             L".grp", path);
  if (status != SC_OK) return status;
  ScCommitState& state = *system.m_commit.m_state;
  std::unique_ptr<ScGroupEdit> edit;
  ScGroupFileImage written;
  status = CommitGroups(path, system.m_formatVersion, changes, state.groupFile, edit, written);
  if (status != SC_OK) return status;
  if (system.m_groupLoad) {
    // Groups that mirrored the file the commit found unchanged keep what it left alone.
    state.groupsMirrorFile =
        TakeCommittedGroups(system, *edit, state.groupsMirrorFile && edit->FromPicture(), changes);
  }
  // The text just replaced lends its memory to the next commit.
  std::string room = std::move(state.groupFile.text);
  state.groupFile = std::move(written);
  room.clear();
  state.groupFile.room = std::move(room);
  return SC_OK;
}

bool ScNodeStore::TakeCommittedGroups(
    ScSystem& system, const ScGroupEdit& edit, bool mirrored,
    const std::vector<std::shared_ptr<const ScPendingChange>>& changes) {
  const std::vector<ScGroupEdit::Group>& committed = edit.Groups();
  // An edit keeps the groups it started from in their order, each where it was or removed,
  // and appends the groups it adds; so mirrored groups change in place.
  auto fresh = [mirrored](const ScGroupEdit::Group& group) {
    return !mirrored || group.origin == ScGroupEdit::kNewGroup || group.setsChanged;
  };
  // Everything that must be decoded is, before the groups change at all.
  const size_t count =
      static_cast<size_t>(std::count_if(committed.begin(), committed.end(), fresh));
  std::vector<ScGroup> decoded;
  std::vector<ScGroupSchSetList> decodedSets;
  decoded.reserve(count);
  decodedSets.reserve(count);
  for (size_t i = 0; i < committed.size(); ++i) {
    if (!fresh(committed[i])) continue;
    decoded.emplace_back(nullptr, nullptr, 0);
    decodedSets.emplace_back();
    const ScGroupEdit::Group& group = committed[i];
    // Laid-out sets are taken from what they were laid out from, the rest of the group decoded
    // from its value, where an empty array stands in for them.
    if (group.setTexts && DecodeGroup(group.value, decoded.back(), decodedSets.back()) &&
        SetsAsReadBack(*changes[group.setsSource], decodedSets.back())) {
      continue;
    }
    decoded.back() = ScGroup(nullptr, nullptr, 0);
    decodedSets.back() = ScGroupSchSetList();
    const Json value = group.value.is_null() || group.setTexts ? edit.Value(i) : Json();
    if (!DecodeGroup(value.is_null() ? group.value : value, decoded.back(), decodedSets.back())) {
      return false;
    }
  }
  std::vector<ScGroup>& groups = system.m_groups;
  std::vector<ScGroupSchSetList>& sets = system.m_groupSets;
  if (!mirrored) {
    groups.swap(decoded);
    sets.swap(decodedSets);
  } else {
    // The groups that stay close up in order; those whose sets changed take their new value.
    std::vector<size_t> staying;
    for (const ScGroupEdit::Group& group : committed) {
      if (group.origin != ScGroupEdit::kNewGroup) staying.push_back(group.origin);
    }
    size_t next = 0;
    for (size_t k = 0; k < staying.size(); ++k) {
      if (staying[k] != k) {
        groups[k] = std::move(groups[staying[k]]);
        sets[k] = std::move(sets[staying[k]]);
      }
      if (committed[k].setsChanged) {
        groups[k] = std::move(decoded[next]);
        sets[k] = std::move(decodedSets[next]);
        ++next;
      }
    }
    groups.erase(groups.begin() + staying.size(), groups.end());
    sets.erase(sets.begin() + staying.size(), sets.end());
    for (; next < decoded.size(); ++next) {
      groups.push_back(std::move(decoded[next]));
      sets.push_back(std::move(decodedSets[next]));
    }
  }
  system.m_commit.m_state->groupIndex.clear();
  system.m_groupCursor = 0;
  return true;
}
