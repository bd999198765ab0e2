// Finding a node's files, reading them, and decoding and encoding their JSON. Every decoder
// checks types before it reads, so that a damaged file yields a status and never an exception.
#include "siblings/sysconfig/node_store.h"

#include <windows.h>

#include <cstring>
#include <unordered_set>

#include "common/rw_text.h"
#include "iface/services.h"
#include "siblings/sysconfig/collection_glue.h"
#include "siblings/sysconfig/document_limits.h"

using zq::Json;

// A folder given by the caller wins; only an empty one is looked up through GetLNetworkPath. The
// lookup may itself yield an empty text, which NodeFile then answers with SC_ERR_NOT_FOUND.
std::wstring ScNodeStore::ResolveFolder(const std::wstring& folder) {
  if (!folder.empty()) return folder;
  RWWString network;
  GetLNetworkPath(network);
  return zq::FromRW(network);
}

// Like ResolveFolder, a given name is returned as it is, without a check of its characters: that
// is left to NodeFile, which sees names from both sources.
std::wstring ScNodeStore::ResolveNode(const std::wstring& node) {
  if (!node.empty()) return node;
  LocalInfo local;
  return zq::FromRW(local.GetDefaultNodeName());
}

// Joins folder, node and extension; the extension is appended as given, so it must bring its own
// dot. Folder "C:\store", node "n1" and ".grp" give "C:\store\n1.grp". On a failure `path` keeps
// its old value.
ScStatus ScNodeStore::NodeFile(const std::wstring& folder, const std::wstring& node,
                               const wchar_t* extension, std::wstring& path) {
  // Node names come from the registry, the multinode file and callers: none may steer the
  // path out of the store folder.
  if (node.empty() || node == L"." || node == L".." ||
      node.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos) {
    return SC_ERR_ARG;
  }
  // No folder means that no store is known, which is a different answer from a bad node name. The
  // check also keeps path.back() below from being called on an empty string.
  if (folder.empty()) return SC_ERR_NOT_FOUND;
  path = folder;
  // Either kind of slash at the end counts as a separator, so a folder such as "C:\" does not get
  // a second one.
  if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += node;
  path += extension;
  return SC_OK;
}

ScStatus ScNodeStore::ReadDocument(const std::wstring& path, int maxVersion, Json& doc) {
  std::string bytes;
  const ScStatus status = ReadBytes(path, bytes);
  return status == SC_OK ? ParseDocument(bytes, maxVersion, doc) : status;
}

// Separates three outcomes for the caller: no such file, no memory for it, and any other failure
// to read. It does not look at the content; ParseDocument and DecodeGroupFile do that.
ScStatus ScNodeStore::ReadBytes(const std::wstring& path, std::string& bytes) {
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  // A failed query decides nothing here: the read below meets the same obstacle and its error code
  // tells a missing file from an unreadable one.
  if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) {
    const unsigned long long size =
        (static_cast<unsigned long long>(attributes.nFileSizeHigh) << 32) |
        attributes.nFileSizeLow;
    // Refused before a byte is read: running out of memory half-way would end the process.
    if (!RoomToLoad(size)) return SC_ERR_MEMORY;
  }
  DWORD error = zq::ReadWholeFile(path, bytes);
  // A missing folder counts as a missing file, so a store that was not created yet looks like one
  // without this document.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return SC_ERR_NOT_FOUND;
  return error == ERROR_SUCCESS ? SC_OK : SC_ERR_IO;
}

// The order of the checks fixes the status: nesting beyond the limit is SC_ERR_FORMAT before the
// parser runs, text that is no JSON is SC_ERR_PARSE, a root or "format" field of the wrong kind is
// SC_ERR_FORMAT, and a version above the accepted one is SC_ERR_VERSION. DecodeGroupFile relies on
// these distinctions.
ScStatus ScNodeStore::ParseDocument(const std::string& bytes, int maxVersion, Json& doc) {
  if (!NestingWithinLimit(bytes)) return SC_ERR_FORMAT;
  // The last argument turns the parser's exceptions off; a failure then comes back as a discarded
  // value, tested next.
  Json parsed = Json::parse(bytes, nullptr, false);
  if (parsed.is_discarded()) return SC_ERR_PARSE;
  if (!parsed.is_object()) return SC_ERR_FORMAT;
  auto format = parsed.find("format");
  long long version = 0;
  // The version must be present and a JSON integer of at least 1, so 2.0 and "2" are refused as
  // badly formed rather than as a wrong version.
  if (format == parsed.end() || !zq::Int64Value(*format, version) || version < 1) {
    return SC_ERR_FORMAT;
  }
  // The lower of the two limits holds: a caller can narrow what it accepts but cannot raise it
  // above SC_STORE_FORMAT.
  int accepted = maxVersion < SC_STORE_FORMAT ? maxVersion : SC_STORE_FORMAT;
  if (version > accepted) return SC_ERR_VERSION;
  // `doc` is assigned only after every check, so a caller's earlier document survives a failure.
  doc = std::move(parsed);
  return SC_OK;
}

// ---------------------------------------------------------------------------------------------
// ".res": plug-ins and cores.

