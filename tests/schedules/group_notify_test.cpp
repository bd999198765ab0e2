// Telling the subsystem manager about a written or deleted group: the messages that reach a
// real mailslot in this process, and those that must not be sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iface/supervisor.h"
#include "schedules/my_res_group.h"
#include "tests/schedules/group_store_fixture.h"
#include "tests/schedules/stored_group.h"
#include "tests/support/cstring_print.h"
#include "tests/support/subman_mailslot.h"

namespace {

// A message as the manager decodes it; absent texts read "(absent)".
struct Received {
  int type = -1;
  int flags = -1;
  std::vector<std::wstring> texts;
};

// Drains the mailslot through TakeAll, so a later call sees only what was sent in between. The
// tests rely on this to check one write at a time.
std::vector<Received> Decoded(SubmanMailslot& manager) {
  std::vector<Received> messages;
  for (const std::vector<unsigned char>& bytes : manager.TakeAll()) {
    UpdateConfigMsg message;
    Received received;
    // EXPECT rather than ASSERT, because a gtest ASSERT can't return from a function that has a
    // result. A message that fails to decode is reported and still counted in the list.
    EXPECT_EQ(SV_OK, message.Decode(bytes.data(), static_cast<int>(bytes.size()), &received.flags));
    received.type = message.GetType();
    for (int i = 0; i < UpdateConfigMsg::kTextCount; ++i) {
      const wchar_t* text = message.GetText(i);
      // A null text must not reach the std::wstring constructor. The marker also keeps an absent
      // text distinct from an empty one.
      received.texts.push_back(text ? text : L"(absent)");
    }
    messages.push_back(received);
  }
  return messages;
}

// The texts of the editor's message about the group `name`.
std::vector<std::wstring> GroupTexts(const wchar_t* name) {
  // The name is the fifth text, at index 4. Whole vectors are compared, so the number and order of
  // texts must match as well.
  return {L"SUBMAN_6", L"SUBMAN_6", L"(absent)", L"(absent)", name};
}

// Checks that exactly one message reached the manager since the last look: of `type`, plain,
// about the group `name`.
void ExpectOneMessage(SubmanMailslot& manager, int type, const wchar_t* name) {
  std::vector<Received> messages = Decoded(manager);
  // Guards the messages[0] reads below. A failed ASSERT leaves only this helper, and the calling
  // test goes on.
  ASSERT_EQ(1u, messages.size());
  EXPECT_EQ(type, messages[0].type);
  EXPECT_EQ(0, messages[0].flags);
  EXPECT_EQ(GroupTexts(name), messages[0].texts);
}

void AddWeekly(MyResGroup& group) {
  MySchedule weekly(CString(L"Week"), 0);
  // Kind 2 is what the store shows as view type 2 with seven day maps, which the first test reads
  // back.
  weekly.m_kind = 2;
  weekly.AddTime(1, 16, 600, 660);
  group.AddSchedule(&weekly);
}

class GroupNotifyTest : public GroupStoreTest {};

TEST_F(GroupNotifyTest, ANewGroupIsAnnouncedAsNewOnceAndThenAsChanged) {
  // The mailslot has to exist before the write, since the message is sent while WriteOut runs.
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  MyResGroup group;
  group.SetName(L"Night Shift");
  group.SetNewFlag();
  AddWeekly(group);
  auto system = LoadedSystem();

  // The new mark decides the type: set, it gives 7, and this notifying write then clears it, so
  // the next one gives 6.
  group.WriteOut(system.get(), 1);

  StoredGroup stored = ReadStoredGroup(nullptr, L"Night Shift");
  ASSERT_EQ(1u, stored.sets.size()) << "the message leaves after the commit";
  EXPECT_EQ(2, stored.sets[0].viewType);
  EXPECT_EQ(7, stored.sets[0].dayMaps);
  EXPECT_EQ(0, group.m_isNew);
  {
    // The braces end this trace before the second write, so a failure there isn't labelled with
    // both.
    SCOPED_TRACE("the first write");
    ExpectOneMessage(manager, 7, L"Night Shift");
  }

  // The first write recorded the stored name, so this one replaces the group instead of being
  // refused as a duplicate of itself.
  group.WriteOut(system.get(), 1);
  SCOPED_TRACE("the second write");
  ExpectOneMessage(manager, 6, L"Night Shift");
}

TEST_F(GroupNotifyTest, ARenamedGroupIsAnnouncedUnderItsNewName) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  MyResGroup group;
  LoadedA(group);
  group.SetName(L"B");
  auto system = LoadedSystem();
  group.WriteOut(system.get(), 1);
  // The type is 6 because LoadedA sets no new mark. The name is B because the stored name has
  // moved from A to B by the time the message is built.
  ExpectOneMessage(manager, 6, L"B");
}

