// Writes the generated node stores.
#include "bench/store_generator.h"

#include <nlohmann/json.hpp>
#include <string>

#include "bench/lean_days.h"
#include "bench/file_io.h"
#include "tests/support/day_map_hex.h"

using Json = nlohmann::json;

namespace {

// Writes a node's two files as JSON text: the resources as concatenated strings, the groups as
// Json values dumped one at a time between brackets written by hand. SlotInService decides each
// slot, DayMapText turns a day into hex, and FirstMaps or YearlyMaps gathers the days.
// WriteGroupStore makes these map lists once and puts the same ones into every set. The files are
// tied by shared names: the groups refer to the "RES" keys and "Prop0" that ResourceFile defines.
constexpr int kSlots = 288;

// The digits of day map `day`, or of a clear map.
std::string DayMapText(int day, bool clear) {
  return DayMapHex([day, clear](int slot) { return !clear && SlotInService(day, slot); });
}

// The first `count` generated maps, as a daily (1) or weekly (7) view holds them.
Json FirstMaps(int count) {
  // An explicit array, so that a count of 0 gives [] and not null.
  Json maps = Json::array();
  for (int day = 0; day < count; ++day) maps.push_back(DayMapText(day, false));
  return maps;
}

// `value` in the layout of a whole document's dump when it starts `level` levels deep.
std::string DumpAtLevel(const Json& value, unsigned level) {
  std::string text;
  // Json::dump cannot start at an indentation, so this uses the library's internal serializer,
  // which a library update may change. Invalid UTF-8 is replaced rather than thrown on.
  nlohmann::detail::serializer<Json> out(nlohmann::detail::output_adapter<char>(text), ' ',
                                         Json::error_handler_t::replace);
  // The step is 2 spaces and the start 2 * level: at level 2 members stand at 6 spaces and the
  // closing brace at 4. The opening brace gets no indentation; the caller writes it.
  out.dump(value, true, false, 2, 2 * level);
  return text;
}

Json YearlyMaps() {
  std::vector<bool> exists(SC_YEARLY_DAYMAPS, false);
  // The map numbers passed in index `exists` unchecked, so they must stay below SC_YEARLY_DAYMAPS.
  // Numbers not visited stay false and become clear maps.
  ForEachLeanDate([&](int, int, int map) { exists[map] = true; });
  Json maps = Json::array();
  for (int map = 0; map < SC_YEARLY_DAYMAPS; ++map) maps.push_back(DayMapText(map, !exists[map]));
  return maps;
}

std::string Numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

Json Set(const std::string& name, int viewType, const Json& maps, const Json& resources) {
  return Json{{"name", name},
              {"resources", resources},
              {"schedules", Json::array({Json{{"name", name},
                                              {"view", Json{{"dayMaps", maps},
                                                            {"type", viewType}}}}})}};
}

// Nothing is escaped, so `prefix` must hold no quote or backslash. ("Event", 150, 2) gives ids 150
// and 151 with keys Event150 and Event151.
std::string Descriptions(const char* prefix, int first, int count) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    if (i) json += ",";
    const std::string key = Numbered(prefix, first + i);
    json += "{\"id\":" + std::to_string(first + i) + ",\"key\":\"" + key + "\",\"label\":\"" +
            key + "\"}";
  }
  return json + "]";
}

