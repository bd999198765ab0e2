// Writes the generated node stores as JSON text.
#include "bench/store_generator.h"

#include <string>

#include "bench/scratch_dir.h"

namespace {

constexpr int kSlots = 288;

// The 72 hexadecimal digits of day map `day`.
std::string DayMapHex(int day) {
  std::string hex;
  for (int digit = 0; digit < kSlots / 4; ++digit) {
    int value = 0;
    for (int bit = 0; bit < 4; ++bit) {
      if (SlotInService(day, digit * 4 + bit)) value |= 8 >> bit;
    }
    hex += "0123456789abcdef"[value];
  }
  return hex;
}

std::string DayMaps(int count) {
  std::string json = "[";
  for (int day = 0; day < count; ++day) {
    if (day) json += ",";
    json += "\"" + DayMapHex(day) + "\"";
  }
  return json + "]";
}

std::string Numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

// A schedule set named `name` with one schedule of view `viewType` and `maps` day maps.
std::string Set(const std::string& name, int viewType, const std::string& maps,
                const std::string& resources) {
  return "{\"name\":\"" + name + "\",\"schedules\":[{\"name\":\"" + name +
         "\",\"view\":{\"type\":" + std::to_string(viewType) + ",\"dayMaps\":" + maps +
         "}}],\"resources\":[" + resources + "]}";
}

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

std::string Properties(int count) {
  std::string json = "[";
  for (int i = 0; i < count; ++i) {
    if (i) json += ",";
    json += "{\"key\":\"" + Numbered("Prop", i) + "\",\"values\":[\"on\",\"off\"]}";
  }
  return json + "]";
}

// The .res text of one plug-in with `types` types of `keysEach` keys and `resources` resources.
std::string ResourceFile(int types, int resources, int keysEach) {
  std::string typeList = "[";
  for (int t = 0; t < types; ++t) {
    if (t) typeList += ",";
    typeList += "{\"key\":\"" + Numbered("Type", t) + "\",\"id\":" + std::to_string(t + 1) +
                ",\"attributes\":" + Descriptions("Attr", t * 100, keysEach) +
                ",\"events\":" + Descriptions("Event", t * 100 + 50, keysEach) +
                ",\"properties\":" + Properties(keysEach) + "}";
  }
  typeList += "]";
  std::string resourceList = "[";
  for (int r = 0; r < resources; ++r) {
    if (r) resourceList += ",";
    const int type = types ? r % types : 0;
    resourceList += "{\"key\":\"" + Numbered("RES", r) + "\",\"type\":\"" +
                    Numbered("Type", type) + "\",\"label\":\"" + Numbered("Resource ", r) +
                    "\",\"typeId\":" + std::to_string(type + 1) +
                    ",\"number\":" + std::to_string(r) + "}";
  }
  resourceList += "]";
  return "{\"format\":1,\"plugins\":[{\"name\":\"BenchPlugin\",\"label\":\"Bench\","
         "\"packages\":[{\"library\":\"Varnel\",\"tag\":\"General\"}],\"resourceTypes\":" +
         typeList + ",\"resources\":" + resourceList + "}],\"cores\":[]}";
}

std::wstring NodeFile(const std::wstring& folder, const wchar_t* node, const wchar_t* extension) {
  return folder + L"\\" + node + extension;
}

}  // namespace

bool SlotInService(int day, int slot) {
  if (day % 7 == 6) return slot >= 0 && slot < kSlots;
  const int shift = day % 4;
  return (slot >= 96 + shift && slot < 144 + shift) || (slot >= 156 + shift && slot < 204 + shift);
}

bool WriteGroupStore(const std::wstring& folder, const wchar_t* node,
                     const GroupStoreShape& shape) {
  const std::string weekly = DayMaps(7);
  const std::string yearly = DayMaps(372);
  std::string groups = "[";
  for (int g = 0; g < shape.groups; ++g) {
    if (g) groups += ",";
    const int count = shape.resources > 0 ? shape.resources : 1;
    const std::string resources = "\"" + Numbered("RES", g % count) + "\",\"" +
                                  Numbered("RES", (g + 1) % count) + "\"";
    groups += "{\"name\":\"" + Numbered("Group ", g) + "\",\"desc\":\"generated\",\"type\":1,"
              "\"attributes\":[1,2],\"events\":[51],\"properties\":[{\"key\":\"Prop0\","
              "\"values\":[\"on\"]}],\"sets\":[" +
              Set("Weekly", 2, weekly, resources) + "," + Set("Yearly", 3, yearly, resources) +
              "]}";
  }
  groups += "]";
  return WriteWholeFile(NodeFile(folder, node, L".res"), ResourceFile(2, shape.resources, 2)) &&
         WriteWholeFile(NodeFile(folder, node, L".grp"),
                        "{\"format\":1,\"groups\":" + groups + "}");
}

bool WriteResourceStore(const std::wstring& folder, const wchar_t* node,
                        const ResourceStoreShape& shape) {
  return WriteWholeFile(NodeFile(folder, node, L".res"),
                        ResourceFile(shape.types, shape.resources, shape.keysEach)) &&
         WriteWholeFile(NodeFile(folder, node, L".grp"), "{\"format\":1,\"groups\":[]}");
}
