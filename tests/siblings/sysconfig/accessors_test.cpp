// The accessors, default constructions and copies that ZENQUIL.dll exports for the
// system-configuration classes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "iface/config_store.h"
#include "iface/sysconfig.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/store_text.h"

using storetest::Text;

namespace {

// Loads a small plug-in store from a scratch folder and checks the simple operations of the
// system-configuration classes on it and on objects built in place: setters and getters, dirty
// flags, default constructions and copies. Lists filled by the Get operations hold copies that
// belong to the caller, hence the clearAndDestroy after each use. The last two tests need no store
// and check that group identifiers and the resource names of a set change apart after copying. The
// tests count on this text: two attributes, one resource type, and two downed resources, of which
// the first alone is disabled and has a reason.
const char kRes[] = R"({"format": 1, "plugins": [
  {"name": "P", "label": "Plug", "enabled": true,
   "attributes": [{"id": 10, "label": "Ten"}, {"id": 255, "label": "Max"}],
   "resourceTypes": [{"key": "T", "attributes": [{"id": 10, "label": "Ten"}]}],
   "resources": [{"key": "R1", "type": "T", "disabled": true, "downed": true, "downedReason": "x"},
                 {"key": "R2", "type": "T", "downed": true}]}]})";

// Each test gets its own folder and freshly loaded system, so what one test changes through
// m_plugin does not reach the next.
class AccessorsTest : public testing::Test {
 protected:
  // The store must be on disk before Load, under the node name given to the system. A failed
  // ASSERT here keeps the test body from running, so the tests can use m_plugin without checking
  // it for null.
  void SetUp() override {
    ASSERT_TRUE(m_folder.Write(L"N1.res", kRes));
    m_system = std::make_unique<ScSystem>(-1, -1, -1, 1, L"N1", m_folder.Path().c_str());
    ASSERT_EQ(SC_OK, m_system->Load(-1, -1, 0, 0, nullptr, nullptr));
    m_plugin = m_system->GetFirstPlugin();
    ASSERT_NE(nullptr, m_plugin);
  }

  // The downed reasons of the plug-in's resources, in order.
  static std::vector<std::wstring> Reasons(ScPlugin& plugin) {
    RWOrdered list;
    plugin.GetResources(list);
    std::vector<std::wstring> reasons;
    for (size_t i = 0; i < list.entries(); ++i) {
      // The text is taken out of the object before the list destroys it.
      reasons.push_back(Text(static_cast<ScResources*>(list[i])->GetDownedReason()));
    }
    list.clearAndDestroy();
    return reasons;
  }

  // Members are destroyed in reverse order, so the system goes before the folder it was loaded
  // from. m_plugin comes from the system, and the tests do not delete it.
  ScratchFolder m_folder;
  std::unique_ptr<ScSystem> m_system;
  ScPlugin* m_plugin = nullptr;
};

// As loaded, the reasons are L"x" and L"". After SetRUpped both must be one blank, which tells an
// upped resource from one that had no reason to begin with.
TEST_F(AccessorsTest, UppedPassesAReasonOfOneBlank) {
  m_plugin->SetRUpped();
  EXPECT_EQ((std::vector<std::wstring>{L" ", L" "}), Reasons(*m_plugin));
  RWOrdered list;
  m_plugin->GetResources(list);
  EXPECT_EQ(0u, static_cast<ScResources*>(list[0])->GetDowned());
  list.clearAndDestroy();

  // The same rule holds for a resource that belongs to no plug-in: Upped replaces L"broken" by the
  // blank.
  ScResources resource;
  resource.Downed(1, L"broken");
  resource.Upped();
  EXPECT_EQ(0u, resource.GetDowned());
  EXPECT_EQ(L" ", Text(resource.GetDownedReason()));
}

// The first resource is loaded as disabled, so its 0 shows that SetREnabled reached it.
TEST_F(AccessorsTest, EnabledClearsTheDisabledFlags) {
  m_plugin->SetREnabled();
  RWOrdered list;
  m_plugin->GetResources(list);
  ASSERT_EQ(2u, list.entries());
  EXPECT_EQ(0u, static_cast<ScResources*>(list[0])->GetDisabled());
  list.clearAndDestroy();

  ScResources resource;
  resource.SetDisabled(1);
  resource.Enabled();
  EXPECT_EQ(0u, resource.GetDisabled());
}

