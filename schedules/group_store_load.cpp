// MyResRoot: every resource group of the system configuration read into the container.
#include <memory>

#include "dialogs/cprogress.h"
#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "tree/model_text.h"
#include "tree/my_res_root.h"

namespace {

// Files the "%I64x" text of every identifier (CollectableInt64) of `ids` in `keys`, then
// destroys the identifiers and empties the list.
void FileIdentifiers(RWOrdered& ids, hashTable& keys) {
  for (size_t i = 0; i < ids.entries(); ++i) {
    keys.Add(nullptr, IdText(*static_cast<CollectableInt64*>(ids[i])));
  }
  ids.clearAndDestroy();
}

// Fills `target` with everything but the schedules of the stored group `source`.
void ReadGroupTables(ScGroup* source, MyResGroup* target) {
  const CString name = ToCString(source->GetGroupName());
  target->m_groupType = static_cast<int>(source->GetGroupType());
  // Set as the member rather than through SetOrigName's plain text, so that the stored name
  // and the current name share one text until either changes.
  target->m_origName = name;
  target->SetName(name);
  const CString description = ToCString(source->GetDesc());
  target->SetDescription(&description);

  RWOrdered list;
  source->GetAttributes(list);
  FileIdentifiers(list, target->m_attributes);

  source->GetProperties(list);
  for (size_t i = 0; i < list.entries(); ++i) {
    const CollectableWString key = static_cast<ScProperties*>(list[i])->GetKeyname();
    target->m_properties.Add(nullptr, key.data());
  }
  list.clearAndDestroy();

  // The events are read too: writing a group stores m_events as its events, so a group left
  // without them would lose its stored events on its next write.
  source->GetEvents(list);
  FileIdentifiers(list, target->m_events);
}

}  // namespace

int MyResRoot::LoadResourceGroups(ScSystem* system, CProgress* progress) {
  if (progress != nullptr) progress->SetLabel(CString(L"Loading Resource Groups..."));
  if (system == nullptr || system->NumOfGroups() <= 0) return 1;

  // The count is asked again before every group; a cursor that runs out first ends the walk.
  ScGroup* stored = system->GetFirstGroup();
  // The groups of a node name the same node and resources: one text of each serves them all.
  SharedTexts texts;
  for (int i = 0; i < system->NumOfGroups() && stored != nullptr; ++i) {
    std::unique_ptr<MyResGroup> group(new MyResGroup());
    ReadGroupTables(stored, group.get());
    group->ReadSchedules(system, texts);
    if (AddResGroup(group.get())) group.release();
    if (progress != nullptr && progress->Update() == 0) return 0;
    stored = system->GetNextGroup();
  }
  return 1;
}