TEST_F(GroupNotifyTest, AWriteNotAskedToNotifySendsNothingAndKeepsTheNewMark) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  MyResGroup group;
  group.SetName(L"Quiet");
  group.SetNewFlag();
  auto system = LoadedSystem();
  // With 0 as the second argument the group is committed but the mark stays, so a later notifying
  // write can still announce it as new.
  group.WriteOut(system.get(), 0);
  EXPECT_TRUE(ReadStoredGroup(nullptr, L"Quiet").found);
  EXPECT_FALSE(manager.HasMessage());
  EXPECT_EQ(1, group.m_isNew);
}

TEST_F(GroupNotifyTest, WithoutARunningManagerTheGroupIsStillWritten) {
  // A precondition: with a manager running on this machine the test would not exercise the case it
  // is named for.
  ASSERT_EQ(0, SUIsSystemUp());
  MyResGroup group;
  group.SetName(L"Alone");
  group.SetNewFlag();
  auto system = LoadedSystem();
  group.WriteOut(system.get(), 1);
  EXPECT_TRUE(ReadStoredGroup(nullptr, L"Alone").found);
  EXPECT_EQ(L"Alone", group.GetOrigName());
  EXPECT_EQ(0, group.m_isNew) << "a notifying write has announced what it could";
}

TEST_F(GroupNotifyTest, AFailedCommitIsNotAnnounced) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  // Loaded while the file is still intact, so that the failure comes from the commit and not from
  // this load.
  auto system = LoadedSystem();
  ASSERT_TRUE(WriteGrp("not json"));
  MyResGroup group;
  group.SetName(L"Lost");
  group.SetNewFlag();
  group.WriteOut(system.get(), 1);
  EXPECT_FALSE(manager.HasMessage());
  EXPECT_EQ(1, group.m_isNew);
  // A failed write leaves both the mark and the empty stored name, so the group can be saved again
  // as new.
  EXPECT_TRUE(group.GetOrigName().IsEmpty());
}

TEST_F(GroupNotifyTest, EachChangeHasItsTypeAndTheStoredNameIsAnnounced) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  struct Case {
    const char* what;
    int change;
    int type;  // -1: no message
  } cases[] = {
      {"new group", 0, 7},
      {"changed group", 1, 6},
      {"the third update", 2, 8},
      // No update type stands for these.
      {"change 3", 3, -1},
      {"change -1", -1, -1},
  };
  MyResGroup group;
  // The two names differ to show which one is sent. NotifySubman is called directly here, with no
  // write that would make them equal.
  group.SetName(L"Current");
  group.SetOrigName(L"Stored");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    group.NotifySubman(c.change);
    if (c.type < 0) {
      // Reading the mailslot here also keeps an unexpected message from being counted in the next
      // row.
      EXPECT_EQ(0u, Decoded(manager).size());
      continue;
    }
    ExpectOneMessage(manager, c.type, L"Stored");
  }
}

class GroupDeleteTest : public GroupStoreTest {};

TEST_F(GroupDeleteTest, TheStoredGroupGoesTheOthersStayAndTheManagerHearsOfIt) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  MyResGroup group;
  LoadedA(group);
  // The unsaved name must play no part: the deletion looks for the stored name A.
  group.SetName(L"Renamed but not saved");
  auto system = LoadedSystem();

  EXPECT_EQ(SC_OK, group.DeleteFromStore(system.get()));

  EXPECT_EQ(std::vector<std::wstring>{L"Other"}, StoredGroupNames(nullptr));
  EXPECT_EQ(1u, ReadStoredGroup(nullptr, L"Other").sets.size());
  // The message still carries A although the stored name is empty after the call, so the name has
  // to be taken before it is cleared.
  ExpectOneMessage(manager, 8, L"A");
  EXPECT_TRUE(group.GetOrigName().IsEmpty()) << "a later save stores it as new";
}

TEST_F(GroupDeleteTest, WithoutASystemTheDefaultNodeIsLoadedAndWritten) {
  MyResGroup group;
  LoadedA(group);
  // A null system also reports its outcome through the returned status, and the group Other must
  // survive the load and rewrite.
  EXPECT_EQ(SC_OK, group.DeleteFromStore(nullptr));
  EXPECT_EQ(std::vector<std::wstring>{L"Other"}, StoredGroupNames(nullptr));
}