TEST_F(AccessorsTest, SetSSDisableReturnsTheStatusUnchanged) {
  EXPECT_EQ(1, m_plugin->IsSSEnabled());
  EXPECT_EQ(SC_OK, m_plugin->SetSSDisable());
  EXPECT_EQ(0, m_plugin->IsSSEnabled());
  // This plug-in was never loaded, so the call has nothing to switch off and must say so.
  ScPlugin unloaded(0);
  EXPECT_EQ(SC_ERR_NOT_FOUND, unloaded.SetSSDisable()) << "the failure status comes through";
}

// A new group starts clean and SetDesc raises its flag, so the final 0 comes from ClearDirty. The
// set list is made dirty by SetBelongGroup in the same way.
TEST_F(AccessorsTest, ClearDirtyLeavesTheFlagAtZero) {
  ScGroup group(L"G", nullptr, 0);
  EXPECT_EQ(0, group.GetDirtyFlag());
  group.SetDesc(L"changed");
  EXPECT_EQ(1, group.GetDirtyFlag());
  group.ClearDirty();
  EXPECT_EQ(0, group.GetDirtyFlag());

  ScGroupSchSetList sets;
  sets.SetBelongGroup(L"G");
  EXPECT_EQ(1, sets.GetDirtyFlag());
  sets.ClearDirty();
  EXPECT_EQ(0, sets.GetDirtyFlag());
}

// Unlike SetDesc, this setter does not mark the group as changed.
TEST_F(AccessorsTest, SetGroupTypeStoresTheTypeAlone) {
  ScGroup group(L"G", nullptr, 0);
  group.SetGroupType(7);
  EXPECT_EQ(7u, group.GetGroupType());
  EXPECT_EQ(0, group.GetDirtyFlag()) << "an accessor writes its one member only";
}

TEST_F(AccessorsTest, TableCountsAreZeroForAnEmptyPlugin) {
  ScPlugin empty;
  EXPECT_EQ(0, empty.GetNumOfAttributes());
  EXPECT_EQ(0, empty.GetNumOfEvents());
  EXPECT_EQ(0, empty.GetNumOfLibraryClass());
  EXPECT_EQ(0, empty.isLoaded());
  // The loaded plug-in has the attributes 10 and 255; its 2 shows that the zeros above belong to
  // the empty one.
  EXPECT_EQ(2, m_plugin->GetNumOfAttributes());
}

// The calls go through ScBase references, on a plain list and on a loaded system. Afterwards the
// node names and the number of plug-ins must be what they were.
TEST_F(AccessorsTest, BaseSaveAndRestoreLeaveTheObjectUnchanged) {
  ScGroupList list(L"NodeA");
  ScBase& base = list;
  base.SaveToFile();
  base.SaveToConfig(1, L"x");
  base.RestoreFromFile();
  base.RestoreFromConfig();
  EXPECT_EQ(L"NodeA", Text(list.GetNodeName()));

  ScBase& system = *m_system;
  system.SaveToFile();
  system.RestoreFromFile();
  system.RestoreFromConfig(2);
  EXPECT_EQ(1, m_system->NumOfPlugins());
  EXPECT_EQ(L"N1", Text(m_system->GetNodeName()));
}

TEST_F(AccessorsTest, DefaultConstructionsPassTheirDefaults) {
  ScGroup group;
  EXPECT_EQ(L"", Text(group.GetGroupName()));
  EXPECT_EQ(0u, group.GetGroupType());
  ScScheduleSet set;
  EXPECT_EQ(L"", Text(set.GetSetName()));
  ScNodeSchSetList sets;
  EXPECT_EQ(L"", Text(sets.GetNodeName()));
  ScSystem system;
  EXPECT_EQ(0, system.IsPluginLoad());
  EXPECT_EQ(0, system.NumOfPlugins());
  ScProperties property;
  EXPECT_EQ(0u, property.GetValues().entries());
  EXPECT_EQ(L"", Text(property.GetKeyname()));
  Config config;
  EXPECT_EQ(L"SOFTWARE\\Tavex\\KVX\\Run", Text(config.GetRunPath()));
}

// Two calls must give the same address, not merely equal text. There is nothing for the caller to
// free, unlike with the lists.
TEST_F(AccessorsTest, PluginNameIsTheStoredTextItself) {
  const wchar_t* first = m_plugin->GetPluginName();
  EXPECT_EQ(first, m_plugin->GetPluginName()) << "no copy is made";
  EXPECT_STREQ(L"P", first);
}

