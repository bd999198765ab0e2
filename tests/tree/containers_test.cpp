// The containers own what they hold: destroying one destroys its whole subtree, and what was
// removed beforehand survives. The exported globals start empty.
#include <gtest/gtest.h>

#include "components/my_component.h"
#include "resources/my_res_list.h"
#include "resources/my_resource.h"
#include "schedules/my_res_group.h"
#include "tests/support/cstring_print.h"
#include "tree/globals.h"
#include "tree/my_node.h"
#include "tree/my_realm.h"
#include "tree/my_res_root.h"
#include "tree/my_root.h"

namespace {

// Counts the destructions of the objects derived from it.
int destroyed = 0;

// Adds one to `destroyed` when an object ends, whatever Base is. A container deletes through a
// pointer to a base type, so this relies on a virtual destructor; `override` makes the compiler
// insist on one.
template <class Base>
struct Counted : Base {
  ~Counted() override { ++destroyed; }
};

class ContainerTest : public testing::Test {
 protected:
  // The counter is global and outlives the fixture, so each test has to start it again from 0.
  void SetUp() override { destroyed = 0; }
};

TEST_F(ContainerTest, DestroyingTheRootDestroysTheWholeTree) {
  MyRoot* root = new MyRoot();
  MyRealm* realm = new Counted<MyRealm>();
  MyNode* node = new Counted<MyNode>();
  MyNode* removedNode = new Counted<MyNode>();
  MyComponent* removedComponent = new Counted<MyComponent>();
  ASSERT_EQ(1, root->AddRealm(realm));
  ASSERT_EQ(1, realm->AddNode(node));
  ASSERT_EQ(1, realm->AddNode(removedNode));
  ASSERT_EQ(1, node->AddComponent(new Counted<MyComponent>()));
  ASSERT_EQ(1, node->AddComponent(removedComponent));
  ASSERT_EQ(1, node->AddComponent(new Counted<MyComponent>()));
  // Takes out the middle one of three components, so the node must still own those on both sides
  // of the gap.
  ASSERT_EQ(removedComponent, node->RemoveComponent(removedComponent));
  ASSERT_EQ(removedNode, realm->RemoveNode(removedNode));
  ASSERT_EQ(2, node->GetNumComponents());

  delete root;
  // The root itself is not Counted, so it does not appear in the total.
  EXPECT_EQ(4, destroyed) << "the realm, its node and the node's two components";
  removedComponent->SetName(L"still usable");
  EXPECT_EQ(L"still usable", removedComponent->GetName());
  removedNode->SetName(L"still usable");
  EXPECT_EQ(L"still usable", removedNode->GetName());
  // Removal handed both objects back to the test, which must delete them: 4 + 2 = 6.
  delete removedComponent;
  delete removedNode;
  EXPECT_EQ(6, destroyed);
}

TEST_F(ContainerTest, TypedOperationsOfTheNode) {
  MyNode node;
  MyComponent* general = new MyComponent();
  MyComponent* locale = new MyComponent();
  general->SetName(L"General");
  locale->SetName(L"Locale");
  EXPECT_EQ(1, node.AddComponent(general));
  EXPECT_EQ(1, node.AddComponent(locale));
  EXPECT_EQ(0, node.AddComponent(nullptr));
  CString search(L"LOCALE");
  EXPECT_EQ(locale, node.FindComponent(&search));
  EXPECT_EQ(2, node.GetNumComponents());
  EXPECT_EQ(general, node.GetComponent(0));
  // With two components the valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(nullptr, node.GetComponent(2));
  EXPECT_EQ(general, node.RemoveComponent(general));
  EXPECT_EQ(nullptr, node.RemoveComponent(general));
  // Removal closes the gap: locale moves from index 1 to 0.
  EXPECT_EQ(locale, node.GetComponent(0));
  // Only general is deleted here; locale still belongs to the node and goes with it.
  delete general;
}

TEST_F(ContainerTest, DestroyingTheGroupRootDestroysEveryGroup) {
  MyResRoot* groups = new MyResRoot();
  MyResGroup* kept = new Counted<MyResGroup>();
  for (int k = 0; k < 6; ++k) ASSERT_EQ(1, groups->AddResGroup(new Counted<MyResGroup>()));
  groups->AddResGroup(kept);
  groups->RemoveAllResGroups();
  EXPECT_EQ(0, groups->GetNumResGroups());
  EXPECT_EQ(0, destroyed) << "RemoveAllResGroups destroys nothing";
  // Only this group belongs to the container again, so deleting the container counts 1 and not 7.
  ASSERT_EQ(1, groups->AddResGroup(kept));
  delete groups;
  EXPECT_EQ(1, destroyed) << "only what the container held at the end";
}

TEST_F(ContainerTest, DestroyingAResourceListDestroysItsResources) {
  MyResList* list = new MyResList();
  MyResource* survivor = new Counted<MyResource>();
  list->AddResource(new Counted<MyResource>());
  list->AddResource(survivor);
  list->AddResource(new Counted<MyResource>());
  EXPECT_EQ(survivor, list->RemoveResource(survivor));
  delete list;
  EXPECT_EQ(2, destroyed);
  // Deleted after the check, because its own destruction would raise the count to 3.
  delete survivor;
}

TEST_F(ContainerTest, TypedOperationsOfRootAndRealm) {
  MyRoot root;
  MyRealm* east = new MyRealm();
  MyRealm* west = new MyRealm();
  east->SetName(L"East");
  west->SetName(L"West");
  root.AddRealm(east);
  root.AddRealm(west);
  CString search(L"WEST");
  EXPECT_EQ(west, root.FindRealm(&search));
  EXPECT_EQ(2, root.GetNumRealms());
  EXPECT_EQ(east, root.GetRealm(0));
  EXPECT_EQ(nullptr, root.GetRealm(2));

  MyNode* node = new MyNode();
  node->SetName(L"NODEA");
  east->AddNode(node);
  // The name differs from NODEA only in case, so the look-up must ignore case here too.
  search = L"nodea";
  EXPECT_EQ(node, east->FindNode(&search));
  EXPECT_EQ(1, east->GetNumNodes());
  EXPECT_EQ(node, east->GetNode(0));
  EXPECT_EQ(nullptr, east->GetNode(-1));
  EXPECT_EQ(0, node->GetNumComponents());
  EXPECT_EQ(nullptr, node->GetComponent(0));
  // `search` still holds the node's own name: a node looks among its components and does not find
  // itself.
  EXPECT_EQ(nullptr, node->FindComponent(&search));
}

// Reads the globals as the program's start left them, so a test in the same executable that
// changes one and does not restore it can make this fail, depending on the order of the tests.
TEST(Globals, StartEmpty) {
  EXPECT_TRUE(Root.GetName().IsEmpty());
  EXPECT_EQ(0, Root.GetNumRealms());
  EXPECT_TRUE(ResRoot.GetName().IsEmpty());
  EXPECT_EQ(0, ResRoot.GetNumResGroups());
  EXPECT_EQ(nullptr, gNode);
  EXPECT_EQ(nullptr, gRealm);
  EXPECT_TRUE(gNodeName.IsEmpty());
  EXPECT_TRUE(gRealmName.IsEmpty());
  EXPECT_EQ(0, gNoErrors);
  EXPECT_EQ(0, gTesting);
}

}  // namespace
