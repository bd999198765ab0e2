// Recognising the store's own layout of a ".grp", and writing the groups of a commit into it.
#include "siblings/sysconfig/group_file.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>

using zq::Json;

namespace {

// Spaces per level of the store's layout.
constexpr int kIndent = 2;
// The level of a group's object: inside the groups' array, inside the document.
constexpr int kGroupLevel = 2;
static_assert(kSetLevel == kGroupLevel + 2, "a set lies in the sets' array of its group");

// The line of a group's own "sets" member while its sets are texts beside it: one line at the
// indentation of the group's members, which no value deeper in the group can have.
const char kSetsPlaceholder[] = "\n      \"sets\": []";
static_assert(sizeof kSetsPlaceholder == 1 + kIndent * (kGroupLevel + 1) + sizeof "\"sets\": []",
              "the indentation of a group's members");

// Reads text that must be in the store's layout, and answers false at the first byte that is
// not, or that a dump might write otherwise: a key with an escape, a number that is not a short
// integer, an escape the dump does not use. Strings are known to be valid UTF-8 because the text
// parsed. Remembers where the elements of the document's "groups" array lie.
class LayoutReader {
 public:
  LayoutReader(const char* text, size_t length) : m_begin(text), m_at(text), m_end(text + length) {}

  // The whole text: one object, then exactly one newline.
  bool Document() {
    return Object(0, true) && m_at + 1 == m_end && *m_at == '\n';
  }

  bool SawGroups() const { return m_sawGroups; }
  size_t GroupsBegin() const { return m_groupsBegin; }
  size_t GroupsEnd() const { return m_groupsEnd; }
  const std::vector<std::pair<size_t, size_t>>& Groups() const { return m_groups; }

 private:
  bool Take(char c) {
    if (m_at == m_end || *m_at != c) return false;
    ++m_at;
    return true;
  }
  // A newline and the indentation of `level`.
  bool Break(int level) {
    if (!Take('\n')) return false;
    for (int i = 0; i < kIndent * level; ++i) {
      if (!Take(' ')) return false;
    }
    return true;
  }

  bool Value(int level) {
    if (m_at == m_end) return false;
    switch (*m_at) {
      case '{':
        return Object(level, false);
      case '[':
        return Array(level, false);
      case '"':
        return String(false);
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        return Number();
    }
  }

  bool Word(const char* word) {
    const size_t length = strlen(word);
    if (static_cast<size_t>(m_end - m_at) < length || memcmp(m_at, word, length) != 0) return false;
    m_at += length;
    return true;
  }

  // A short integer as the dump writes one: no sign but a minus, no leading zero, no "-0".
  bool Number() {
    const char* start = m_at;
    Take('-');
    const char* digits = m_at;
    while (m_at != m_end && *m_at >= '0' && *m_at <= '9') ++m_at;
    const size_t count = static_cast<size_t>(m_at - digits);
    if (count == 0 || count > 18 || (digits[0] == '0' && (count > 1 || digits != start))) {
      return false;
    }
    return m_at == m_end || (*m_at != '.' && *m_at != 'e' && *m_at != 'E');
  }