TEST_F(AccessorsTest, ACopyOfAPluginIsIndependentAndOutlivesItsSource) {
  // The source is itself a copy, so it can be changed and destroyed without touching the plug-in
  // that the system holds.
  auto source = std::make_unique<ScPlugin>(*m_plugin);
  ScPlugin copy(*source);
  source->SetRDowned(1, L"only the source");
  // The copy still has the loaded reasons, although the source's resources were given another one
  // after copying.
  EXPECT_EQ((std::vector<std::wstring>{L"x", L""}), Reasons(copy));
  // From here on the copy stands alone; descriptions merely borrowed from the source would now be
  // dangling.
  source.reset();
  EXPECT_EQ(2, copy.GetNumOfAttributes());
  RWOrdered list;
  copy.GetAttributes(list);
  ASSERT_EQ(2u, list.entries());
  EXPECT_EQ(L"Max", Text(static_cast<ScAttributes*>(list[1])->GetLabel()));
  list.clearAndDestroy();
}

TEST_F(AccessorsTest, ACopyOfATypeKeepsItsDescriptionsAfterTheOriginalsGo) {
  RWOrdered types;
  m_plugin->GetResourceTypes(types);
  ASSERT_EQ(1u, types.entries());
  auto* copy = new ScResourceTypes(*static_cast<ScResourceTypes*>(types[0]));
  // Destroys the original type while the copy lives on. The attribute read next must therefore be
  // held by the copy.
  types.clearAndDestroy();
  RWOrdered attributes;
  copy->GetAttributeInType(attributes);
  ASSERT_EQ(1u, attributes.entries());
  EXPECT_EQ(10, static_cast<ScAttributes*>(attributes[0])->GetAttribid().value());
  attributes.clearAndDestroy();
  delete copy;
}

TEST_F(AccessorsTest, SettersReplaceWhatGettersAnswer) {
  ScResources resource;
  resource.SetLabel(L"label");
  // The temporary key is gone at the end of this statement, so the resource has to keep the text
  // itself.
  resource.SetKeyname(CollectableWString(L"key"));
  resource.SetResNum(7);
  resource.SetiResType(-5);
  resource.SetDefault(1);
  resource.SetResType(L"T");
  EXPECT_EQ(L"label", Text(resource.GetLabel()));
  EXPECT_EQ(L"key", Text(resource.GetKeyname()));
  EXPECT_EQ(7u, resource.GetResNum());
  EXPECT_EQ(-5, resource.GetiResType());
  EXPECT_EQ(1, resource.GetDefault());
  EXPECT_EQ(L"T", Text(resource.GetResType()));
  // Nothing has set a trace, so the answer is null.
  EXPECT_EQ(nullptr, resource.GetcurrentTrace());

  ScAttributes attribute;
  attribute.SetAttribid(CollectableInt64(26));
  attribute.SetLabel(L"Time-out");
  EXPECT_EQ(26, attribute.GetAttribid().value());
  EXPECT_EQ(L"Time-out", Text(attribute.GetLabel()));

  ScProperties property;
  RWOrdered values;
  values.insert(new CollectableWString(L"v1"));
  property.SetValues(values);
  values.clearAndDestroy();  // the property keeps copies of its own
  ASSERT_EQ(1u, property.GetValues().entries());
  EXPECT_EQ(L"v1", Text(*static_cast<CollectableWString*>(property.GetValues()[0])));
}

// The identifiers of a list of CollectableInt64, separated by blanks.
std::string IdsText(const RWOrdered& list) {
  std::string text;
  for (size_t i = 0; i < list.entries(); ++i) {
    // The blank goes before every identifier but the first, so an empty list gives an empty text.
    if (!text.empty()) text += " ";
    text += std::to_string(static_cast<CollectableInt64*>(list[i])->value());
  }
  return text;
}

// A list of new CollectableInt64 objects (the caller's).
void FillIds(RWOrdered& list, std::initializer_list<long long> ids) {
  for (long long id : ids) list.insert(new CollectableInt64(id));
}

// A group's attributes and events as its Get operations hand them out.
std::string GroupIds(ScGroup& group, bool events) {
  RWOrdered list;
  events ? group.GetEvents(list) : group.GetAttributes(list);
  std::string text = IdsText(list);
  list.clearAndDestroy();  // the copies are the caller's; the group keeps its own
  return text;
}