bool ScNodeStore::DecodeProperty(const Json& entry, ScProperties& property) {
  if (!entry.is_object()) return false;
  std::wstring key, desc;
  if (!zq::TextField(entry, "key", key, true) || !zq::TextField(entry, "desc", desc, false)) {
    return false;
  }
  bool bad = false;
  const Json* values = zq::ArrayField(entry, "values", bad);
  if (bad) return false;
  property.m_keyname = zq::MakeKey(key);
  property.m_description = zq::ToRW(desc);
  // Old values go before the return for an absent array, so that an entry without "values" ends
  // with an empty list and not with what the property held before. A false from the loop below
  // leaves the property partly filled, to be dropped by the caller.
  property.m_values.clearAndDestroy();
  if (!values) return true;
  for (const Json& value : *values) {
    std::wstring text;
    if (!value.is_string() || !zq::FromUtf8(value.get_ref<const std::string&>(), text)) {
      return false;
    }
    property.AddValue(text.c_str());
  }
  return true;
}

namespace {

// Decodes every element of the optional array `key` of `entry` with `decode`; false when the
// field is not an array or an element does not decode.
template <typename Decode>
bool EachEntry(const Json& entry, const char* key, Decode decode) {
  // An absent array succeeds without a call of `decode`. The walk stops at the first element that
  // fails, and what `decode` stored for the earlier ones stays, so callers collect into objects
  // they throw away on false.
  bool bad = false;
  const Json* list = zq::ArrayField(entry, key, bad);
  if (bad) return false;
  if (!list) return true;
  for (const Json& item : *list) {
    if (!decode(item)) return false;
  }
  return true;
}

// Appends each object of `items` to `list`, which points to them without owning them.
template <typename Item>
void AppendAll(RWOrdered& list, const std::vector<std::unique_ptr<Item>>& items) {
  for (const std::unique_ptr<Item>& item : items) zq::Append(list, item.get());
}

// Files each key of `keys` with the value of the same index in `values`; false when a key is
// already filed.
template <typename Key, typename Value>
bool DictInsertAll(RWHashDictionary& dict, const std::vector<std::unique_ptr<Key>>& keys,
                   const std::vector<std::unique_ptr<Value>>& values) {
  // Both vectors must be equally long, as `values` is indexed by the size of `keys`. On a
  // duplicate the pairs before it remain in the table, so the caller has to give up the whole
  // object. The table gets bare pointers; the vectors must keep their elements alive.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!zq::DictInsert(dict, keys[i].get(), values[i].get())) return false;
  }
  return true;
}

}  // namespace

template <typename Item>
bool ScNodeStore::DecodeDescriptions(const Json& entry, const char* key,
                                     CollectableInt64 Item::*idMember,
                                     std::vector<std::unique_ptr<Item>>& items,
                                     std::vector<std::unique_ptr<CollectableInt64>>& ids) {
  // Serves attributes and events alike: `idMember` says which member of Item receives the
  // identifier (m_attribid or m_eventid). Only "id" is required; the three texts default to empty.
  return EachEntry(entry, key, [&](const Json& element) {
    if (!element.is_object()) return false;
    auto item = std::make_unique<Item>();
    std::wstring labelText, descText, keyText;
    long long id = 0;
    if (!zq::Int64Field(element, "id", id, true) ||
        !zq::TextField(element, "key", keyText, false) ||
        !zq::TextField(element, "label", labelText, false) ||
        !zq::TextField(element, "desc", descText, false)) {
      return false;
    }
    item->m_label = zq::ToRW(labelText);
    item->m_desc = zq::ToRW(descText);
    item->m_keyname = zq::MakeKey(keyText);
    (*item).*idMember = zq::MakeId(id);
    // The identifier is stored a second time as an object of its own, because the plug-in's tables
    // and the type's lists of identifiers point to such objects. Both vectors grow together and
    // only after all fields were read, so ids[i] always belongs to items[i], as DictInsertAll
    // needs.
    ids.push_back(std::make_unique<CollectableInt64>(zq::MakeId(id)));
    items.push_back(std::move(item));
    return true;
  });
}

// Some fields are written into `type` before the nested arrays are decoded, so after false it is
// partly filled and must be discarded, as DecodePlugin does.
bool ScNodeStore::DecodeResourceType(const Json& entry, ScResourceTypes& type) {
  if (!entry.is_object()) return false;
  std::wstring key, category;
  if (!zq::TextField(entry, "key", key, true) ||
      !zq::Int64Field(entry, "id", type.m_restypeid, false) ||
      !zq::TextField(entry, "logAlertCategory", category, false)) {
    return false;
  }
  type.m_keyname = zq::MakeKey(key);
  type.m_logAlertCategory = zq::ToRW(category);

  // Owns every object that the type's lists and tables point to. It is shared, so that copies of
  // the type, such as the one DecodePlugin puts in its vector, keep the same objects alive.
  auto description = std::make_shared<ScTypeDescription>();
  bool ok = DecodeDescriptions(entry, "attributes", &ScAttributes::m_attribid,
                               description->attributes, description->attributeIds) &&
            DecodeDescriptions(entry, "events", &ScEvents::m_eventid, description->events,
                               description->eventIds);
  ok = ok && EachEntry(entry, "properties", [&](const Json& item) {
    auto property = std::make_unique<ScProperties>();
    if (!DecodeProperty(item, *property)) return false;
    // The table needs a key object that lives as long as the property, so the name is copied into
    // one and kept at the property's index.
    description->propertyKeys.push_back(std::make_unique<CollectableWString>(property->m_keyname));
    description->properties.push_back(std::move(property));
    return true;
  });
  if (!ok) return false;

  AppendAll(type.m_attributes, description->attributes);
  AppendAll(type.m_events, description->events);
  AppendAll(type.m_attributeIds, description->attributeIds);
  AppendAll(type.m_eventIds, description->eventIds);
  // Each property is filed twice: in the hash table for lookup by name, and in m_propertyOrder,
  // since the table does not keep the order of the file.
  for (size_t i = 0; i < description->properties.size(); ++i) {
    // One definition per property name: the table cannot hold a second.
    if (!zq::DictInsert(type.m_properties, description->propertyKeys[i].get(),
                        description->properties[i].get())) {
      return false;
    }
    zq::Append(type.m_propertyOrder, description->properties[i].get());
  }
  // Moving the shared pointer leaves the described objects where they are, so the pointers put
  // into the lists above stay valid.
  type.m_description = std::move(description);
  return true;
}

