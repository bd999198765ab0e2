// The group document: written from the model, read back with every mistake named by line.
#include "host/group_text.h"

#include <cwctype>

#include "common/utf8_text.h"
#include "framework/cstring.h"
#include "host/cli.h"
#include "host/gui/schedule_geometry.h"
#include "host/json_lines.h"
#include "host/model_json.h"
#include "host/schedule_text.h"
#include "schedules/day_map_codec.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Turns groups into a JSON document and reads such a document back into groups. Writing goes from
// GroupsDocument through GroupDocumentJson to ScheduleRangeTexts, which folds days with equal
// times into runs; reading goes from ReadGroupsDocument through DocumentReader to AddRangeText,
// which unfolds them. Both directions share one day order and one set of labels, so a written run
// can be read again. The reader gathers problems instead of stopping at the first, and a single
// problem empties the result.
constexpr int kFormat = 1;

std::string Utf8(const CString& text) { return zq::ToUtf8(static_cast<const wchar_t*>(text)); }
std::string Utf8(const std::wstring& text) { return zq::ToUtf8(text); }

// The days of a kind in the order a person reads a run of them: the week from Monday.
std::vector<ScheduleDay> DaysInReadingOrder(int kind) {
  // DaysOfKind starts the week with Sunday. Moving that day to the end makes Monday index 0 and
  // Sunday index 6, so "Sat-Sun" is the forward run 5 to 6; unrotated it would be refused as
  // running backwards.
  std::vector<ScheduleDay> days = DaysOfKind(kind);
  if (kind == kScheduleWeekly) {
    days.push_back(days.front());
    days.erase(days.begin());
    for (ScheduleDay& day : days) day.label = ShortWeekdayName(day.a);
  }
  return days;
}

// "08:00-12:00, 13:00-17:00", or empty for a day out of service.
std::wstring TimesText(MySchedule& schedule, const ScheduleDay& day) {
  std::wstring text;
  unsigned long start = 0, end = 0;
  // GetDayTime fills in range number i and returns false past the last one, so a day without
  // ranges leaves the text empty.
  for (unsigned long i = 0; schedule.GetDayTime(day.a, day.b, i, &start, &end); ++i) {
    if (i > 0) text += L", ";
    text += static_cast<const wchar_t*>(TimeText(start) + L"-" + TimeText(end));
  }
  return text;
}

// True for an identifier as the model keeps it: hexadecimal, up to sixteen digits.
bool IsIdText(const std::wstring& text) {
  if (text.empty() || text.size() > 16) return false;
  // Digits only: a "0x" in front is refused, because x is no hexadecimal digit.
  for (wchar_t c : text)
    if (!iswxdigit(c)) return false;
  return true;
}

// Folds case one character at a time, for comparing names and days; messages keep the spelling of
// the file.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
  return text;
}

// The index in DaysInReadingOrder(kind) of the day called `name`, or -1.
int DayIndex(int kind, const std::wstring& name) {
  const std::wstring wanted = Lower(Trimmed(name));
  const std::vector<ScheduleDay> days = DaysInReadingOrder(kind);
  for (size_t i = 0; i < days.size(); ++i) {
    if (Lower(static_cast<const wchar_t*>(days[i].label)) == wanted) return static_cast<int>(i);
    // A weekly day also goes by its full name, so the short label and the long form give the same
    // index.
    if (kind == kScheduleWeekly && Lower(WeekdayName(days[i].a)) == wanted)
      return static_cast<int>(i);
  }
  return -1;
}