// A group's identifiers: Set takes the list's objects over (the list is left empty), Get hands
// out new copies in order, Remove drops every identifier equal to one of the list, and copies
// of a group change apart.
TEST(ScGroupIdentifiers, SetGetRemoveAndCopiesAgree) {
  struct Row {
    const char* name;
    std::initializer_list<long long> removed;
    const char* left;
  } rows[] = {
      {"nothing to remove", {}, "5 -1 5 7"},
      {"an identifier the group lacks", {8}, "5 -1 5 7"},
      {"every copy of a repeated one", {5}, "-1 7"},
      {"the largest and the negative", {7, -1}, "5 5"},
  };
  for (const Row& row : rows) {
    for (bool events : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (events ? ", events" : ", attributes"));
      ScGroup group(L"G", nullptr, 0);
      RWOrdered list;
      FillIds(list, {5, -1, 5, 7});
      events ? group.SetEvents(list) : group.SetAttributes(list);
      EXPECT_EQ(0u, list.entries()) << "the list is emptied";
      EXPECT_EQ("5 -1 5 7", GroupIds(group, events));
      // Events and attributes are kept apart: filling one kind leaves the other empty.
      EXPECT_EQ("", GroupIds(group, !events)) << "the other kind is untouched";
      ScGroup copy(group);
      // Clears the mark left by the Set call, so that the 1 expected below can come from the
      // Remove call alone. It is expected in every row, even where no identifier matches and the
      // group keeps all four.
      group.ClearDirty();
      // The list can be filled again at once because the Set call left it empty.
      FillIds(list, row.removed);
      events ? group.RemoveEvents(list) : group.RemoveAttributes(list);
      EXPECT_EQ(row.removed.size(), list.entries()) << "the removed ones stay the caller's";
      list.clearAndDestroy();
      // Removing 5 from 5 -1 5 7 drops both fives and leaves -1 7, with the rest in its old order.
      EXPECT_EQ(row.left, GroupIds(group, events));
      EXPECT_EQ(1, group.GetDirtyFlag());
      EXPECT_EQ("5 -1 5 7", GroupIds(copy, events)) << "a copy made before is untouched";
      ScGroup assigned(L"H", nullptr, 0);
      // The target began as an empty group named H and must now have the identifiers left after
      // the removal.
      assigned = group;
      // Moving takes the identifiers out of the earlier copy, which is not used again.
      ScGroup moved(std::move(copy));
      EXPECT_EQ(row.left, GroupIds(assigned, events));
      EXPECT_EQ("5 -1 5 7", GroupIds(moved, events));
    }
  }
}

// The resource names of a set, in order, as its cursor walks them.
std::string ResourceNames(ScScheduleSet& set) {
  std::string text;
  for (int i = 0; i < set.TotalResNameInSet(); ++i) {
    // GetFirstResName puts the cursor at the start, so each walk gives the whole list, whatever
    // was read before. The calls must stay in this order.
    const RWWString name = i == 0 ? set.GetFirstResName() : set.GetNextResName();
    // Narrows each unit to one char, which is enough for the ASCII names used here.
    text += (i ? " " : "") + std::string(name.data(), name.data() + name.length());
  }
  return text;
}

// Copies of a set share their resource names until one of them adds a name: then each keeps
// its own, whichever of the two changes and however the copy was made.
TEST(ScScheduleSetNames, ACopyAndItsSourceAddNamesApart) {
  struct Row {
    const char* how;
    bool assigned;
    bool sourceAdds;
  } rows[] = {
      {"copied, the copy adds", false, false},
      {"copied, the source adds", false, true},
      {"assigned, the copy adds", true, false},
      {"assigned, the source adds", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    ScScheduleSet source(L"S");
    source.AddResNameInSet(L"R1");
    source.AddResNameInSet(L"R2");
    ScScheduleSet assigned(L"A");
    // A name the assignment must replace: if it were kept, the copy would read "gone R1 R2".
    assigned.AddResNameInSet(L"gone");
    if (row.assigned) assigned = source;
    // Made in every row, so in the assigned rows it is one more copy sharing the source's names.
    ScScheduleSet copied(source);
    ScScheduleSet& copy = row.assigned ? assigned : copied;
    (row.sourceAdds ? source : copy).AddResNameInSet(L"R3");
    // Exactly one side has received R3; the other must still read "R1 R2".
    EXPECT_EQ(row.sourceAdds ? "R1 R2 R3" : "R1 R2", ResourceNames(source));
    EXPECT_EQ(row.sourceAdds ? "R1 R2" : "R1 R2 R3", ResourceNames(copy));
  }
}

}  // namespace
