// The library's message table: entry 10, its 8-bit text of seven CR LF lines, and the insertion.
#include <gtest/gtest.h>

#include <string>

#include "tests/win32_resources/zenquil_resources.h"
#include "win32_resources/resource_ids.h"

namespace {

// Checks the library's message table at two levels. The first test walks the raw resource by hand,
// from header to block to entry, checking sizes against the table on the way, and compares the
// text with kEntry10. The second has FormatMessageW find the same message and fill in %1, which
// shows that the entry also works through the system's own lookup.
const char kEntry10[] =
    "\r\n"
    "NAME:\r\n"
    "ZENQUIL_:FailDravlinDLLName\r\n"
    "\r\n"
    "DESCRIPTION:\r\n"
    "during restoring config file, Dravlin failed on: %1 \r\n"
    "\r\n";

// Stores the pointer itself, not the characters: an integer name is carried in the pointer's
// value, and the test insists on that kind.
BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  reinterpret_cast<std::vector<LPWSTR>*>(names)->push_back(name);
  return TRUE;
}

TEST_F(ZenquilResources, MessageTableHoldsEntryTenAsEightBitText) {
  std::vector<LPWSTR> names;
  EnumResourceNamesW(s_module, RT_MESSAGETABLE, CollectName, reinterpret_cast<LONG_PTR>(&names));
  ASSERT_EQ(1u, names.size()) << "one message table";
  ASSERT_TRUE(IS_INTRESOURCE(names[0]));
  std::string table = ResourceBytes(RT_MESSAGETABLE, names[0], 1033);
  ASSERT_GE(table.size(), sizeof(MESSAGE_RESOURCE_DATA)) << "a message table in language 1033";

  auto* data = reinterpret_cast<const MESSAGE_RESOURCE_DATA*>(table.data());
  ASSERT_EQ(1u, data->NumberOfBlocks);
  const MESSAGE_RESOURCE_BLOCK& block = data->Blocks[0];
  EXPECT_EQ(static_cast<DWORD>(MSG_ZQ_DRAVLIN_FAILED), block.LowId) << "a single message";
  EXPECT_EQ(static_cast<DWORD>(MSG_ZQ_DRAVLIN_FAILED), block.HighId);
  ASSERT_LT(block.OffsetToEntries + sizeof(MESSAGE_RESOURCE_ENTRY), table.size());
  auto* entry = reinterpret_cast<const MESSAGE_RESOURCE_ENTRY*>(table.data() + block.OffsetToEntries);
  EXPECT_EQ(0, entry->Flags) << "8-bit text, not UTF-16";
  // Length covers the whole entry, including its own WORD and the Flags WORD, so the text that
  // follows is Length - 4 bytes long.
  ASSERT_LE(block.OffsetToEntries + entry->Length, table.size());
  // The text is padded with nulls to a four-byte boundary.
  std::string text(reinterpret_cast<const char*>(entry->Text), entry->Length - 4);
  text.erase(text.find_last_not_of('\0') + 1);
  EXPECT_EQ(std::string(kEntry10), text);
}

TEST_F(ZenquilResources, MessageTenFormatsWithItsInsertion) {
  // With FORMAT_MESSAGE_ARGUMENT_ARRAY the last argument is an array of DWORD_PTR values, %1
  // taking the first, despite the va_list* in its type.
  DWORD_PTR insertion[] = {reinterpret_cast<DWORD_PTR>(L"Morvex.dll")};
  wchar_t buffer[512] = L"";
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                s_module, MSG_ZQ_DRAVLIN_FAILED, 1033, buffer, 512,
                                reinterpret_cast<va_list*>(insertion));
  ASSERT_NE(0u, length) << GetLastError();
  EXPECT_STREQ(L"\r\nNAME:\r\nZENQUIL_:FailDravlinDLLName\r\n\r\nDESCRIPTION:\r\n"
               L"during restoring config file, Dravlin failed on: Morvex.dll \r\n\r\n",
               buffer);
}

}  // namespace