// Only "key" and "type" must be present. Missing texts become empty, and missing numbers and flags
// become 0. "typeId" and "number" go straight into `resource`, so a false may leave it changed.
bool ScNodeStore::DecodeResource(const Json& entry, ScResources& resource) {
  if (!entry.is_object()) return false;
  std::wstring label, key, type, reason, logFile, execStyle;
  int disabled = 0, downed = 0, isDefault = 0;
  if (!zq::TextField(entry, "label", label, false) || !zq::TextField(entry, "key", key, true) ||
      !zq::TextField(entry, "type", type, true) ||
      !zq::Int64Field(entry, "typeId", resource.m_iResType, false) ||
      !zq::UInt32Field(entry, "number", resource.m_resNum) ||
      !zq::FlagField(entry, "disabled", disabled, 0) ||
      !zq::FlagField(entry, "downed", downed, 0) ||
      !zq::TextField(entry, "downedReason", reason, false) ||
      !zq::TextField(entry, "logFile", logFile, false) ||
      !zq::TextField(entry, "execStyle", execStyle, false) ||
      !zq::FlagField(entry, "default", isDefault, 0)) {
    return false;
  }
  resource.m_label = zq::ToRW(label);
  resource.m_keyname = zq::MakeKey(key);
  resource.m_resType = zq::ToRW(type);
  resource.m_disabled = static_cast<unsigned int>(disabled);
  resource.m_downed = static_cast<unsigned int>(downed);
  resource.m_downedReason = zq::ToRW(reason);
  resource.m_logFileName = zq::ToRW(logFile);
  resource.m_resExecStyle = zq::ToRW(execStyle);
  resource.m_default = isDefault;
  return true;
}

bool ScNodeStore::DecodePlugin(const Json& entry, Boolean isCore, ScPlugin& plugin) {
  if (!entry.is_object()) return false;
  std::wstring name, label, path, dsn, domain, subsystem, subsystemType;
  // An absent "enabled" means enabled, unlike the flags of a resource, which default to 0.
  int enabled = 1;
  if (!zq::TextField(entry, "name", name, true) || name.empty() ||
      !zq::TextField(entry, "label", label, false) || !zq::TextField(entry, "path", path, false) ||
      !zq::UInt32Field(entry, "detailExp", plugin.m_detailExp) ||
      !zq::TextField(entry, "detailDSN", dsn, false) ||
      !zq::TextField(entry, "domainId", domain, false) ||
      !zq::TextField(entry, "subsystem", subsystem, false) ||
      !zq::TextField(entry, "subsystemType", subsystemType, false) ||
      !zq::FlagField(entry, "enabled", enabled, 1)) {
    return false;
  }
  // Everything the plug-in's tables and current-item pointers refer to is owned here, and copies
  // of the plug-in share it. It is attached to the plug-in last, once nothing can fail any more.
  auto description = std::make_shared<ScPluginDescription>();
  bool ok = EachEntry(entry, "packages", [&](const Json& item) {
    auto package = std::make_unique<ScSWPackage>();
    std::wstring library, tag;
    if (!item.is_object() || !zq::TextField(item, "library", library, true) ||
        !zq::TextField(item, "tag", tag, true)) {
      return false;
    }
    package->m_libFileName = zq::ToRW(library);
    package->m_tag = zq::ToRW(tag);
    description->packages.push_back(std::move(package));
    return true;
  });
  ok = ok && EachEntry(entry, "libraryClasses", [&](const Json& item) {
    std::wstring text;
    if (!item.is_string() || !zq::FromUtf8(item.get_ref<const std::string&>(), text)) {
      return false;
    }
    // A class name is filed under itself: key and value carry the same text but are two objects.
    description->classKeys.push_back(std::make_unique<CollectableWString>(zq::MakeKey(text)));
    description->classValues.push_back(std::make_unique<CollectableWString>(zq::MakeKey(text)));
    return true;
  });
  ok = ok &&
       DecodeDescriptions(entry, "attributes", &ScAttributes::m_attribid,
                          description->attributes, description->attributeKeys) &&
       DecodeDescriptions(entry, "events", &ScEvents::m_eventid, description->events,
                          description->eventKeys);
  std::vector<ScResourceTypes> types;
  ok = ok && EachEntry(entry, "resourceTypes", [&](const Json& item) {
    ScResourceTypes type;
    if (!DecodeResourceType(item, type)) return false;
    // Stores a copy of the type; the description with the attributes, events and properties is
    // shared by it, not decoded or duplicated again.
    types.push_back(type);
    return true;
  });
  std::vector<ScResources> resources;
  ok = ok && EachEntry(entry, "resources", [&](const Json& item) {
    ScResources resource;
    if (!DecodeResource(item, resource)) return false;
    resources.push_back(resource);
    return true;
  });
  if (!ok) return false;

  // An object is made only for a name that is not empty, so m_currentSS and m_currentSST below are
  // null for a plug-in without a subsystem or subsystem type.
  if (!subsystem.empty()) {
    description->subsystem = std::make_unique<ScSubsystems>();
    description->subsystem->m_name = zq::ToRW(subsystem);
  }
  if (!subsystemType.empty()) {
    description->subsystemType = std::make_unique<ScSSTypes>();
    description->subsystemType->m_name = zq::ToRW(subsystemType);
  }
  plugin.m_name = zq::ToRW(name);
  plugin.m_label = zq::ToRW(label);
  plugin.m_detailDSN = zq::ToRW(dsn);
  plugin.m_domainId = zq::ToRW(domain);
  plugin.m_pluginPath = zq::ToRW(path);
  plugin.m_isCore = isCore;
  plugin.m_loaded = 1;
  plugin.m_ssEnabled = enabled;
  plugin.m_currentSS = description->subsystem.get();
  plugin.m_currentSST = description->subsystemType.get();
  // The first package of the file is the current one, and null stands for no packages. Like the
  // two pointers before it, this is a bare pointer into `description`.
  plugin.m_currentSWP = description->packages.empty() ? nullptr : description->packages[0].get();
  // Identifiers and class names are unique within a plug-in: the tables cannot hold a second.
  if (!DictInsertAll(plugin.m_attributes, description->attributeKeys, description->attributes) ||
      !DictInsertAll(plugin.m_events, description->eventKeys, description->events) ||
      !DictInsertAll(plugin.m_libraryClasses, description->classKeys, description->classValues)) {
    return false;
  }
  // The order matters only in that the last check lies behind: from here on no step returns false.
  plugin.m_types.swap(types);
  plugin.m_resources.swap(resources);
  plugin.m_description = std::move(description);
  return true;
}