// Reads "HH:MM" into minutes; false with `problem` for anything else.
bool ReadTime(const std::wstring& text, unsigned long& minutes, std::wstring& problem) {
  const std::wstring t = Trimmed(text);
  // The length is tested first, so the indexing stays inside the text. "8:00" has four characters
  // and is refused; hours need two digits.
  const bool shaped = t.size() == 5 && t[2] == L':' && iswdigit(t[0]) && iswdigit(t[1]) &&
                      iswdigit(t[3]) && iswdigit(t[4]);
  const unsigned hours = shaped ? (t[0] - L'0') * 10u + (t[1] - L'0') : 0;
  const unsigned mins = shaped ? (t[3] - L'0') * 10u + (t[4] - L'0') : 0;
  // 24:00 is allowed as the end of a day and gives 1440, while 24:05 is refused.
  if (!shaped || mins > 59 || hours > 24 || (hours == 24 && mins > 0)) {
    problem = L"\"" + t + L"\" is no time of day (00:00 to 24:00)";
    return false;
  }
  minutes = hours * 60 + mins;
  // For example, "08:02" gives 482 minutes, which leaves 2 when divided by 5.
  if (minutes % 5 != 0) {
    problem = L"\"" + t + L"\" is not on the five-minute grid the node keeps";
    return false;
  }
  return true;
}

// Walks the parsed document and builds groups, noting each problem under the path of the value at
// fault so that its line can be found. The parsed document is held by reference and must outlive
// the reader.
class DocumentReader {
 public:
  DocumentReader(const JsonWithLines& doc, const std::wstring& node) : m_doc(doc), m_node(node) {}

