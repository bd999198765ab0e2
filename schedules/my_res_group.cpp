// MyResGroup: construction, copying and the schedule list of a resource group.
#include "schedules/my_res_group.h"

// Builds, copies and edits a resource group that keeps its schedules by value in a list. Copy
// construction runs the default constructor first and then the assignment, so the tables and the
// list exist before they are filled. Schedules go in as copies and are reached by position through
// FindIndex.
MyResGroup::MyResGroup()
    : m_events(HASH_TABLE_SIZE),
      m_attributes(HASH_TABLE_SIZE),
      m_properties(HASH_TABLE_SIZE),
      m_extra(0),
      m_groupType(0),
      m_isNew(0),
      m_description(L""),
      m_schedules(LIST_BLOCK_SIZE) {}

MyResGroup::MyResGroup(MyResGroup& source) : MyResGroup() { *this = source; }

MyResGroup& MyResGroup::operator=(MyResGroup& source) {
  // Without this test a self-assignment would empty the list with RemoveAll before the loop below
  // could copy it.
  if (this == &source) return *this;
  SetName(source.GetName());
  m_events = source.m_events;
  m_attributes = source.m_attributes;
  m_properties = source.m_properties;
  m_extra = source.m_extra;
  m_groupType = source.m_groupType;
  m_origName = source.m_origName;
  m_description = source.m_description;
  m_schedules.RemoveAll();
  for (POSITION pos = source.m_schedules.GetHeadPosition(); pos != nullptr;) {
    m_schedules.AddTail(source.m_schedules.GetNext(pos));
  }
  return *this;
}

MyResGroup::~MyResGroup() = default;

void MyResGroup::SetNewFlag() { m_isNew = 1; }

CString MyResGroup::GetOrigName() { return m_origName; }

void MyResGroup::SetOrigName(const wchar_t* name) { m_origName = name; }

void MyResGroup::GetDescription(CString* description) const { *description = m_description; }

void MyResGroup::SetDescription(const CString* description) { m_description = *description; }

int MyResGroup::GetSchedule(int index, MySchedule** schedule) {
  POSITION pos = m_schedules.FindIndex(index);
  if (pos == nullptr) return 0;
  *schedule = &m_schedules.GetAt(pos);
  return 1;
}

void MyResGroup::AddSchedule(MySchedule* schedule) {
  if (schedule != nullptr) m_schedules.AddTail(*schedule);
}

void MyResGroup::RemoveSchedule(int index) {
  // Later schedules move down one place: after removing index 0, the old index 1 is index 0, so
  // several removals should run from the highest index.
  POSITION pos = m_schedules.FindIndex(index);
  if (pos != nullptr) m_schedules.RemoveAt(pos);
}

int MyResGroup::GetResourceName(int, CString*) { return 0; }
