// What a system keeps from one group commit to the next, behind ScCommitCache, the one member
// of a system whose inside its callers never see.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "iface/sysconfig.h"
#include "siblings/sysconfig/group_file.h"
#include "siblings/sysconfig/node_store.h"

struct ScCommitState {
  // (hash of the name, position) of every group of the system, sorted; empty while not made.
  // One block, so that a commit drops it at no cost.
  std::vector<std::pair<size_t, size_t>> groupIndex;
  ScGroupFileImage groupFile;     // the ".grp" as last read or written, when laid out
  bool groupsMirrorFile = false;  // the system's groups and sets are the decoding of groupFile
  // Recorded group changes, never changed once recorded (copies of the system share them).
  std::vector<std::shared_ptr<const ScPendingChange>> pendingChanges;
  // The changes of groups' sets of the last commit, by group name (UTF-8), while no copy of the
  // system shares them: a save of the same group takes over the texts of the sets still the same.
  std::unordered_map<std::string, std::shared_ptr<const ScPendingChange>> committedSets;
  // Emptied texts of sets laid out for earlier commits, whose memory the next sets are laid out
  // in: the heap gives the pages of a large block freed back to the system, and touching them
  // anew costs more than laying out the set.
  std::vector<std::string> spareSetTexts;
  // After a commit of `changes`: keeps their sets' changes that nobody else holds, within a bound
  // of memory, and the memory of the other texts for the next sets.
  void KeepCommitted(const std::vector<std::shared_ptr<const ScPendingChange>>& changes);
  // Keeps the memory of `texts` for the next sets, as far as a bound allows, and empties `texts`.
  void KeepSetTexts(std::vector<std::string>& texts);
  // The memory of the texts kept, spare and committed, which the bound holds together.
  size_t KeptTextBytes() const;
  // An emptied text, with memory of an earlier set when one is kept.
  std::string TakeSetText();
};