  // May append good groups although others are bad; the caller must look at `problems` before
  // using any.
  void Read(std::vector<std::unique_ptr<MyResGroup>>& groups) {
    const Json& root = m_doc.document;
    if (!root.is_object()) return Problem("", "", L"the document is no JSON object");
    CheckMembers(root, "", {"format", "groups"});
    // Reading goes on after a wrong format, so the mistakes in the groups are told in the same
    // run.
    if (!root.contains("format") || root["format"] != kFormat)
      Problem("/format", "format", L"this reads format 1 only");
    if (!root.contains("groups") || !root["groups"].is_array())
      return Problem("/groups", "groups", L"a list of groups is needed");
    const Json& list = root["groups"];
    // Each name is kept with its path, so that a clash can point to the line of the earlier group.
    std::vector<std::pair<std::wstring, std::string>> names;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = "/groups/" + std::to_string(i);
      // A clash is told whatever else is wrong with either group.
      std::wstring name;
      // A missing, blank or non-text name is passed over quietly here, because ReadGroup reports
      // it.
      if (list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string() &&
          zq::FromUtf8(list[i]["name"].get<std::string>(), name) && !Trimmed(name).empty()) {
        name = Trimmed(name);
        // There is no stop at the first match: a third group of the same name is reported against
        // both earlier ones.
        for (const auto& earlier : names) {
          if (Lower(earlier.first) != Lower(name)) continue;
          Problem(at + "/name", "name",
                  L"the name \"" + name + L"\" is already the group's on line " +
                      std::to_wstring(m_doc.LineOf(earlier.second)));
        }
        names.emplace_back(name, at + "/name");
      }
      // A null group has had its problem noted already.
      auto group = ReadGroup(list[i], at);
      if (group) groups.push_back(std::move(group));
    }
  }

  // Decides whether the document is accepted. A group can be returned although it has an entry
  // here, for instance for an unknown field, so a non-null group alone proves nothing.
  std::vector<std::wstring> problems;

 private:
  void Problem(const std::string& at, const std::string& field, const std::wstring& what) {
    std::wstring text = L"line " + std::to_wstring(m_doc.LineOf(at));
    if (!field.empty()) {
      std::wstring wide;
      zq::FromUtf8(field, wide);
      text += L", field \"" + wide + L"\"";
    }
    problems.push_back(text + L": " + what);
  }

  // Refusing unknown fields catches misspelled optional ones, which would otherwise be dropped
  // without a word.
  void CheckMembers(const Json& object, const std::string& at,
                    std::initializer_list<const char*> known) {
    for (auto member = object.begin(); member != object.end(); ++member) {
      bool ok = false;
      for (const char* name : known) ok |= member.key() == name;
      // The key comes from the file and may hold any character, so it passes through PointerStep
      // before it joins the path.
      if (!ok) Problem(at + "/" + PointerStep(member.key()), member.key(), L"no such field here");
    }
  }

  // The text of `object[name]`, trimmed when `trim`; false (with a problem) when it is given
  // but no text, or is missing although `required`.
  bool Text(const Json& object, const std::string& at, const char* name, bool required,
            std::wstring& out, bool trim = true) {
    out.clear();
    if (!object.contains(name)) {
      // A missing field has no line of its own, so the path of the enclosing object is given.
      if (required) Problem(at, name, L"is missing");
      return !required;
    }
    const Json& value = object[name];
    // The type is tested first because get<std::string>() throws on any other JSON type.
    if (!value.is_string() || !zq::FromUtf8(value.get<std::string>(), out)) {
      Problem(at + "/" + name, name, L"must be a text");
      return false;
    }
    // The description is read with `trim` off, so blanks at its ends survive an export and import.
    if (trim) out = Trimmed(out);
    return true;
  }

  // A list of texts at `object[name]` (missing: none).
  bool TextList(const Json& object, const std::string& at, const char* name,
                std::vector<std::wstring>& out) {
    out.clear();
    if (!object.contains(name)) return true;
    const Json& list = object[name];
    if (!list.is_array()) {
      Problem(at + "/" + name, name, L"must be a list of texts");
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
      std::wstring text;
      if (!list[i].is_string() || !zq::FromUtf8(list[i].get<std::string>(), text) ||
          Trimmed(text).empty()) {
        Problem(at + "/" + name + "/" + std::to_string(i), name, L"must hold texts that are not blank");
        ok = false;
        // Goes on after a bad entry, so that one run tells them all.
        continue;
      }
      out.push_back(Trimmed(text));
    }
    return ok;
  }

  // Files every key of `object[name]` in `table`; identifiers must be hexadecimal id text.
  bool Keys(const Json& object, const std::string& at, const char* name, bool identifiers,
            hashTable& table) {
    // The keys themselves are the content of the table; they are filed with a null value.
    // Attributes and events must be identifiers, while properties may be any text that is not
    // blank.
    std::vector<std::wstring> keys;
    if (!TextList(object, at, name, keys)) return false;
    bool ok = true;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (identifiers && !IsIdText(keys[i])) {
        Problem(at + "/" + name + "/" + std::to_string(i), name,
                L"\"" + keys[i] + L"\" is no identifier (hexadecimal, as export writes it)");
        ok = false;
        continue;
      }
      table.Add(nullptr, keys[i].c_str());
    }
    return ok;
  }

  std::unique_ptr<MyResGroup> ReadGroup(const Json& value, const std::string& at) {
    if (!value.is_object()) {
      Problem(at, "", L"a group must be a JSON object");
      return nullptr;
    }
    CheckMembers(value, at, {"name", "description", "type", "attributes", "events", "properties",
                             "schedules"});
    // Filled in even while problems turn up, since a faulty group is thrown away as a whole at the
    // end.
    auto group = std::make_unique<MyResGroup>();
    bool ok = true;
    std::wstring name, description;
    if (Text(value, at, "name", true, name) && name.empty()) {
      Problem(at + "/name", "name", L"a group needs a name that is not blank");
      ok = false;
    }
    group->SetName(name.c_str());
    if (Text(value, at, "description", false, description, false)) {
      CString text(description.c_str());
      group->SetDescription(&text);
    } else {
      ok = false;
    }
    // Without a "type" the group keeps the value its constructor gave it. A fraction such as 1.5
    // or a quoted "1" is refused.
    if (value.contains("type")) {
      if (value["type"].is_number_integer())
        group->m_groupType = value["type"].get<int>();
      else
        Problem(at + "/type", "type", L"must be a whole number"), ok = false;
    }
    // The &= runs each call even when an earlier one failed; && would stop and hide the later
    // problems.
    ok &= Keys(value, at, "attributes", true, group->m_attributes);
    ok &= Keys(value, at, "events", true, group->m_events);
    ok &= Keys(value, at, "properties", false, group->m_properties);
    if (value.contains("schedules")) {
      const Json& list = value["schedules"];
      if (!list.is_array()) {
        Problem(at + "/schedules", "schedules", L"must be a list of schedules");
        return nullptr;
      }
      std::vector<std::wstring> names;
      for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = at + "/schedules/" + std::to_string(i);
        MySchedule schedule;
        if (!ReadSchedule(list[i], where, schedule)) {
          // A schedule that failed is not added to `names`, so a later one of the same name is not
          // told of a clash with it.
          ok = false;
          continue;
        }
        const std::wstring scheduleName = static_cast<const wchar_t*>(schedule.m_name);
        for (const std::wstring& earlier : names) {
          // Names that differ only in case clash, because schedules are looked up by name with
          // case ignored.
          if (Lower(earlier) != Lower(scheduleName)) continue;
          Problem(where + "/name", "name",
                  L"the group has another schedule called \"" + scheduleName + L"\"");
          ok = false;
        }
        names.push_back(scheduleName);
        group->AddSchedule(&schedule);
      }
    }
    return ok ? std::move(group) : nullptr;
  }

  bool ReadSchedule(const Json& value, const std::string& at, MySchedule& schedule) {
    if (!value.is_object()) {
      Problem(at, "", L"a schedule must be a JSON object");
      return false;
    }
    CheckMembers(value, at, {"name", "kind", "resources", "ranges"});
    bool ok = true;
    std::wstring name, kind;
    if (Text(value, at, "name", true, name) && name.empty()) {
      Problem(at + "/name", "name", L"a schedule needs a name that is not blank");
      ok = false;
    }
    schedule.m_name = name.c_str();
    if (Text(value, at, "kind", true, kind)) {
      // Zero stands for "none matched". The comparison is exact, against the words export writes,
      // so another letter case is refused.
      int known = 0;
      for (int named : {kScheduleDaily, kScheduleWeekly, kScheduleYearly})
        if (kind == static_cast<const wchar_t*>(KindName(named))) known = named;
      if (known != 0) schedule.m_kind = known;
      else Problem(at + "/kind", "kind", L"\"" + kind + L"\" is no kind (daily, weekly or yearly)"), ok = false;
    } else {
      ok = false;
    }
    std::vector<std::wstring> resources, ranges;
    ok &= TextList(value, at, "resources", resources);
    // Each resource gets the node name handed to the reader, as the document has no field for it.
    for (const std::wstring& key : resources) {
      MyResource resource;
      resource.m_keyName = key.c_str();
      resource.m_nodeName = m_node.c_str();
      schedule.m_resources.AddTail(resource);
    }
    // TextList comes first, so problems in the list's own shape are told in any case. The range
    // texts are parsed only if all is well so far: without a known kind their day names have no
    // meaning.
    if (!TextList(value, at, "ranges", ranges) || !ok) return false;
    for (size_t i = 0; i < ranges.size(); ++i) {
      std::wstring problem;
      if (AddRangeText(schedule, ranges[i], problem)) continue;
      Problem(at + "/ranges/" + std::to_string(i), "ranges", problem);
      ok = false;
    }
    return ok;
  }

  const JsonWithLines& m_doc;
  std::wstring m_node;
};

}  // namespace