  // A string; a key must be free of escapes, so that its bytes sort as the dump sorts keys.
  bool String(bool key) {
    if (!Take('"')) return false;
    while (m_at != m_end) {
      const unsigned char c = static_cast<unsigned char>(*m_at++);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c != '\\') continue;
      if (key || m_at == m_end) return false;
      const char escape = *m_at++;
      if (escape == 'u') {
        if (!ControlEscape()) return false;
      } else if (!strchr("\"\\bfnrt", escape)) {
        return false;
      }
    }
    return false;
  }
  // After "\u": a control character the dump spells this way, in lower-case hex.
  bool ControlEscape() {
    if (m_end - m_at < 4 || memcmp(m_at, "00", 2) != 0) return false;
    int value = 0;
    for (int i = 2; i < 4; ++i) {
      const char c = m_at[i];
      if (c >= '0' && c <= '9') {
        value = value * 16 + (c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value = value * 16 + (c - 'a' + 10);
      } else {
        return false;
      }
    }
    m_at += 4;
    return value < 0x20 && !strchr("\b\t\n\f\r", value);
  }

  // `top` is the document itself, whose "groups" member is remembered.
  bool Object(int level, bool top) {
    if (!Take('{')) return false;
    if (Take('}')) return true;
    const char* lastKey = nullptr;
    size_t lastLength = 0;
    do {
      if (!Break(level + 1)) return false;
      const char* key = m_at + 1;
      if (!String(true)) return false;
      const size_t length = static_cast<size_t>(m_at - 1 - key);
      // Keys ascend strictly, byte by byte, as the dump's sorted map gives them.
      if (lastKey) {
        const int order = memcmp(lastKey, key, length < lastLength ? length : lastLength);
        if (order > 0 || (order == 0 && lastLength >= length)) return false;
      }
      lastKey = key;
      lastLength = length;
      if (!Take(':') || !Take(' ')) return false;
      const bool groups = top && length == 6 && memcmp(key, "groups", 6) == 0;
      if (groups ? !Array(level + 1, true) : !Value(level + 1)) return false;
    } while (Take(','));
    return Break(level) && Take('}');
  }

  // `groups` is the document's groups' array, whose elements are remembered.
  bool Array(int level, bool groups) {
    if (!Take('[')) return false;
    if (groups) {
      m_sawGroups = true;
      m_groupsBegin = static_cast<size_t>(m_at - m_begin);
    }
    if (!Take(']')) {
      do {
        if (!Break(level + 1)) return false;
        const char* start = m_at;
        if (!Value(level + 1)) return false;
        if (groups) {
          m_groups.emplace_back(static_cast<size_t>(start - m_begin),
                                static_cast<size_t>(m_at - start));
        }
      } while (Take(','));
      if (!Break(level) || !Take(']')) return false;
    }
    if (groups) m_groupsEnd = static_cast<size_t>(m_at - 1 - m_begin);
    return true;
  }

  const char* m_begin;
  const char* m_at;
  const char* m_end;
  bool m_sawGroups = false;
  size_t m_groupsBegin = 0;
  size_t m_groupsEnd = 0;
  std::vector<std::pair<size_t, size_t>> m_groups;
};

// The name of a decoded group value (validated: an object with a text "name").
std::string NameOf(const Json& group) { return group["name"].get<std::string>(); }

// Whether two UTF-8 group names are one name to the editor, whose names are blind to case as
// the C runtime's _wcsicmp judges.
bool SameIgnoringCase(const std::string& left, const std::string& right) {
  if (left == right) return true;
  // ASCII letters fold to ASCII letters alone, so two ASCII names (without the null that ends
  // a name for the comparison) are compared here.
  auto ascii = [](const std::string& text) {
    for (char c : text) {
      if (c == 0 || static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
  };
  if (ascii(left) && ascii(right)) {
    if (left.size() != right.size()) return false;
    for (size_t i = 0; i < left.size(); ++i) {
      char a = left[i], b = right[i];
      if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
      if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
      if (a != b) return false;
    }
    return true;
  }
  std::wstring wideLeft, wideRight;
  return zq::FromUtf8(left, wideLeft) && zq::FromUtf8(right, wideRight) &&
         _wcsicmp(wideLeft.c_str(), wideRight.c_str()) == 0;
}

}  // namespace

std::string DumpAtLevel(const Json& value, int level) {
  std::string text;
  nlohmann::detail::serializer<Json> out(nlohmann::detail::output_adapter<char>(text), ' ',
                                         Json::error_handler_t::replace);
  out.dump(value, true, false, kIndent, static_cast<unsigned>(kIndent * level));
  return text;
}

void DigestText(const std::string& text, unsigned long long (&digest)[2]) {
  // Two 32-bit lanes over every 4-byte word, each a chain of its own, so that both run side by
  // side at about a byte per cycle on a 32-bit processor.
  unsigned first = 2166136261u ^ static_cast<unsigned>(text.size());
  unsigned second = 0x9e3779b9u + static_cast<unsigned>(text.size());
  const char* at = text.data();
  const size_t words = text.size() / 4;
  for (size_t i = 0; i < words; ++i, at += 4) {
    unsigned word;
    memcpy(&word, at, 4);
    first = (first ^ word) * 16777619u;
    second += word * 0xcc9e2d51u;
    second = ((second << 13) | (second >> 19)) * 5u + 0xe6546b64u;
  }
  unsigned tail = 0;
  memcpy(&tail, at, text.size() % 4);
  first = (first ^ tail) * 16777619u;
  second = (second ^ tail) * 0x1b873593u;
  first ^= first >> 15;
  second ^= second >> 16;
  digest[0] = (static_cast<unsigned long long>(first) << 32) | second;
  digest[1] = text.size();
}

void ForgetPictureText(ScGroupFileImage& image) {
  if (!image.text.empty()) {
    image.size = image.text.size();
    DigestText(image.text, image.digest);
  }
  std::string().swap(image.text);
  std::string().swap(image.room);
}

bool RecallPictureText(ScGroupFileImage& image, std::string& bytes) {
  if (image.path.empty() || bytes.size() != image.size || bytes.empty()) return false;
  unsigned long long digest[2];
  DigestText(bytes, digest);
  if (digest[0] != image.digest[0] || digest[1] != image.digest[1]) return false;
  image.text.swap(bytes);
  return true;
}

bool PictureGroupLayout(const std::wstring& path, std::string& text, ScGroupFileImage& image) {
  image = ScGroupFileImage();
  LayoutReader reader(text.data(), text.size());
  if (!reader.Document() || !reader.SawGroups()) return false;
  image.path = path;
  image.text = std::move(text);
  image.groupsBegin = reader.GroupsBegin();
  image.groupsEnd = reader.GroupsEnd();
  image.groups = reader.Groups();
  return true;
}

std::string TextAroundGroups(const ScGroupFileImage& image) {
  return image.text.substr(0, image.groupsBegin) + image.text.substr(image.groupsEnd);
}

bool PictureGroupFile(const std::wstring& path, std::string text, const Json& doc,
                      ScGroupFileImage& image) {
  image = ScGroupFileImage();
  LayoutReader reader(text.data(), text.size());
  auto groups = doc.find("groups");
  if (!reader.Document() || !reader.SawGroups() || groups == doc.end() ||
      groups->size() != reader.Groups().size()) {
    return false;
  }
  image.path = path;
  image.text = std::move(text);
  image.groupsBegin = reader.GroupsBegin();
  image.groupsEnd = reader.GroupsEnd();
  image.groups = reader.Groups();
  image.names.reserve(groups->size());
  for (const Json& group : *groups) image.names.push_back(NameOf(group));
  return true;
}

ScGroupEdit::ScGroupEdit(const ScGroupFileImage& image)
    : m_image(&image),
      m_head(image.text, 0, image.groupsBegin),
      m_tail(image.text, image.groupsEnd, std::string::npos) {
  m_groups.reserve(image.names.size() + 1);
  for (size_t i = 0; i < image.names.size(); ++i) {
    m_groups.push_back(Group{image.names[i], i, Json(), false});
  }
}

ScGroupEdit::ScGroupEdit(Json& doc) : m_image(nullptr) {
  Json& groups = doc["groups"];
  m_groups.reserve(groups.size() + 1);
  for (size_t i = 0; i < groups.size(); ++i) {
    std::string name = NameOf(groups[i]);
    m_groups.push_back(Group{std::move(name), i, std::move(groups[i]), false});
  }
  // The document without its groups is the text around them: the array is the only member
  // whose value starts on a line that reads `  "groups": [`, a key of the document itself.
  groups = Json::array();
  const std::string around = doc.dump(kIndent, ' ', false, Json::error_handler_t::replace);
  static const char kOpening[] = "\n  \"groups\": [";
  const size_t at = around.find(kOpening) + sizeof kOpening - 1;
  m_head = around.substr(0, at);
  m_tail = around.substr(at) + "\n";
}

ScStatus ScGroupEdit::Apply(const Json& change) {
  const std::string& op = change["op"].get_ref<const std::string&>();
  if (op == "delete") {
    const std::string& name = change["name"].get_ref<const std::string&>();
    const size_t before = m_groups.size();
    m_groups.erase(std::remove_if(m_groups.begin(), m_groups.end(),
                                  [&name](const Group& group) { return group.name == name; }),
                   m_groups.end());
    if (m_groups.size() != before) m_freed.insert(name);
  } else if (op == "add") {
    const Json& group = change["group"];
    std::string name = NameOf(group);
    // A name the editor would take for a held one is refused like the same name, except for a
    // group stored again under the name it was just deleted by: a store that already holds two
    // such names keeps each one editable.
    for (const Group& held : m_groups) {
      if (held.name == name || (SameIgnoringCase(held.name, name) && !m_freed.count(name))) {
        return SC_ERR_EXISTS;
      }
    }
    m_groups.push_back(Group{std::move(name), kNewGroup, group, false});
  }
  return SC_OK;
}

void ScGroupEdit::ReplaceSets(const std::string& name, const std::vector<std::string>& setTexts,
                              size_t source) {
  for (size_t i = 0; i < m_groups.size(); ++i) {
    Group& group = m_groups[i];
    if (group.name != name) continue;
    if (group.value.is_null()) group.value = Value(i);
    group.value["sets"] = Json::array();
    group.setTexts = &setTexts;
    group.setsSource = source;
    group.setsChanged = group.origin != kNewGroup;
    return;
  }
}

namespace {

// Appends to `text` the "sets" array of a group laid out from the texts of its sets, at the
// level of the group's members.
void AppendSetsArray(const std::vector<std::string>& setTexts, std::string& text) {
  if (setTexts.empty()) {
    text += "[]";
    return;
  }
  static const char kSetIndent[] = "        ";
  static_assert(sizeof kSetIndent - 1 == kIndent * kSetLevel, "a set's indentation");
  text += '[';
  for (size_t i = 0; i < setTexts.size(); ++i) {
    text += i == 0 ? "\n" : ",\n";
    text += kSetIndent;
    text += setTexts[i];
  }
  text += "\n      ]";
}

// The size of what AppendSetsArray appends, exactly.
size_t SetsArraySize(const std::vector<std::string>& setTexts) {
  if (setTexts.empty()) return 2;
  size_t size = 1 + 8;  // "[" and "\n      ]"
  // Each set after ",\n" and its indentation; the first after "\n" alone.
  for (const std::string& set : setTexts) size += 2 + 8 + set.size();
  return size - 1;
}

// Appends to `text` the text of a group that an edit holds as a value, `dumped` at its level:
// with the sets of `setTexts` in place of the empty array that stands in for them when there
// are such texts.
void AppendGroupText(const std::string& dumped, const std::vector<std::string>* setTexts,
                     std::string& text) {
  if (!setTexts) {
    text += dumped;
    return;
  }
  const size_t at = dumped.find(kSetsPlaceholder) + sizeof kSetsPlaceholder - 3;  // its "[]"
  text.append(dumped, 0, at);
  AppendSetsArray(*setTexts, text);
  text.append(dumped, at + 2, std::string::npos);
}

}  // namespace

Json ScGroupEdit::Value(size_t index) const {
  const Group& group = m_groups[index];
  if (group.value.is_null()) {
    const std::pair<size_t, size_t>& place = m_image->groups[group.origin];
    return Json::parse(m_image->text.begin() + place.first,
                       m_image->text.begin() + place.first + place.second, nullptr, false);
  }
  if (!group.setTexts) return group.value;
  std::string sets;
  AppendSetsArray(*group.setTexts, sets);
  Json value = group.value;
  value["sets"] = Json::parse(sets, nullptr, false);
  return value;
}

void ScGroupEdit::Write(const std::wstring& path, std::string room,
                        ScGroupFileImage& image) const {
  static const char kGroupIndent[] = "    ";
  std::vector<std::string> dumped(m_groups.size());
  // Exactly the size of the text: a text of the size of the one before fits its memory.
  size_t size = m_head.size() + m_tail.size() + (m_groups.empty() ? 0 : 3);  // its "\n  "
  for (size_t i = 0; i < m_groups.size(); ++i) {
    const Group& group = m_groups[i];
    if (group.value.is_null()) {
      size += m_image->groups[group.origin].second;
    } else {
      dumped[i] = DumpAtLevel(group.value, kGroupLevel);
      // The sets' array takes the place of the "[]" that stands in for it.
      size += dumped[i].size() + (group.setTexts ? SetsArraySize(*group.setTexts) - 2 : 0);
    }
    size += (i == 0 ? 1 : 2) + sizeof kGroupIndent - 1;
  }
  std::string text = std::move(room);
  text.clear();
  // Memory of an earlier text is used when it holds this one. A new block is made larger, so
  // that the commits after this one, whose texts are seldom much larger, find it already
  // touched: the heap gives the pages of a large block freed back to the system, and touching
  // them anew costs as much as putting the text together.
  if (text.capacity() < size) text.reserve(size + size / 16);
  text += m_head;
  std::vector<std::pair<size_t, size_t>> places;
  places.reserve(m_groups.size());
  for (size_t i = 0; i < m_groups.size(); ++i) {
    text += i == 0 ? "\n" : ",\n";
    text += kGroupIndent;
    const size_t start = text.size();
    const Group& group = m_groups[i];
    if (group.value.is_null()) {
      const std::pair<size_t, size_t>& place = m_image->groups[group.origin];
      text.append(m_image->text, place.first, place.second);
    } else {
      AppendGroupText(dumped[i], group.setTexts, text);
    }
    places.emplace_back(start, text.size() - start);
  }
  if (!m_groups.empty()) text += "\n  ";
  const size_t end = text.size();
  text += m_tail;

  ScGroupFileImage written;
  written.path = path;
  written.text = std::move(text);
  written.groupsBegin = m_head.size();
  written.groupsEnd = end;
  written.groups = std::move(places);
  written.names.reserve(m_groups.size());
  for (const Group& group : m_groups) written.names.push_back(group.name);
  image = std::move(written);
}
