// A test installation whose default node has resources with typed properties and two stored
// groups, A and Other, for the tests that write groups into it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "iface/sysconfig.h"
#include "schedules/my_res_group.h"
#include "tests/support/installed_node.h"

class GroupStoreTest : public testing::Test {
 protected:
  void SetUp() override;

  // The default node's ".grp" file.
  std::wstring GrpName() const;
  bool WriteGrp(const std::string& json) const;
  std::string GrpBytes() const;
  // A system of the default node with its plug-ins, cores and groups read.
  std::unique_ptr<ScSystem> LoadedSystem() const;
  // The group A as loading gives it: stored and current name A, type 1, description "first".
  static void LoadedA(MyResGroup& group);

  InstalledNode m_node;
};

// Adds `key` to one of a group's key tables, as loading and the editor do.
inline void AddKey(hashTable& table, const wchar_t* key) { table.Add(nullptr, key); }