// Either both lists are replaced or neither: the entries are decoded into local vectors and
// swapped in at the end. One bad plug-in or core therefore refuses the whole document.
ScStatus ScNodeStore::DecodeRes(const Json& doc, std::vector<ScPlugin>& plugins,
                                std::vector<ScPlugin>& cores) {
  std::vector<ScPlugin> foundPlugins, foundCores;
  auto decodeInto = [&](std::vector<ScPlugin>& into, Boolean isCore) {
    // `isCore` is captured by value because this inner function outlives the call that made it;
    // `into` refers to one of the local vectors, which last until the end of DecodeRes.
    return [&into, isCore](const Json& item) {
      ScPlugin plugin(isCore);
      if (!DecodePlugin(item, isCore, plugin)) return false;
      into.push_back(plugin);
      return true;
    };
  };
  if (!EachEntry(doc, "plugins", decodeInto(foundPlugins, 0)) ||
      !EachEntry(doc, "cores", decodeInto(foundCores, 1))) {
    return SC_ERR_FORMAT;
  }
  plugins.swap(foundPlugins);
  cores.swap(foundCores);
  return SC_OK;
}

// ---------------------------------------------------------------------------------------------
// ".grp": groups and their schedule sets.

namespace {

// A day map is 72 hexadecimal digits, four slots each, the earliest slot in the highest bit.
constexpr size_t kDayMapDigits = SC_DAYMAP_SLOTS / 4;

// Takes capitals too, although DayMapDigits writes small letters. The -1 lets DecodeDayMap tell a
// foreign character from the digit 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes the identifiers of the optional array `key` into `ids`.
bool DecodeIds(const Json& entry, const char* key, std::vector<long long>& ids) {
  // Identifiers are appended to what `ids` holds. One element that is no 64-bit integer refuses
  // the list.
  return EachEntry(entry, key, [&](const Json& item) {
    long long id = 0;
    if (!zq::Int64Value(item, id)) return false;
    ids.push_back(id);
    return true;
  });
}

Json EncodeIds(const std::vector<long long>& ids) {
  // Started as an array explicitly, so that an empty list is written as [] and not as null, which
  // ArrayField would refuse on reading.
  Json out = Json::array();
  for (long long id : ids) out.push_back(id);
  return out;
}

// The number of day maps a view of `type` must have to be read back, or -1 for any number.
int RequiredDayMaps(int type) { return type >= 3 && type <= 6 ? SC_YEARLY_DAYMAPS : -1; }

}  // namespace

namespace {

// A nibble with its four bits in the other order: a digit writes its earliest slot in its
// highest bit, a word of the map holds it in its lowest.
constexpr unsigned char kReversedNibble[16] = {0, 8, 4, 12, 2, 10, 6, 14,
                                               1, 9, 5, 13, 3, 11, 7, 15};

}  // namespace

// Turns digits into bits so that slot n is bit n % 32 of word n / 32. Digit 0 holding '8' is the
// value 8, reversed 1, so it sets bit 0 of word 0: slot 0. Digit 9 holding '1' is reversed 8 and
// shifted by 4, so it sets bit 7 of word 1: slot 39, the last of the four slots 36 to 39.
bool ScNodeStore::DecodeDayMap(const Json& entry, ScDayMap& map) {
  if (!entry.is_string()) return false;
  const std::string& digits = entry.get_ref<const std::string&>();
  // The exact length keeps d / 8 within the words: the last digit, 71, falls in word 8.
  if (digits.size() != kDayMapDigits) return false;
  unsigned long words[SC_DAYMAP_WORDS] = {};
  for (size_t d = 0; d < kDayMapDigits; ++d) {
    int value = HexDigit(digits[d]);
    if (value < 0) return false;
    words[d / 8] |= static_cast<unsigned long>(kReversedNibble[value]) << (4 * (d % 8));
  }
  // The map is set only once every digit was valid; a bad one leaves it as it was.
  map.SetWords(words);
  return true;
}

