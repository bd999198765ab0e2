// The node store behind the Sc classes: where a node's files are, how they are decoded into the
// classes and checked, and how group changes are encoded and committed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "iface/sysconfig.h"
#include "siblings/sysconfig/group_file.h"
#include "siblings/sysconfig/json_fields.h"

// What a plug-in's dictionaries and pointers show; shared, never changed, by a plug-in and its
// copies.
struct ScPluginDescription {
  std::vector<std::unique_ptr<ScAttributes>> attributes;  // in the store's order
  std::vector<std::unique_ptr<CollectableInt64>> attributeKeys;
  std::vector<std::unique_ptr<ScEvents>> events;
  std::vector<std::unique_ptr<CollectableInt64>> eventKeys;
  std::vector<std::unique_ptr<CollectableWString>> classKeys;
  std::vector<std::unique_ptr<CollectableWString>> classValues;
  std::vector<std::unique_ptr<ScSWPackage>> packages;
  std::unique_ptr<ScSubsystems> subsystem;
  std::unique_ptr<ScSSTypes> subsystemType;
};

// What a resource type's lists point to; shared, never changed, by a type and its copies.
struct ScTypeDescription {
  std::vector<std::unique_ptr<ScAttributes>> attributes;
  std::vector<std::unique_ptr<ScEvents>> events;
  std::vector<std::unique_ptr<CollectableInt64>> attributeIds;
  std::vector<std::unique_ptr<CollectableInt64>> eventIds;
  std::vector<std::unique_ptr<CollectableWString>> propertyKeys;
  std::vector<std::unique_ptr<ScProperties>> properties;
};

// One recorded group change (see ScSystem::DeleteGroup, AddGroupAndSet, ReplaceGroupSet): its
// JSON as the commit applies it. Its texts are UTF-8 already, as the store writes them.
struct ScPendingChange {
  zq::Json change;
  // For a change of a group's sets ("op" "sets"): the text of each set in the store's layout
  // (ScNodeStore::LayOutSet), and the sets they were laid out from, in order, so that a change
  // that supersedes it can take over the texts of those that stay the same, and a commit takes
  // its groups' sets from them instead of reading them back from the texts.
  std::vector<std::string> setTexts;
  std::vector<ScScheduleSet> encodedFrom;
};

// Static helpers with access to the classes' members.
class ScNodeStore {
 public:
  // The store folder: `folder` when not empty, else the installation's network path.
  static std::wstring ResolveFolder(const std::wstring& folder);
  // The node: `node` when not empty, else the installation's default node.
  static std::wstring ResolveNode(const std::wstring& node);
  // "<folder>\<node><extension>" in `path`. SC_ERR_ARG for a node name that is empty or could
  // leave the folder (a separator, a drive colon, "." or ".."), SC_ERR_NOT_FOUND for no folder.
  static ScStatus NodeFile(const std::wstring& folder, const std::wstring& node,
                           const wchar_t* extension, std::wstring& path);

  // Reads and parses a node file and checks its "format". SC_ERR_NOT_FOUND for a missing file,
  // SC_ERR_MEMORY, SC_ERR_IO, SC_ERR_PARSE, SC_ERR_FORMAT or SC_ERR_VERSION (newer than
  // maxVersion).
  static ScStatus ReadDocument(const std::wstring& path, int maxVersion, zq::Json& doc);
  // The two halves of ReadDocument: the whole file (SC_ERR_NOT_FOUND, SC_ERR_IO, SC_ERR_MEMORY
  // for a file too big to load, see RoomToLoad), and its text parsed and its "format" checked
  // (SC_ERR_PARSE, SC_ERR_FORMAT also for arrays and objects nested deeper than
  // kMaxDocumentNesting, SC_ERR_VERSION).
  static ScStatus ReadBytes(const std::wstring& path, std::string& bytes);
  static ScStatus ParseDocument(const std::string& bytes, int maxVersion, zq::Json& doc);

  // Decoders: fill the outputs only when the whole document is valid (else SC_ERR_FORMAT).
  static ScStatus DecodeRes(const zq::Json& doc, std::vector<ScPlugin>& plugins,
                            std::vector<ScPlugin>& cores);
  static ScStatus DecodeGroups(const zq::Json& doc, std::vector<ScGroup>& groups,
                               std::vector<ScGroupSchSetList>& sets);
  // Parses and decodes the ".grp" text `bytes` of the file `path` (as ParseDocument and
  // DecodeGroups would, with the same statuses) and pictures it in `image` when it is in the
  // store's own layout, when `bytes` are taken over. A laid-out file is parsed group by group,
  // so that its whole parsed form is never held beside the decoded groups.
  static ScStatus DecodeGroupFile(const std::wstring& path, std::string& bytes, int maxVersion,
                                  std::vector<ScGroup>& groups,
                                  std::vector<ScGroupSchSetList>& sets, ScGroupFileImage& image);
  static ScStatus DecodeSettings(const zq::Json& doc,
                                 std::vector<std::pair<std::wstring, std::wstring>>& settings);

