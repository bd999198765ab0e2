// Wine's regedit and reg as peers: for values that the standard tools keep, they write the very
// bytes that BackupKey writes but for its two comment lines, RestoreKey reads what they export,
// and they import what BackupKey writes.
#include <gtest/gtest.h>

#include "tests/siblings/plugin-support/registry_tree_file_fixture.h"
#include "tests/siblings/plugin-support/wine_tool.h"
#include "tests/support/registry_snapshot.h"

namespace {

// `ours` without the comment lines that BackupKey adds after the header and before the end.
std::string WithoutOurComments(const std::string& ours) {
  std::wstring text(reinterpret_cast<const wchar_t*>(ours.data()), ours.size() / 2);
  for (const wchar_t* line :
       {L"; This saved tree is whole only when its last line is \"; End of saved tree\".\r\n",
        L"; End of saved tree\r\n\r\n"}) {
    size_t at = text.find(line);
    if (at != std::wstring::npos) text.erase(at, wcslen(line));
  }
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

class TreeFilePeerTest : public TreeFileTest {
 protected:
  // Values of every kind that the standard tools carry without loss, sub-keys included.
  void PutOrdinaryTree() {
    std::vector<unsigned char> binary(120);
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<unsigned char>(i * 13);
    Put(Saved(), L"", REG_SZ, WideBytes(L"default"));
    Put(Saved(), L"Plain", REG_SZ, WideBytes(L"text with \\ and \" inside"));
    Put(Saved(), L"Empty", REG_SZ, WideBytes(L""));
    Put(Saved(), L"Count", REG_DWORD, {0x78, 0x56, 0x34, 0x12});
    Put(Saved(), L"Blob", REG_BINARY, binary);
    // A prefix of 10 characters puts a line at exactly 76 after 22 bytes: not yet wrapped.
    Put(Saved(), L"Bin4", REG_BINARY,
        std::vector<unsigned char>(binary.begin(), binary.begin() + 60));
    Put(Saved(), L"A long value name that pushes the hex data further right", REG_BINARY,
        std::vector<unsigned char>(binary.begin(), binary.begin() + 40));
    Put(Saved(), L"Path", REG_EXPAND_SZ, WideBytes(L"%SystemRoot%\\system32"));
    Put(Saved(), L"List", REG_MULTI_SZ, WideBytes(std::wstring(L"one\0two\0", 8)));
    Put(Saved(), L"Big", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8});
    Put(Saved(L"Alpha"), L"Inner", REG_SZ, WideBytes(L"x"));
    Put(Saved(L"Alpha\\Beta"), L"Deep", REG_DWORD, {1, 0, 0, 0});
    MakeKey(Saved(L"Gamma"));
  }

  std::wstring SavedName() const { return L"HKEY_LOCAL_MACHINE\\" + Saved(); }
};

TEST_F(TreeFilePeerTest, RegExportWritesTheSameBytes) {
  PutOrdinaryTree();
  ASSERT_EQ(0, Backup(Saved(), L"ours.reg"));
  ASSERT_EQ(0, RunWindowsTool(L"reg.exe", L"export \"" + SavedName() + L"\" \"" +
                                              m_folder.File(L"peer.reg") + L"\" /y"));
  std::string ours;
  std::string peer;
  ASSERT_TRUE(m_folder.Read(L"ours.reg", ours));
  ASSERT_TRUE(m_folder.Read(L"peer.reg", peer));
  ours = WithoutOurComments(ours);
  EXPECT_EQ(peer, ours);
  if (peer != ours) {
    std::wstring oursText(reinterpret_cast<const wchar_t*>(ours.data()) + 1, ours.size() / 2 - 1);
    std::wstring peerText = Text(L"peer.reg");
    size_t at = 0;
    while (at < oursText.size() && at < peerText.size() && oursText[at] == peerText[at]) ++at;
    ADD_FAILURE() << "first difference at character " << at << ": ours "
                  << testing::PrintToString(oursText.substr(at, 60)) << ", reg's "
                  << testing::PrintToString(peerText.substr(at, 60));
  }
}

TEST_F(TreeFilePeerTest, RestoreReadsWhatRegeditExports) {
  PutOrdinaryTree();
  RunWindowsTool(L"regedit.exe", L"/E \"" + m_folder.File(L"peer.reg") + L"\" \"" + SavedName() +
                                     L"\"");
  ASSERT_TRUE(m_folder.Exists(L"peer.reg")) << "regedit exported nothing";
  ASSERT_EQ(0, Restore(Restored(), L"peer.reg"));
  RegistrySnapshot saved = TakeRegistrySnapshot(Saved());
  RegistrySnapshot restored = TakeRegistrySnapshot(Restored());
  EXPECT_EQ(saved, restored) << "saved:\n"
                             << DescribeSnapshot(saved) << "restored:\n"
                             << DescribeSnapshot(restored);
}

TEST_F(TreeFilePeerTest, RegeditImportsWhatBackupWrites) {
  PutOrdinaryTree();
  const RegistrySnapshot before = TakeRegistrySnapshot(Saved());
  ASSERT_EQ(0, Backup(Saved(), L"ours.reg"));
  ASSERT_EQ(ERROR_SUCCESS, ScratchKey::Delete(Saved()));
  ASSERT_FALSE(ScratchKey::Exists(Saved()));
  // regedit answers 0 whatever happened: the registry itself tells.
  RunWindowsTool(L"regedit.exe", L"/S \"" + m_folder.File(L"ours.reg") + L"\"");
  RegistrySnapshot imported = TakeRegistrySnapshot(Saved());
  EXPECT_EQ(before, imported) << DescribeSnapshot(imported);
}

}  // namespace