namespace {

// The two digits of each byte of a map's words, its low nibble first, each nibble reversed.
struct ByteDigits {
  char pairs[256][2];
  ByteDigits() {
    static const char kDigits[] = "0123456789abcdef";
    // Byte 0x21 shows the order: its low nibble 1 reverses to 8 and its high nibble 2 reverses to
    // 4, so its pair is "84". The pairs have no terminator and are copied by position.
    for (unsigned b = 0; b < 256; ++b) {
      pairs[b][0] = kDigits[kReversedNibble[b & 0xf]];
      pairs[b][1] = kDigits[kReversedNibble[b >> 4]];
    }
  }
};

}  // namespace

// The inverse of DecodeDayMap. It writes exactly kDayMapDigits characters and no terminator, so
// `digits` must have that much room. The lowest byte of a word comes first, as it holds the
// earliest slots: the word 0x00000001 becomes "80000000".
void ScNodeStore::DayMapDigits(const ScDayMap& map, char* digits) {
  // Built on the first call and then reused, so that a byte costs one lookup instead of two
  // reversals.
  static const ByteDigits kByteDigits;
  for (size_t w = 0; w < SC_DAYMAP_WORDS; ++w) {
    const unsigned long word = map.m_words[w];
    for (unsigned b = 0; b < 4; ++b, digits += 2) {
      const char* pair = kByteDigits.pairs[(word >> (8 * b)) & 0xff];
      digits[0] = pair[0];
      digits[1] = pair[1];
    }
  }
}

Json ScNodeStore::EncodeDayMap(const ScDayMap& map) {
  std::string digits(kDayMapDigits, '0');
  DayMapDigits(map, &digits[0]);
  return digits;
}

bool ScNodeStore::DecodeSet(const Json& entry, ScScheduleSet& set) {
  if (!entry.is_object()) return false;
  std::wstring name;
  if (!zq::TextField(entry, "name", name, true)) return false;
  set.m_name = zq::ToRW(name);
  // Schedules and day maps are decoded where they stay: a yearly view is 372 maps.
  bool ok = EachEntry(entry, "schedules", [&](const Json& item) {
    if (!item.is_object()) return false;
    // The schedule is added before it is decoded, and the reference holds because nothing else is
    // added during this call. After a failure the half-read schedule stays in the set, which is
    // discarded with its group.
    set.m_schedules.emplace_back();
    ScSchedule& schedule = set.m_schedules.back();
    std::wstring scheduleName;
    if (!zq::TextField(item, "name", scheduleName, false)) return false;
    schedule.m_name = zq::ToRW(scheduleName);
    auto view = item.find("view");
    // A schedule without a view is valid and keeps the view it was constructed with.
    if (view == item.end()) return true;
    long long type = 0;
    if (!view->is_object() || !zq::Int64Field(*view, "type", type, true) || type < 0 ||
        type > 6) {
      return false;
    }
    std::vector<ScDayMap>& maps = schedule.m_view.m_maps;
    schedule.m_view.m_type = static_cast<int>(type);
    bool bad = false;
    const Json* dayMaps = zq::ArrayField(*view, "dayMaps", bad);
    if (bad) return false;
    if (dayMaps) {
      maps.resize(dayMaps->size());
      for (size_t m = 0; m < dayMaps->size(); ++m) {
        if (!DecodeDayMap((*dayMaps)[m], maps[m])) return false;
      }
    }
    // Types 3 to 6 need exactly SC_YEARLY_DAYMAPS maps, so for them an absent "dayMaps" fails too,
    // with a count of 0. Types 0 to 2 pass with any number, none included.
    int required = RequiredDayMaps(schedule.m_view.m_type);
    if (required >= 0 && maps.size() != static_cast<size_t>(required)) return false;
    // Comes after the count check, which looks at maps.size(): once equal maps are shared, the
    // number held need not be the number of places in the view.
    schedule.m_view.ShareEqualMaps();
    return true;
  });
  return ok && EachEntry(entry, "resources", [&](const Json& item) {
           std::wstring text;
           if (!item.is_string() || !zq::FromUtf8(item.get_ref<const std::string&>(), text)) {
             return false;
           }
           set.OwnResNames().push_back(zq::ToRW(text));
           return true;
         });
}

bool ScNodeStore::DecodeGroup(const Json& entry, ScGroup& group, ScGroupSchSetList& sets) {
  // Decodes straight into `group` and `sets`, which must be fresh since lists are appended to. A
  // false leaves them partly filled, and both callers then drop everything decoded so far.
  if (!entry.is_object()) return false;
  std::wstring name, desc;
  if (!zq::TextField(entry, "name", name, true) || name.empty() ||
      !zq::TextField(entry, "desc", desc, false) ||
      !zq::UInt32Field(entry, "type", group.m_groupType) ||
      !DecodeIds(entry, "attributes", group.m_attributes) ||
      !DecodeIds(entry, "events", group.m_events)) {
    return false;
  }
  group.m_name = zq::ToRW(name);
  group.m_desc = zq::ToRW(desc);
  bool ok = EachEntry(entry, "properties", [&](const Json& item) {
    // The group's list takes plain pointers. A property that fails to decode has not entered the
    // list, so it has to be deleted here.
    auto* property = new ScProperties();
    if (!DecodeProperty(item, *property)) {
      delete property;
      return false;
    }
    zq::Append(group.m_properties, property);
    return true;
  });
  // The sets' list does not name the group: it is held beside the group, and GetGroupSet
  // names the group in the copies it hands out.
  return ok && EachEntry(entry, "sets", [&](const Json& item) {
           // Added empty and decoded in place, which saves a copy of all the set's day maps.
           sets.m_sets.emplace_back(nullptr);
           return DecodeSet(item, sets.m_sets.back());
         });
}

