// Readable summaries of what a schedule holds, so that a failing comparison shows every day.
#pragma once

#include <windows.h>

#include <cwchar>
#include <map>
#include <string>
#include <utility>

#include "schedules/my_schedule.h"

// Every day of `schedule` in key order (a, then b): "(a,b) s-e s-e; (a,b) ...". The days are
// found through the table's own iteration, so days of any key show up, also unexpected ones.
inline std::string DaysText(MySchedule& schedule) {
  std::map<std::pair<int, int>, MyDay*> days;
  void* cursor = nullptr;
  CString key;
  void* value = nullptr;
  while (schedule.m_days.GetNext(cursor, key, value)) {
    unsigned long number = wcstoul(static_cast<const wchar_t*>(key), nullptr, 10);
    days[{static_cast<int>(number >> 16), static_cast<int>(number & 0xffff)}] =
        static_cast<MyDay*>(value);
  }
  std::string text;
  for (auto& entry : days) {
    if (!text.empty()) text += "; ";
    text += "(" + std::to_string(entry.first.first) + "," + std::to_string(entry.first.second) + ")";
    unsigned long start = 0;
    unsigned long end = 0;
    for (unsigned long i = 0; entry.second->GetTime(i, &start, &end); ++i) {
      text += " " + std::to_string(start) + "-" + std::to_string(end);
    }
  }
  return text;
}

// The resources of `schedule` in order: "name/key@node" separated by blanks.
inline std::string ResourcesText(MySchedule& schedule) {
  auto narrow = [](const CString& wide) {
    std::string text;
    for (const wchar_t* p = wide; *p; ++p) text += static_cast<char>(*p);
    return text;
  };
  std::string text;
  for (POSITION pos = schedule.m_resources.GetHeadPosition(); pos != nullptr;) {
    MyResource& resource = schedule.m_resources.GetNext(pos);
    if (!text.empty()) text += " ";
    text += narrow(resource.GetName()) + "/" + narrow(resource.m_keyName) + "@" +
            narrow(resource.m_nodeName);
  }
  return text;
}