TEST_F(GroupDeleteTest, WhatCannotBeDeletedLeavesTheStoreAndTheGroupAlone) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  struct Case {
    const char* what;
    const wchar_t* storedName;
    bool damageStore;
    ScStatus status;
  } cases[] = {
      {"a group never stored", L"", false, SC_ERR_NOT_FOUND},
      {"a store that no longer parses", L"A", true, SC_ERR_PARSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest runs SetUp once per test, so this call gives each row an intact node file whatever an
    // earlier row did to it.
    SetUp();
    auto system = LoadedSystem();
    if (c.damageStore) {
      ASSERT_TRUE(WriteGrp("not json"));
    }
    // Taken after the damage, so the comparison also shows that a file that can't be parsed is
    // left byte for byte as it was.
    const std::string before = GrpBytes();
    MyResGroup group;
    // The store does hold an A. With an empty stored name the result must still be
    // SC_ERR_NOT_FOUND, so the deletion may not fall back on the current name.
    group.SetName(L"A");
    group.SetOrigName(c.storedName);
    EXPECT_EQ(c.status, group.DeleteFromStore(system.get()));
    EXPECT_EQ(before, GrpBytes());
    EXPECT_EQ(CString(c.storedName), group.GetOrigName());
    EXPECT_FALSE(manager.HasMessage());
  }
}

}  // namespace

// Several groups written in one commit: all of them, each announced once, or none at all.
class GroupsTogetherTest : public GroupStoreTest {};

TEST_F(GroupsTogetherTest, AllGroupsAreStoredInOneCommitAndEachIsAnnouncedOnce) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  MyResGroup changed, added;
  LoadedA(changed);
  CString description(L"changed");
  changed.SetDescription(&description);
  added.SetName(L"Night Shift");
  added.SetNewFlag();
  AddWeekly(added);
  auto system = LoadedSystem();
  MyResGroup* groups[] = {&changed, &added};

  EXPECT_EQ(SC_OK, MyResGroup::WriteOutTogether(system.get(), groups, 2, 1));

  // A written group is taken out and appended: A, Other becomes Other, A, and the new group
  // follows. The order in the file therefore changes even when no name does.
  EXPECT_EQ((std::vector<std::wstring>{L"Other", L"A", L"Night Shift"}), StoredGroupNames(nullptr));
  EXPECT_EQ(L"changed", ReadStoredGroup(nullptr, L"A").description);
  EXPECT_EQ(1u, ReadStoredGroup(nullptr, L"Night Shift").sets.size());
  std::vector<Received> messages = Decoded(manager);
  ASSERT_EQ(2u, messages.size());
  // Messages follow the order of the array passed in, so swapping the groups would swap these
  // checks.
  EXPECT_EQ(UpdateConfigMsg::UCT_GROUP_CHANGED, messages[0].type);
  EXPECT_EQ(GroupTexts(L"A"), messages[0].texts);
  EXPECT_EQ(UpdateConfigMsg::UCT_GROUP_NEW, messages[1].type);
  EXPECT_EQ(GroupTexts(L"Night Shift"), messages[1].texts);
  EXPECT_EQ(L"Night Shift", added.GetOrigName());
  EXPECT_EQ(0, added.m_isNew);
}

TEST_F(GroupsTogetherTest, OneGroupTheStoreRefusesStoresNoneAndAnnouncesNothing) {
  SubmanMailslot manager;
  ASSERT_TRUE(manager.Created());
  struct Case {
    const char* what;
    const wchar_t* lastName;  // the name of the second group
    ScStatus status;
  } cases[] = {
      {"a new group named like a stored one", L"Other", SC_ERR_EXISTS},
      {"a group without a name", L"", SC_ERR_ARG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const std::string before = GrpBytes();
    MyResGroup first, last;
    // The acceptable group comes first, so the refusal of the second has to undo or hold back work
    // already done for this one.
    first.SetName(L"Fine");
    first.SetNewFlag();
    last.SetName(c.lastName);
    last.SetNewFlag();
    auto system = LoadedSystem();
    MyResGroup* groups[] = {&first, &last};

    EXPECT_EQ(c.status, MyResGroup::WriteOutTogether(system.get(), groups, 2, 1));

    EXPECT_EQ(before, GrpBytes());
    EXPECT_EQ(0u, Decoded(manager).size());
    // The first group must look unsaved: an empty stored name and a mark of 1, so that a retry
    // stores and announces it as new.
    EXPECT_TRUE(first.GetOrigName().IsEmpty());
    EXPECT_EQ(1, first.m_isNew);
  }
}