// Joins neighbouring days with equal times. With Monday to Friday at 08:00-18:00, Saturday empty
// and Sunday at 10:00-12:00, the result is "Mon-Fri 08:00-18:00" and "Sun 10:00-12:00".
std::vector<std::wstring> ScheduleRangeTexts(MySchedule& schedule) {
  std::vector<std::wstring> texts;
  const std::vector<ScheduleDay> days = DaysInReadingOrder(schedule.m_kind);
  for (size_t first = 0; first < days.size();) {
    const std::wstring times = TimesText(schedule, days[first]);
    size_t last = first;
    while (last + 1 < days.size() && TimesText(schedule, days[last + 1]) == times) ++last;
    // A run of days without times is left out, so a schedule wholly out of service gives an empty
    // list.
    if (!times.empty()) {
      std::wstring run = static_cast<const wchar_t*>(days[first].label);
      if (last > first) run += L"-" + std::wstring(static_cast<const wchar_t*>(days[last].label));
      texts.push_back(run + L" " + times);
    }
    // Starts behind the run just handled; `last` is at least `first`, so the loop moves on by one
    // day or more.
    first = last + 1;
  }
  return texts;
}

OrderedJson GroupDocumentJson(MyResGroup& group) {
  CString description;
  group.GetDescription(&description);
  OrderedJson schedules = OrderedJson::array();
  MySchedule* schedule = nullptr;
  for (int s = 0; group.GetSchedule(s, &schedule); ++s) {
    OrderedJson resources = OrderedJson::array();
    // GetNext returns the current element and moves `at` on, which becomes null after the last
    // one.
    for (POSITION at = schedule->m_resources.GetHeadPosition(); at;)
      resources.push_back(Utf8(schedule->m_resources.GetNext(at).m_keyName));
    OrderedJson ranges = OrderedJson::array();
    for (const std::wstring& text : ScheduleRangeTexts(*schedule)) ranges.push_back(Utf8(text));
    OrderedJson entry;
    entry["name"] = Utf8(schedule->GetName());
    entry["kind"] = Utf8(KindName(schedule->m_kind));
    entry["resources"] = resources;
    entry["ranges"] = ranges;
    schedules.push_back(entry);
  }
  // The ordered JSON type keeps the order of insertion, so this is the order in the exported file.
  // Differences in the commands and the known fields in ReadGroup use the same key names; rename
  // them together.
  OrderedJson json;
  json["name"] = Utf8(group.GetName());
  json["description"] = Utf8(description);
  json["type"] = group.m_groupType;
  json["attributes"] = TableKeys(group.m_attributes);
  json["events"] = TableKeys(group.m_events);
  json["properties"] = TableKeys(group.m_properties);
  json["schedules"] = schedules;
  return json;
}