// Fills two parallel vectors: sets[i] belongs to groups[i]. On any failure both outputs stay as
// they were; a document without "groups" succeeds and empties them.
ScStatus ScNodeStore::DecodeGroups(const Json& doc, std::vector<ScGroup>& groups,
                                   std::vector<ScGroupSchSetList>& sets) {
  std::vector<ScGroup> foundGroups;
  std::vector<ScGroupSchSetList> foundSets;
  bool bad = false;
  const Json* list = zq::ArrayField(doc, "groups", bad);
  if (bad) return SC_ERR_FORMAT;
  if (list) {
    // Decoded in place: a group's sets hold every day map of the group.
    foundGroups.reserve(list->size());
    foundSets.reserve(list->size());
    // Names are compared exactly, so "Night" and "night" may stand side by side in one file, while
    // a second "Night" refuses it.
    std::unordered_set<std::wstring> names;
    for (const Json& item : *list) {
      foundGroups.emplace_back(nullptr, nullptr, 0);
      foundSets.emplace_back();
      if (!DecodeGroup(item, foundGroups.back(), foundSets.back()) ||
          !names.insert(zq::FromRW(foundGroups.back().m_name)).second) {  // one group per name
        return SC_ERR_FORMAT;
      }
    }
  }
  groups.swap(foundGroups);
  sets.swap(foundSets);
  return SC_OK;
}

// Reads a file in the store's own layout group by group, so that the JSON of only one group exists
// at a time; another layout is parsed whole. Both ways must answer the same status for the same
// text. Success in the first way always leaves a picture in `image`, and `bytes` may have been
// taken over even when the call fails.
ScStatus ScNodeStore::DecodeGroupFile(const std::wstring& path, std::string& bytes,
                                      int maxVersion, std::vector<ScGroup>& groups,
                                      std::vector<ScGroupSchSetList>& sets,
                                      ScGroupFileImage& image) {
  Json doc;
  // Checked here for the whole text, because the group texts parsed one by one below do not pass
  // through ParseDocument.
  if (!NestingWithinLimit(bytes)) return SC_ERR_FORMAT;
  ScStatus status = SC_OK;
  if (!PictureGroupLayout(path, bytes, image)) {
    status = ParseDocument(bytes, maxVersion, doc);
    if (status == SC_OK) status = DecodeGroups(doc, groups, sets);
    // The result is ignored: without a picture the groups are still valid, and `image` is then
    // empty. It has to come after the decoding, which gives `bytes` away.
    if (status == SC_OK) PictureGroupFile(path, std::move(bytes), doc, image);
    return status;
  }
  // The statuses come as the whole parse and decode give them: text that is no JSON anywhere
  // first, then the document's own fields, then the groups'.
  const ScStatus around = ParseDocument(TextAroundGroups(image), maxVersion, doc);
  // Only a parse error ends the work at once. Another status waits in `decoded`, since a group
  // further on that is no JSON must win over it: with too high a version and a broken third group,
  // the answer is SC_ERR_PARSE, as it would be for a whole parse.
  if (around == SC_ERR_PARSE) status = around;
  const std::string& text = image.text;
  std::vector<ScGroup> foundGroups;
  std::vector<ScGroupSchSetList> foundSets;
  ScStatus decoded = around;
  if (around == SC_OK) {
    foundGroups.reserve(image.groups.size());
    foundSets.reserve(image.groups.size());
    image.names.reserve(image.groups.size());
  }
  std::unordered_set<std::wstring> names;
  // After a decoding error the loop still parses the remaining groups, but only to find text that
  // is no JSON; nothing more is decoded.
  for (size_t g = 0; status == SC_OK && g < image.groups.size(); ++g) {
    const auto begin = text.begin() + image.groups[g].first;
    const Json item = Json::parse(begin, begin + image.groups[g].second, nullptr, false);
    if (item.is_discarded()) {
      status = SC_ERR_PARSE;
    } else if (decoded == SC_OK) {
      foundGroups.emplace_back(nullptr, nullptr, 0);
      foundSets.emplace_back();
      if (!DecodeGroup(item, foundGroups.back(), foundSets.back()) ||
          !names.insert(zq::FromRW(foundGroups.back().m_name)).second) {  // one group per name
        decoded = SC_ERR_FORMAT;
      } else {
        // PictureGroupLayout left the names out, so they are added here in file order, which keeps
        // names[g] with groups[g]. DecodeGroup has just proved "name" to be a string, so the
        // lookup in the constant object finds its key.
        image.names.push_back(item["name"].get<std::string>());
      }
    }
  }
  if (status == SC_OK) status = decoded;
  if (status != SC_OK) {
    // A picture with names missing would mislead the next commit, so a failure empties it.
    image = ScGroupFileImage();
    return status;
  }
  groups.swap(foundGroups);
  sets.swap(foundSets);
  return SC_OK;
}

Json ScNodeStore::EncodeProperty(const ScProperties& property) {
  Json values = Json::array();
  for (size_t i = 0; i < zq::Count(property.m_values); ++i) {
    // The cast is unchecked: the list must hold nothing but CollectableWString objects.
    const auto* value = static_cast<const CollectableWString*>(zq::At(property.m_values, i));
    values.push_back(zq::ToUtf8(zq::TextOf(*value)));
  }
  // The order written here has no effect on the file: nlohmann::json keeps an object's members
  // sorted by key, so they are dumped as desc, key, values.
  return Json{{"key", zq::ToUtf8(zq::TextOf(property.m_keyname))},
              {"values", values},
              {"desc", zq::ToUtf8(zq::FromRW(property.m_description))}};
}