  // Encoders of what a commit writes. EncodeSets answers false for a set that the store could
  // not read back (a view type outside 0..6, a yearly view without its 372 day maps).
  static zq::Json EncodeGroup(const ScGroup& group);
  static bool EncodeSets(const ScGroupSchSetList& sets, zq::Json& out);
  // Whether every set of `sets` can be encoded (see EncodeSets); one set encoded; and whether
  // two sets encode alike (same name, resource names, schedule names, view types and slots).
  static bool SetsUsable(const ScGroupSchSetList& sets);
  // EncodeSet leaves the day maps out (every view's "dayMaps" empty) unless `withMaps`.
  static zq::Json EncodeSet(const ScScheduleSet& set, bool withMaps = true);
  // Makes `text` the text of one set in the store's layout at kSetLevel: exactly
  // DumpAtLevel(EncodeSet(set), kSetLevel), without building the day maps' JSON. The text's
  // memory is used again where it is large enough.
  static void LayOutSet(const ScScheduleSet& set, std::string& text);
  // The sets that `change` laid out (its encodedFrom), as DecodeGroup reads their texts back,
  // into `sets`; false, `sets` untouched, when a name among them would not read back as it is
  // (an unpaired surrogate, which the store writes as U+FFFD).
  static bool SetsAsReadBack(const ScPendingChange& change, ScGroupSchSetList& sets);
  static bool SameSet(const ScScheduleSet& left, const ScScheduleSet& right);
  // The sets of `list`.
  static const std::vector<ScScheduleSet>& SetsOf(const ScGroupSchSetList& list) {
    return list.m_sets;
  }

  // Applies the recorded changes to the node file at `path` under the node's lock and replaces
  // it atomically. `known` pictures the file as the system last read or wrote it (or nothing):
  // when the file is still exactly that (its text, or when `known` keeps only its size and
  // digest, those), it is not parsed again, and the groups the changes leave alone keep their
  // text; otherwise it is parsed and checked whole. The commit takes known.room for its
  // buffers. On success `edit` holds the new file's groups (still referring to `known`) and
  // `written` pictures it.
  static ScStatus CommitGroups(const std::wstring& path, int maxVersion,
                               const std::vector<std::shared_ptr<const ScPendingChange>>& changes,
                               ScGroupFileImage& known,
                               std::unique_ptr<ScGroupEdit>& edit, ScGroupFileImage& written);

  // UpdateGroups(1) of `system` with `changes` recorded: the commit and, on success, the new
  // groups.
  static ScStatus CommitSystem(ScSystem& system,
                               const std::vector<std::shared_ptr<const ScPendingChange>>& changes);
  // Files every group of `system` by name for GetGroupSet, when that is not done yet.
  static void IndexGroups(ScSystem& system);
  // After a commit of `changes` that left the groups of `edit`: the groups and sets of `system`
  // become their decoding; sets that a change laid out come from the sets it was made from, as
  // reading them back would give them. Groups taken unchanged from the file that the groups mirrored (`mirrored`) are
  // moved over, the others decoded. When one does not decode, nothing changes and false is
  // answered.
  static bool TakeCommittedGroups(
      ScSystem& system, const ScGroupEdit& edit, bool mirrored,
      const std::vector<std::shared_ptr<const ScPendingChange>>& changes);

  // One plug-in or core entry of a ".res" document.
  static bool DecodePlugin(const zq::Json& entry, Boolean isCore, ScPlugin& plugin);
  static bool DecodeResourceType(const zq::Json& entry, ScResourceTypes& type);
  static bool DecodeResource(const zq::Json& entry, ScResources& resource);
  // Decodes the optional array `key` of attribute or event descriptions into new `Item`s
  // (ScAttributes or ScEvents, `idMember` holding the identifier) appended to `items`, with a
  // copy of each identifier appended to `ids`. Defined, and usable, in node_store.cpp only.
  template <typename Item>
  static bool DecodeDescriptions(const zq::Json& entry, const char* key,
                                 CollectableInt64 Item::*idMember,
                                 std::vector<std::unique_ptr<Item>>& items,
                                 std::vector<std::unique_ptr<CollectableInt64>>& ids);
  static bool DecodeProperty(const zq::Json& entry, ScProperties& property);
  static bool DecodeGroup(const zq::Json& entry, ScGroup& group, ScGroupSchSetList& sets);
  static bool DecodeSet(const zq::Json& entry, ScScheduleSet& set);
  static bool DecodeDayMap(const zq::Json& entry, ScDayMap& map);
  static zq::Json EncodeProperty(const ScProperties& property);
  static zq::Json EncodeDayMap(const ScDayMap& map);
  // The SC_DAYMAP_SLOTS / 4 hex digits of `map`, its text in the store, written to `digits`.
  static void DayMapDigits(const ScDayMap& map, char* digits);
};