OrderedJson GroupsDocument(const std::vector<MyResGroup*>& groups) {
  OrderedJson list = OrderedJson::array();
  for (MyResGroup* group : groups) list.push_back(GroupDocumentJson(*group));
  OrderedJson document;
  // The reader accepts exactly this number, so raising it makes files written earlier unreadable
  // unless Read is changed too.
  document["format"] = kFormat;
  document["groups"] = list;
  return document;
}

// Adds one text such as "Mon-Fri 08:00-12:00, 13:00-17:00" to the schedule, on top of the times it
// has. Everything is parsed before the first AddTime, so a text that is refused leaves the
// schedule as it was.
bool AddRangeText(MySchedule& schedule, const std::wstring& text, std::wstring& problem) {
  // The times start at the first word with a colon in it; what stands before names the days.
  size_t timesAt = std::wstring::npos;
  for (size_t at = 0; at < text.size();) {
    while (at < text.size() && iswspace(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !iswspace(text[end])) ++end;
    // In "Mon-Fri 08:00-18:00" the word at 0 has no colon and the one at 8 has, so the times start
    // at 8. Going by words lets the days hold blanks, as in "Mon - Fri".
    if (text.substr(at, end - at).find(L':') != std::wstring::npos) {
      timesAt = at;
      break;
    }
    at = end;
  }
  if (timesAt == std::wstring::npos) {
    problem = L"\"" + text + L"\" names no times (as in \"Mon-Fri 08:00-18:00\")";
    return false;
  }
  const std::wstring daysText = Trimmed(text.substr(0, timesAt));
  const std::vector<ScheduleDay> days = DaysInReadingOrder(schedule.m_kind);
  // Covers all days of the kind; this stands when a daily schedule is given times alone.
  size_t first = 0, last = days.size() - 1;
  if (daysText.empty()) {
    if (schedule.m_kind != kScheduleDaily) {
      problem = L"\"" + text + L"\" names no day";
      return false;
    }
  } else {
    // Without a dash, substr(0, npos) takes the whole text and `to` repeats it, so "Sat" is a run
    // of one day.
    const size_t dash = daysText.find(L'-');
    const std::wstring from = daysText.substr(0, dash);
    const std::wstring to = dash == std::wstring::npos ? from : daysText.substr(dash + 1);
    const int a = DayIndex(schedule.m_kind, from), b = DayIndex(schedule.m_kind, to);
    if (a < 0 || b < 0) {
      problem = L"unknown day \"" + Trimmed(a < 0 ? from : to) + L"\" for a " +
                static_cast<const wchar_t*>(KindName(schedule.m_kind)) + L" schedule";
      return false;
    }
    // In the week from Monday, "Fri-Mon" gives 4 and 0 and is refused; it has to be given as two
    // texts.
    if (b < a) {
      problem = L"the days \"" + daysText + L"\" run backwards";
      return false;
    }
    first = static_cast<size_t>(a);
    last = static_cast<size_t>(b);
  }
  std::wstring times = text.substr(timesAt);
  std::vector<std::pair<unsigned long, unsigned long>> ranges;
  // The <= lets a trailing comma be seen: "08:00-12:00," has 12 characters, so after the comma
  // `at` is 12 and an empty piece is read and refused. Without that comma `at` ends one past the
  // size and the loop stops.
  for (size_t at = 0; at <= times.size();) {
    size_t comma = times.find(L',', at);
    if (comma == std::wstring::npos) comma = times.size();
    const std::wstring range = Trimmed(times.substr(at, comma - at));
    at = comma + 1;
    const size_t dash = range.find(L'-');
    unsigned long start = 0, end = 0;
    if (dash == std::wstring::npos) {
      problem = L"\"" + range + L"\" is no range of times (as in \"08:00-18:00\")";
      return false;
    }
    if (!ReadTime(range.substr(0, dash), start, problem) ||
        !ReadTime(range.substr(dash + 1), end, problem))
      return false;
    // An empty range such as 08:00-08:00 is refused too. So is 22:00-06:00, with 1320 before 360;
    // times across midnight need 22:00-24:00 on one day and 00:00-06:00 on the next.
    if (end <= start) {
      problem = L"\"" + range + L"\" ends before it starts";
      return false;
    }
    ranges.emplace_back(start, end);
  }
  // Each range goes to each day of the run: "Mon-Fri" with two ranges makes ten AddTime calls.
  for (size_t day = first; day <= last; ++day)
    for (const auto& range : ranges) schedule.AddTime(days[day].a, days[day].b, range.first, range.second);
  return true;
}

bool ReadGroupsDocument(const std::string& text, const std::wstring& node,
                        std::vector<std::unique_ptr<MyResGroup>>& groups,
                        std::vector<std::wstring>& problems) {
  groups.clear();
  problems.clear();
  JsonWithLines doc;
  std::string parseProblem;
  if (!ParseJsonWithLines(text, doc, parseProblem)) {
    std::wstring wide;
    zq::FromUtf8(parseProblem, wide);
    // Text that is no JSON gives this single problem, in the parser's words, since there is no
    // document to walk.
    problems.push_back(wide);
    return false;
  }
  DocumentReader reader(doc, node);
  reader.Read(groups);
  problems = reader.problems;
  // Drops the good groups as well, so a caller gets either the whole document or no group from it.
  if (!problems.empty()) groups.clear();
  return problems.empty();
}