Json ScNodeStore::EncodeGroup(const ScGroup& group) {
  Json properties = Json::array();
  for (size_t i = 0; i < zq::Count(group.m_properties); ++i) {
    properties.push_back(
        EncodeProperty(*static_cast<const ScProperties*>(zq::At(group.m_properties, i))));
  }
  // "sets" is left as an empty array, so that a commit can put the encoded sets, or their ready
  // texts, in its place.
  return Json{{"name", zq::ToUtf8(zq::FromRW(group.m_name))},
              {"desc", zq::ToUtf8(zq::FromRW(group.m_desc))},
              {"type", group.m_groupType},
              {"attributes", EncodeIds(group.m_attributes)},
              {"events", EncodeIds(group.m_events)},
              {"properties", properties},
              {"sets", Json::array()}};
}

// Applies the limits of DecodeSet before writing, so that no view is stored that a later load
// would refuse. A view of type 3 that is one map short fails; one of type 2 without maps passes.
bool ScNodeStore::SetsUsable(const ScGroupSchSetList& sets) {
  for (const ScScheduleSet& set : sets.m_sets) {
    for (const ScSchedule& schedule : set.m_schedules) {
      const ScView& view = schedule.m_view;
      const int required = RequiredDayMaps(view.m_type);
      if (view.m_type < 0 || view.m_type > 6 ||
          (required >= 0 && view.MapCount() != static_cast<size_t>(required))) {
        return false;
      }
    }
  }
  return true;
}

Json ScNodeStore::EncodeSet(const ScScheduleSet& set, bool withMaps) {
  Json schedules = Json::array();
  for (const ScSchedule& schedule : set.m_schedules) {
    const ScView& view = schedule.m_view;
    Json maps = Json::array();
    if (withMaps) {
      // Walks the places of the view, not the maps held, so a map shared by several days is
      // written once for each of them.
      for (size_t m = 0; m < view.MapCount(); ++m) {
        maps.push_back(EncodeDayMap(view.MapAt(m)));
      }
    }
    schedules.push_back(Json{{"name", zq::ToUtf8(zq::FromRW(schedule.m_name))},
                             {"view", Json{{"type", view.m_type}, {"dayMaps", std::move(maps)}}}});
  }
  Json resources = Json::array();
  for (const RWWString& name : set.ResNames()) resources.push_back(zq::ToUtf8(zq::FromRW(name)));
  return Json{{"name", zq::ToUtf8(zq::FromRW(set.m_name))},
              {"schedules", std::move(schedules)},
              {"resources", std::move(resources)}};
}

// Must produce, byte for byte, what DumpAtLevel gives for the set encoded with its maps; otherwise
// the file would no longer be recognised as being in the store's layout. It copies the skeleton
// piece by piece and puts the lines of the maps between the pieces.
void ScNodeStore::LayOutSet(const ScScheduleSet& set, std::string& text) {
  // The names go through the dump, which escapes them as it escapes every text; the day maps,
  // hex digits only, are written straight into the empty arrays it leaves for them. A view's
  // "dayMaps" line, at the indentation of a view's members, is one per schedule, in order.
  constexpr size_t kViewIndent = 2 * (kSetLevel + 4);
  // The set lies at level 4, a schedule at 6 and the members of its view at 8, which is 16 spaces;
  // a map's line is one level deeper, at 18.
  constexpr size_t kMapIndent = kViewIndent + 2;
  static const std::string kEmptyMaps =
      "\n" + std::string(kViewIndent, ' ') + "\"dayMaps\": []";
  const std::string skeleton = DumpAtLevel(EncodeSet(set, false), kSetLevel);
  // Every map's line but the first starts with the comma after the one before; the digits go
  // straight into the text, which is sized once.
  constexpr size_t kLine = 2 + kMapIndent + 1 + kDayMapDigits + 1;
  size_t maps = 0;
  for (const ScSchedule& schedule : set.m_schedules) maps += schedule.m_view.MapCount();
  text.clear();
  // A map's line is at most 2 + 18 + 1 + 72 + 1 = 94 characters, and each schedule adds up to 17
  // for the newline and indentation before its "]". The sum covers the result, so the text does
  // not move while it grows.
  text.reserve(skeleton.size() + maps * kLine + set.m_schedules.size() * (1 + kViewIndent));
  // Comma, newline, 18 spaces and the opening quote, without a terminator. The first map of a view
  // starts at lead + 1 to leave out the comma.
  char lead[2 + kMapIndent + 1];
  memcpy(lead, ",\n", 2);
  memset(lead + 2, ' ', kMapIndent);
  lead[sizeof lead - 1] = '"';
  std::string digits;
  size_t copied = 0;
  size_t searched = 0;
  for (const ScSchedule& schedule : set.m_schedules) {
    // Each search starts behind the last hit, which pairs the schedules with their lines in order.
    // A name cannot be mistaken for such a line: the pattern begins with a newline, and the dump
    // escapes newlines inside texts.
    searched = skeleton.find(kEmptyMaps, searched) + kEmptyMaps.size();
    const size_t opening = searched - 2;  // at its "[]"
    const ScView& view = schedule.m_view;
    const size_t count = view.MapCount();
    // The "[]" is already the right text for no maps. `copied` stays where it is, so the next
    // append brings this stretch along.
    if (count == 0) continue;
    text.append(skeleton, copied, opening + 1 - copied);  // up to and with its "["
    // Each map as held is put in digits once.
    digits.resize(view.HeldCount() * kDayMapDigits);
    for (size_t place = 0; place < view.HeldCount(); ++place) {
      DayMapDigits(view.HeldAt(place), &digits[place * kDayMapDigits]);
    }
    const size_t block = text.size();
    // The 1 taken off is the comma that the first line lacks: two maps take 93 + 94 = 187
    // characters.
    text.resize(block + count * kLine - 1);
    char* out = &text[block];
    for (size_t m = 0; m < count; ++m) {
      const size_t leadBytes = m == 0 ? sizeof lead - 1 : sizeof lead;
      memcpy(out, m == 0 ? lead + 1 : lead, leadBytes);
      out += leadBytes;
      // HeldPlaceOf leads from the day to the map that serves it, so equal days copy the same
      // digits.
      memcpy(out, &digits[view.HeldPlaceOf(m) * kDayMapDigits], kDayMapDigits);
      out += kDayMapDigits;
      *out++ = '"';
    }
    text += '\n';
    text.append(kViewIndent, ' ');
    copied = opening + 1;  // its "]" follows
  }
  // Brings the rest, from the last "]" on, or the whole skeleton when no schedule has maps.
  text.append(skeleton, copied, std::string::npos);
}

