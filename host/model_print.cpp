// The model printed as an indented outline.
#include "host/model_print.h"

#include "components/my_component.h"
#include "host/cli.h"
#include "host/console.h"
#include "host/schedule_text.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "schedules/my_res_group.h"
#include "schedules/my_schedule.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"
#include "tree/my_res_root.h"
#include "tree/my_root.h"

namespace {

// Prints the model top down as indented lines. PrintModel walks Root's realms, nodes and
// components, then the groups of ResRoot, and calls PrintSchedule for each schedule of a group.
// PrintSchedule and PrintScheduleGrid share one header line and differ in what follows it: ranges
// in words or a drawn grid.
const wchar_t* YesNo(int answer) { return answer ? L"yes" : L"no"; }

// Writes no line end, so that several lists can follow each other on one line; the caller ends it.
// An empty list leaves just the title and its colon.
void PrintKeys(const wchar_t* title, CList<CString, CString&>& keys) {
  Print(L"  %s:", title);
  for (POSITION at = keys.GetHeadPosition(); at;) Print(L" %s", Text(keys.GetNext(at)));
}

// "schedule "NAME" (weekly), 2 resources".
void PrintScheduleHeader(MySchedule& schedule, const wchar_t* indent) {
  // The pointers from Text and c_str are good only as long as their strings. Temporaries made
  // inside this call last until it returns; keeping such a pointer in a variable beforehand would
  // leave it dangling.
  Print(L"%sschedule \"%s\" (%s), %s\n", indent, Text(schedule.GetName()),
        Text(KindName(schedule.m_kind)),
        Counted(schedule.m_resources.GetCount(), L"resource", L"resources").c_str());
}

}  // namespace

void PrintSchedule(MySchedule& schedule) {
  PrintScheduleHeader(schedule, L"    ");
  for (const CString& line : RangeLines(schedule)) Print(L"      %s\n", Text(line));
}

void PrintScheduleGrid(MySchedule& schedule) {
  PrintScheduleHeader(schedule, L"    ");
  for (const CString& line : ScheduleTextGrid(schedule)) Print(L"      %s\n", Text(line));
}

void PrintModel() {
  Print(L"  %s\n", Text(Root.GetName()));
  for (int r = 0; MyRealm* realm = Root.GetRealm(r); ++r) {
    Print(L"    realm \"%s\"\n", Text(realm->GetName()));
    for (int n = 0; MyNode* node = realm->GetNode(n); ++n) {
      Print(L"      node \"%s\"\n", Text(node->GetName()));
      // The widths line the columns up but cut nothing: a component name longer than 20 characters
      // pushes the rest of its row to the right.
      for (int c = 0; MyComponent* component = node->GetComponent(c); ++c)
        Print(L"        %-20s %-7s dialog %-3s properties %-3s advanced %-3s resources %-3s\n",
              Text(component->GetName()), component->isValid() ? L"bound" : L"unbound",
              YesNo(component->hasDialog()), YesNo(component->hasProperties()),
              YesNo(component->hasAdvanced()), YesNo(component->hasResources()));
    }
  }
  for (int g = 0; MyResGroup* group = ResRoot.GetResGroup(g); ++g) {
    CString description;
    group->GetDescription(&description);
    Print(L"  group \"%s\": %s\n", Text(group->GetName()), Text(description));
    MySchedule* schedule = nullptr;
    for (int s = 0; group->GetSchedule(s, &schedule); ++s) PrintSchedule(*schedule);
  }
}

void PrintResources(MyResList& list) {
  for (int i = 0; MyResource* resource = list.GetResource(i); ++i) {
    // The line stays open through the three PrintKeys calls below and is closed by the separate
    // line end after them.
    Print(L"    %-21s", Text(resource->GetName()));
    PrintKeys(L"attributes", resource->m_attributes);
    PrintKeys(L"events", resource->m_events);
    PrintKeys(L"properties", resource->m_properties);
    Print(L"\n");
  }
}
