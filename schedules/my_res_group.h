// MyResGroup: a resource group of the node, with its key sets and its schedules.
#pragma once

#include "framework/clist.h"
#include "framework/cstring.h"
#include "iface/plugin_support.h"
#include "iface/sysconfig.h"
#include "iface/zenquil_export.h"
#include "schedules/my_schedule.h"
#include "tree/named_object.h"

class SharedTexts;

// A resource group. Its NamedObject name is the current name, which the editor may change;
// m_origName is the name it is stored under in the system configuration (empty if never
// stored). The three tables are sets of keys (every value is null): event and attribute
// identifiers as "%I64x" text, property key names. The group owns its schedules, held as values.
class ZENQUIL_API MyResGroup : public NamedObject {
 public:
  // Empty names, description "", empty tables, no schedules, m_extra, m_groupType, m_isNew 0.
  MyResGroup();
  // A group constructed as above (so not marked new) and then assigned from `source`.
  MyResGroup(MyResGroup& source);
  // Copies, in order: the current name, the three tables, m_extra, m_groupType, the stored
  // name, the description; then replaces the schedules by copies of the source's. m_isNew is
  // left as it was. Self-assignment changes nothing. Returns this group.
  MyResGroup& operator=(MyResGroup& source);
  // Destroys the schedules, the strings, the tables and the NamedObject part.
  ~MyResGroup() override;

  // Marks the group as not yet stored: m_isNew := 1.
  void SetNewFlag();
  // A copy of the stored name.
  CString GetOrigName();
  // Replaces the stored name with `name` (null gives an empty name).
  void SetOrigName(const wchar_t* name);
  // *description := the description.
  void GetDescription(CString* description) const;
  // The description := *description.
  void SetDescription(const CString* description);
  // *schedule := schedule `index` (from 0, in list order), still owned by the group and valid
  // until it is removed or the group is assigned or destroyed; returns 1. Returns 0 and writes
  // nothing for an index out of range.
  int GetSchedule(int index, MySchedule** schedule);
  // Appends a copy of *schedule; the argument stays the caller's. Null adds nothing.
  void AddSchedule(MySchedule* schedule);
  // Removes and destroys schedule `index`; an index out of range does nothing.
  void RemoveSchedule(int index);
  // Groups name no resource: always 0, and *name is left as it was.
  int GetResourceName(int index, CString* name);

  // Appends one schedule per schedule set that *system holds for this group (found by its
  // current name) on the node the system addresses; sets sharing a name give one schedule (see
  // ReadNodeSchedules). The schedules already held stay. Reads the system only; null does
  // nothing.
  void ReadSchedules(ScSystem* system);
  // As ReadSchedules(system), with the node's and the resources' names shared through `texts`
  // with the other groups of the same load.
  void ReadSchedules(ScSystem* system, SharedTexts& texts);
  // Stores the group in `system`'s node: records the deletion of the stored group (the stored
  // name), the group anew under its current name with its description, type, attributes,
  // events and properties (each with the first value that the node's resource types define
  // for it, if any), one schedule set per schedule, and commits. Each schedule then keeps only
  // the days of its kind. With a null `system` a system of the installation's default node is
  // made, loaded whole (settings too) and destroyed here; when a node file fails to load,
  // nothing is stored. After a successful commit the stored name is the current name and, when
  // `notify` is non-zero, the running subsystem manager is told: a new group (m_isNew, which is
  // then cleared) or a changed one. A current name that another stored group holds is refused,
  // and that group stays. A group without a name is not written at all and no commit is made.
  // After a failed commit the store, the stored name and m_isNew stay as they were and nothing
  // is announced. Nothing is returned: the commit's status is `system`'s GetLastCommitStatus,
  // and, also for a null `system`, ScLastCommitStatus right after the call.
  void WriteOut(ScSystem* system, int notify);
  // Stores the `count` groups of `groups` in `system`'s node in one commit, each recorded as
  // WriteOut records it (a null `system`: the default node, loaded whole as WriteOut loads it):
  // all of them, or none when the commit fails. A group without a name refuses the whole call
  // before anything is recorded (SC_ERR_ARG). After a successful commit every group's stored
  // name is its current name and, when `notify` is non-zero, the running subsystem manager is
  // told once per group, as WriteOut tells it (new or changed). After a failed commit the store
  // and every group stay as they were and nothing is announced. Returns the commit's status;
  // no groups at all make no commit (SC_OK).
  static ScStatus WriteOutTogether(ScSystem* system, MyResGroup* const* groups, int count,
                                   int notify);
  // When the subsystem manager runs, sends it the update message about this group under its
  // stored name: change 0 a new group, 1 a changed group, 2 the third group update. Any other
  // change sends nothing. Failures are not reported.
  void NotifySubman(int change);
  // Removes the group of the stored name from `system`'s node (a null `system`: the
  // installation's default node, loaded whole as WriteOut loads it) and commits; after a
  // successful commit the group's sets are emptied on every node of a multinode installation,
  // the running subsystem manager is told (change 2) and the stored name is cleared, so that a
  // later WriteOut stores the group as new. A group that was never stored (empty stored name)
  // is not looked for: SC_ERR_NOT_FOUND, no commit. Returns the commit's status; after a failed
  // commit the store and the group stay as they were and nothing is announced.
  ScStatus DeleteFromStore(ScSystem* system);

  hashTable m_events;      // event identifiers, values null
  hashTable m_attributes;  // attribute identifiers, values null
  hashTable m_properties;  // property key names, values null
  int m_extra;             // carried by copies only
  int m_groupType;         // the system configuration's group type, carried unchanged
  int m_isNew;             // 1: the next notifying write announces a new group
  CString m_origName;      // name in the system configuration
  CString m_description;
  CList<MySchedule, MySchedule&> m_schedules;

 private:
  // Lets the tests reach the private readers and writers.
  friend class MyResGroupTestPeer;

  // A new table (the caller's, with every schedule in it) of one new schedule per distinct set
  // name, filed under that name in the order the names first occur. The first set of a name
  // gives the schedule its days, from its first included schedule only (none: a daily schedule
  // without days); every set of that name adds its resources, with the system's node name.
  hashTable* ReadNodeSchedules(ScSystem* system);
  hashTable* ReadNodeSchedules(ScSystem* system, SharedTexts& texts);
  // Appends a schedule equal to `schedule`, a schedule just read, and takes its days over
  // (`schedule` is left without days): the result of AddSchedule without copying every day.
  void TakeSchedule(MySchedule& schedule);
  // Records the group's sets in `system`, one per schedule in order (named after it, with its
  // resources' key names), dropping each schedule's stale days once it is written. A group
  // without schedules records nothing.
  void WriteSchedules(ScSystem* system);
  // Records in `system` what WriteOut commits: the deletion of the stored group and the group
  // anew under its current name, with its sets. The current name is not empty.
  void RecordWrite(ScSystem* system);
  // What follows a committed write: the stored name becomes the current name and, when
  // `notify` is non-zero, the manager is told of a new group (m_isNew, then cleared) or a
  // changed one.
  void Written(int notify);
  // Empties the schedule sets of the group of the stored name on every node of a multinode
  // installation, or else on the default node, committing each node at once. Failures are not
  // reported.
  void EraseGroupSets();
};