// Gives the sets a load would give after the commit, without parsing the text just written. It is
// false, with `sets` untouched, when a name would not come back from UTF-8 unchanged, as the copy
// would then differ from the file.
bool ScNodeStore::SetsAsReadBack(const ScPendingChange& change, ScGroupSchSetList& sets) {
  auto readsBack = [](const RWWString& text) {
    return zq::ReadsBackFromUtf8(text.data(), text.length());
  };
  for (const ScScheduleSet& set : change.encodedFrom) {
    if (!readsBack(set.m_name)) return false;
    for (const ScSchedule& schedule : set.m_schedules) {
      if (!readsBack(schedule.m_name)) return false;
    }
    for (const RWWString& name : set.ResNames()) {
      if (!readsBack(name)) return false;
    }
  }
  // Built as DecodeSet builds a set read from the store: the same fields, the cursor at its
  // start, and equal maps of a large view shared.
  ScGroupSchSetList read;
  read.m_sets.reserve(change.encodedFrom.size());
  for (const ScScheduleSet& set : change.encodedFrom) {
    read.m_sets.emplace_back(nullptr);
    ScScheduleSet& copy = read.m_sets.back();
    copy.m_name = set.m_name;
    copy.m_schedules.reserve(set.m_schedules.size());
    for (const ScSchedule& schedule : set.m_schedules) {
      copy.m_schedules.push_back(schedule);
      // Sharing is done on the copy; the sets in `change` are left alone.
      copy.m_schedules.back().m_view.ShareEqualMaps();
    }
    copy.m_resNames = set.m_resNames;
  }
  sets = std::move(read);
  return true;
}

// Order counts: the same schedules or resource names in another sequence make a different set. The
// name and the sizes are compared first, which also allows the loops below to index both sides
// together.
bool ScNodeStore::SameSet(const ScScheduleSet& left, const ScScheduleSet& right) {
  const std::vector<RWWString>& leftNames = left.ResNames();
  const std::vector<RWWString>& rightNames = right.ResNames();
  if (!(left.m_name == right.m_name) || leftNames.size() != rightNames.size() ||
      left.m_schedules.size() != right.m_schedules.size()) {
    return false;
  }
  // Equal m_resNames settle the question at once; only otherwise are the names compared one by
  // one.
  if (left.m_resNames != right.m_resNames) {
    for (size_t i = 0; i < leftNames.size(); ++i) {
      if (!(leftNames[i] == rightNames[i])) return false;
    }
  }
  for (size_t i = 0; i < left.m_schedules.size(); ++i) {
    const ScSchedule& a = left.m_schedules[i];
    const ScSchedule& b = right.m_schedules[i];
    if (!(a.m_name == b.m_name) || a.m_view.m_type != b.m_view.m_type ||
        !a.m_view.SameMaps(b.m_view)) {
      return false;
    }
  }
  return true;
}

bool ScNodeStore::EncodeSets(const ScGroupSchSetList& sets, Json& out) {
  // EncodeSet writes a view of any type and count, so the check has to come first. `out` is left
  // alone when it fails.
  if (!SetsUsable(sets)) return false;
  Json encoded = Json::array();
  for (const ScScheduleSet& set : sets.m_sets) encoded.push_back(EncodeSet(set));
  out = std::move(encoded);
  return true;
}

// ---------------------------------------------------------------------------------------------
// ".set": node settings.

ScStatus ScNodeStore::DecodeSettings(const Json& doc,
                                     std::vector<std::pair<std::wstring, std::wstring>>& settings) {
  std::vector<std::pair<std::wstring, std::wstring>> found;
  auto it = doc.find("settings");
  if (it != doc.end()) {
    if (!it->is_object()) return SC_ERR_FORMAT;
    // The settings come in the sorted order of their keys, not in that of the file, because the
    // parsed object is kept sorted. One value that is not a string refuses the document.
    for (auto item = it->begin(); item != it->end(); ++item) {
      std::wstring name, value;
      if (!item.value().is_string() || !zq::FromUtf8(item.key(), name) ||
          !zq::FromUtf8(item.value().get_ref<const std::string&>(), value)) {
        return SC_ERR_FORMAT;
      }
      found.emplace_back(name, value);
    }
  }
  // Reached without a "settings" field as well, which then empties the caller's list; a failure
  // above leaves that list unchanged.
  settings.swap(found);
  return SC_OK;
}
