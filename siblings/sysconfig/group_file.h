// The ".grp" text in the store's own layout, which is nlohmann::json's dump with an indent of two
// spaces followed by one newline: recognising a file in that layout, and writing the groups of a
// commit into it so that every group the commit leaves alone keeps its text as it was.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "iface/sysconfig.h"
#include "siblings/sysconfig/json_fields.h"

// A node's ".grp" as a system last read or wrote it, when the text is in the store's own layout:
// the whole text and where each group's text lies in it, so that a commit that finds the file
// unchanged rewrites the groups it changes and copies the others' text.
struct ScGroupFileImage {
  std::wstring path;  // the file; empty when nothing is known of it
  // All of it. A load keeps of it only its size and digest, so that a loaded store does not
  // also hold its text; the next commit reads it again (and keeps the text it writes, for the
  // commits after it).
  std::string text;
  unsigned long long size = 0;
  unsigned long long digest[2] = {0, 0};
  size_t groupsBegin = 0;  // just after the "[" of the groups' array
  size_t groupsEnd = 0;    // at its "]"
  std::vector<std::string> names;                 // each group's name (UTF-8), in file order
  std::vector<std::pair<size_t, size_t>> groups;  // each group's text: offset and length
  std::string room;  // empty, its memory kept for the next commit's reading and writing
};

// Makes `image` the picture of `text`, the file `path` that parsed into `doc`, when `text` is
// exactly what the store writes for `doc`; otherwise empties `image` and returns false. Only
// layouts that are certainly the store's own are recognised: a file written by other means is
// simply not pictured (its next commit reads it whole).
bool PictureGroupFile(const std::wstring& path, std::string text, const zq::Json& doc,
                      ScGroupFileImage& image);

// Makes `image` the picture of `text`, the file `path`, when `text` is in the store's own layout,
// without parsing it: the groups' places and the document around them are found, the names are
// left to the caller (image.names stays empty). False, `image` empty and `text` untouched,
// otherwise. A text so pictured is valid JSON exactly when the document around the groups (see
// TextAroundGroups) and each group's text parse.
bool PictureGroupLayout(const std::wstring& path, std::string& text, ScGroupFileImage& image);
// The pictured document with an empty groups' array in place of its groups.
std::string TextAroundGroups(const ScGroupFileImage& image);

// The level of a set's object in the store's layout: in the sets' array of a group.
constexpr int kSetLevel = 4;
// Text of `value` in the store's layout when it starts `level` levels deep, as the dump of a
// whole document writes it there.
std::string DumpAtLevel(const zq::Json& value, int level);

// The digest by which a picture knows its file's text between commits: two 32-bit hashes of
// independent mixing over the text's 4-byte words, and its size. Other writers are this
// library's own commits, not adversaries: a file they changed keeps the same digest only by a
// chance of about one in 2^64.
void DigestText(const std::string& text, unsigned long long (&digest)[2]);
// Keeps of the picture's text only its size and digest, and lets its memory go.
void ForgetPictureText(ScGroupFileImage& image);
// True, with the text in the picture again, when `bytes` are the text `image` knows (the same
// size and digest); the bytes are then taken over. False, `bytes` untouched, otherwise.
bool RecallPictureText(ScGroupFileImage& image, std::string& bytes);

// The groups of a ".grp" while a commit applies its changes: for each group, in file order, its
// name and either its text in an unchanged laid-out file or its JSON value.
class ScGroupEdit {
 public:
  // Where a group of the edit comes from.
  static constexpr size_t kNewGroup = static_cast<size_t>(-1);
  struct Group {
    std::string name;  // UTF-8
    size_t origin;     // its position before the edit, or kNewGroup for an added one
    // Null while the group is the text of the unchanged file. While setTexts is set, its
    // "sets" is an empty array that stands in for them.
    zq::Json value;
    bool setsChanged;  // a group from before whose sets the edit replaced
    // The texts of the sets that ReplaceSets gave the group, or null; and the source given
    // with them.
    const std::vector<std::string>* setTexts = nullptr;
    size_t setsSource = 0;
  };

  // The groups of the unchanged file that `image` pictures, as text.
  explicit ScGroupEdit(const ScGroupFileImage& image);
  // The groups of the validated document `doc` (its "groups" array of named objects), as values;
  // `doc` keeps everything else.
  explicit ScGroupEdit(zq::Json& doc);

  // Applies one recorded change of a group (see ScSystem::DeleteGroup, AddGroupAndSet): delete
  // removes every group of the name, add appends a group whose name must be free, also ignoring
  // case, unless the edit deleted a group of exactly that name (SC_ERR_EXISTS otherwise, and
  // nothing changes).
  ScStatus Apply(const zq::Json& change);
  // Replaces the sets of the first group named `name`, if any (see ScSystem::ReplaceGroupSet),
  // by the sets whose texts in the store's layout at kSetLevel are `setTexts`, which must
  // outlive the edit; `source` is kept with the group for whoever reads the groups after.
  void ReplaceSets(const std::string& name, const std::vector<std::string>& setTexts,
                   size_t source);

  // The groups after the changes applied so far.
  const std::vector<Group>& Groups() const { return m_groups; }
  // True when the groups come from a picture of the unchanged file.
  bool FromPicture() const { return m_image != nullptr; }
  // The value of group `index`, parsed from its text when the edit holds none.
  zq::Json Value(size_t index) const;

  // The whole new file in the store's layout, put together in `room`, and its picture in
  // `image` (for `path`).
  void Write(const std::wstring& path, std::string room, ScGroupFileImage& image) const;

 private:
  std::vector<Group> m_groups;
  std::set<std::string> m_freed;  // names whose groups a delete of this edit removed
  const ScGroupFileImage* m_image;  // the file the text groups come from, or null
  std::string m_head;  // the file's text up to the groups: just after the "[" of their array
  std::string m_tail;  // from its "]" to the end, the final newline included
};