// The .res text of one plug-in with two types of two keys each and `resources` resources.
std::string ResourceFile(int resources) {
  std::string types = "[";
  for (int t = 0; t < 2; ++t) {
    if (t) types += ",";
    // Keys count from 0 but type ids from 1. The offsets keep ids apart: Type0 has attributes 0-1
    // and events 50-51, Type1 has 100-101 and 150-151.
    types += "{\"key\":\"" + Numbered("Type", t) + "\",\"id\":" + std::to_string(t + 1) +
             ",\"attributes\":" + Descriptions("Attr", t * 100, 2) +
             ",\"events\":" + Descriptions("Event", t * 100 + 50, 2) +
             ",\"properties\":[{\"key\":\"Prop0\",\"values\":[\"on\",\"off\"]},"
             "{\"key\":\"Prop1\",\"values\":[\"on\",\"off\"]}]}";
  }
  types += "]";
  std::string list = "[";
  for (int r = 0; r < resources; ++r) {
    if (r) list += ",";
    // Key and id must name the same type from the loop above: RES3 gets Type1 and typeId 2.
    list += "{\"key\":\"" + Numbered("RES", r) + "\",\"type\":\"" + Numbered("Type", r % 2) +
            "\",\"label\":\"" + Numbered("Resource ", r) + "\",\"typeId\":" +
            std::to_string(r % 2 + 1) + ",\"number\":" + std::to_string(r) + "}";
  }
  list += "]";
  return "{\"format\":1,\"plugins\":[{\"name\":\"BenchPlugin\",\"label\":\"Bench\","
         "\"packages\":[{\"library\":\"Varnel\",\"tag\":\"General\"}],\"resourceTypes\":" +
         types + ",\"resources\":" + list + "}],\"cores\":[]}";
}

std::wstring NodeFile(const std::wstring& folder, const wchar_t* node, const wchar_t* extension) {
  return folder + L"\\" + node + extension;
}

}  // namespace

bool SlotInService(int day, int slot) {
  // Tested before the shifts, so days 6, 13 and so on ignore them.
  if (day % 7 == 6) return slot >= 0 && slot < kSlots;
  const int shift = day % 4;
  // Ends are exclusive. Day 5 has shift 1: slots 97 to 144 and 157 to 204, the first being 08:05
  // to 12:05.
  return (slot >= 96 + shift && slot < 144 + shift) || (slot >= 156 + shift && slot < 204 + shift);
}

std::wstring GroupName(int g) { return L"Group " + std::to_wstring(g); }

bool WriteGroupStore(const std::wstring& folder, const wchar_t* node,
                     const GroupStoreShape& shape) {
  const Json daily = FirstMaps(1);
  const Json weekly = FirstMaps(7);
  const Json yearly = shape.yearlySets ? YearlyMaps() : Json::array();
  // At least 1, as it divides below.
  const int count = shape.resources > 0 ? shape.resources : 1;
  // The document's dump, written group by group so that a store of many yearly groups never
  // stands whole in memory as parsed JSON.
  std::string text = "{\n  \"format\": 1,\n  \"groups\": [";
  for (int g = 0; g < shape.groups; ++g) {
    // Neighbouring groups share a resource, wrapping at the end: of 3 resources, group 2 names
    // RES2 and RES0.
    const Json resources = Json::array({Numbered("RES", g % count), Numbered("RES", (g + 1) % count)});
    Json sets = Json::array();
    for (int s = 0; s < shape.dailySets; ++s) {
      sets.push_back(Set(Numbered("Daily ", s), 1, daily, resources));
    }
    for (int s = 0; s < shape.weeklySets; ++s) {
      sets.push_back(Set(Numbered("Weekly ", s), 2, weekly, resources));
    }
    for (int s = 0; s < shape.yearlySets; ++s) {
      sets.push_back(Set(Numbered("Yearly ", s), 6, yearly, resources));
    }
    // Json sorts object keys, so their order here does not affect the text.
    const Json group{{"attributes", Json::array({1, 2})},
                     {"desc", "generated"},
                     {"events", Json::array({51})},
                     {"name", Numbered("Group ", g)},
                     {"properties", Json::array({Json{{"desc", ""},
                                                      {"key", "Prop0"},
                                                      {"values", Json::array({"on"})}}})},
                     {"sets", sets},
                     {"type", 1}};
    text += g ? ",\n    " : "\n    ";
    text += DumpAtLevel(group, 2);
  }
  // Without groups the bracket closes on the same line, as a dump shows an empty array.
  text += shape.groups ? "\n  ]\n}\n" : "]\n}\n";
  // If the first write fails, the second is not tried; if the second fails, the .res file remains.
  return WriteFileBytes(NodeFile(folder, node, L".res"), ResourceFile(shape.resources)) &&
         WriteFileBytes(NodeFile(folder, node, L".grp"), text);
}
