// The configuration-update message: its exact bytes, round trips, and what a receiver refuses.
#include "iface/supervisor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks UpdateConfigMsg in both directions: Encode against bytes put together by hand, and Decode
// against encoded messages and damaged ones. A message is four magic bytes, then version, flags
// and type, then five texts, each a length followed by its units, with -1 as the length of an
// absent text. Encode given no buffer returns the size it needs; this helper allocates that much
// and expects the filling call to return the same number.
std::vector<unsigned char> Encoded(const UpdateConfigMsg& message, int flags) {
  std::vector<unsigned char> bytes(static_cast<size_t>(message.Encode(flags, nullptr, 0)));
  EXPECT_EQ(static_cast<int>(bytes.size()),
            message.Encode(flags, bytes.data(), static_cast<int>(bytes.size())));
  return bytes;
}

// Writes the low byte first, whatever the machine's own order. The cast to unsigned keeps the
// shifts well defined for negative values: -1 becomes four 0xff bytes.
void PutInt(std::vector<unsigned char>& bytes, int value) {
  for (int i = 0; i < 4; ++i) {
    bytes.push_back(static_cast<unsigned char>(static_cast<unsigned>(value) >> (8 * i)));
  }
}

// The length counts 16-bit units, not bytes: L"G" becomes 01 00 00 00 47 00.
void PutText(std::vector<unsigned char>& bytes, const std::wstring& text) {
  PutInt(bytes, static_cast<int>(text.size()));
  for (wchar_t ch : text) {
    bytes.push_back(static_cast<unsigned char>(ch & 0xff));
    bytes.push_back(static_cast<unsigned char>(ch >> 8));
  }
}

// The header of an encoded message, written out by hand.
std::vector<unsigned char> Header(int flags, int type) {
  std::vector<unsigned char> bytes = {'U', 'C', 'F', 'G'};
  PutInt(bytes, 1);
  PutInt(bytes, flags);
  PutInt(bytes, type);
  return bytes;
}

// Takes the length from GetTextLength instead of stopping at a null, so texts with nulls inside
// compare whole. The marker keeps an absent text apart from an empty one.
std::wstring TextOf(const UpdateConfigMsg& message, int index) {
  const wchar_t* text = message.GetText(index);
  return text ? std::wstring(text, static_cast<size_t>(message.GetTextLength(index)))
              : L"(absent)";
}

TEST(UpdateMessageEncoding, TheGroupMessageHasExactlyTheDocumentedBytes) {
  UpdateConfigMsg message(UpdateConfigMsg::UCT_GROUP_NEW, L"SUBMAN_6", L"SUBMAN_6", nullptr,
                          nullptr, L"Night Shift");
  std::vector<unsigned char> expected = Header(0, 7);
  PutText(expected, L"SUBMAN_6");
  PutText(expected, L"SUBMAN_6");
  // An absent text is its length field alone, with no units after it.
  PutInt(expected, -1);
  PutInt(expected, -1);
  PutText(expected, L"Night Shift");
  EXPECT_EQ(expected, Encoded(message, 0));
}

TEST(UpdateMessageEncoding, TooSmallABufferIsLeftUntouched) {
  UpdateConfigMsg message(6, L"a", nullptr, nullptr, nullptr, nullptr);
  const int needed = message.Encode(0, nullptr, 0);
  // 16 bytes of header, 4 + 2 for the length and single unit of L"a", and four absent texts of 4
  // bytes each: 38.
  EXPECT_EQ(16 + 4 + 2 + 4 * 4, needed);
  std::vector<unsigned char> buffer(static_cast<size_t>(needed), 0xcd);
  // One byte too few: the call still answers the needed size, and the 0xcd filling shows that not
  // even a part was written.
  EXPECT_EQ(needed, message.Encode(0, buffer.data(), needed - 1));
  EXPECT_EQ(std::vector<unsigned char>(static_cast<size_t>(needed), 0xcd), buffer);
}

TEST(UpdateMessageEncoding, EveryMessageDecodesToWhatWasEncoded) {
  struct Case {
    const char* what;
    int type;
    int flags;
    const wchar_t* texts[5];
  } cases[] = {
      // The update about a changed group, as the editor sends it.
      {"changed group", 6, 0, {L"SUBMAN_6", L"SUBMAN_6", nullptr, nullptr, L"Night Shift"}},
      // Empty texts stay empty and absent ones absent.
      {"empty and absent", 8, 0, {L"", nullptr, L"", nullptr, L""}},
      // No text at all, an unknown type and negative flags pass unchanged.
      {"nothing", -3, -1, {nullptr, nullptr, nullptr, nullptr, nullptr}},
      // Units beyond Latin-1 and a surrogate pair keep every unit.
      {"wide units", 7, 0x12345678, {L"\x00e9t\x00e9", L"\xd83d\xde00", L"\x4e2d", nullptr, L"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateConfigMsg sent(c.type, c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]);
    std::vector<unsigned char> bytes = Encoded(sent, c.flags);
    UpdateConfigMsg received;
    int flags = 0;
    ASSERT_EQ(SV_OK, received.Decode(bytes.data(), static_cast<int>(bytes.size()), &flags));
    EXPECT_EQ(c.type, received.GetType());
    EXPECT_EQ(c.flags, flags);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(c.texts[i] ? std::wstring(c.texts[i]) : L"(absent)", TextOf(received, i));
    }
  }
}

// The bytes are built by hand because the constructor's plain pointers carry no length. The
// receiver must keep all three units and encode them back to the same bytes. Decode also accepts a
// null pointer for the flags here.
TEST(UpdateMessageEncoding, TextsMayHoldNullUnits) {
  std::vector<unsigned char> bytes = Header(0, 6);
  PutText(bytes, std::wstring(L"a\0b", 3));
  for (int i = 0; i < 4; ++i) PutInt(bytes, -1);
  UpdateConfigMsg received;
  ASSERT_EQ(SV_OK, received.Decode(bytes.data(), static_cast<int>(bytes.size()), nullptr));
  EXPECT_EQ(std::wstring(L"a\0b", 3), TextOf(received, 0));
  EXPECT_EQ(bytes, Encoded(received, 0));
}

TEST(UpdateMessageEncoding, BytesThatAreNotExactlyOneMessageAreRefused) {
  std::vector<unsigned char> good = Encoded(
      UpdateConfigMsg(7, L"SUBMAN_6", L"SUBMAN_6", nullptr, nullptr, L"G"), 0);
  // Changes one byte of a good message: offset 0 is the first magic byte, offset 4 the low byte of
  // the version.
  auto with = [&good](size_t at, unsigned char value) {
    std::vector<unsigned char> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Gives the first text a length with no units behind it. For 1000 only the 16 bytes of the other
  // four lengths follow, so the text would run past the end.
  auto lengthOfFirstText = [](int length) {
    std::vector<unsigned char> bytes = Header(0, 7);
    PutInt(bytes, length);
    for (int i = 0; i < 4; ++i) PutInt(bytes, -1);  // the other texts are well-formed
    return bytes;
  };
  std::vector<unsigned char> trailing = good;
  trailing.push_back(0);
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  } cases[] = {
      // Nothing, and a header cut short.
      {"empty", {}},
      {"short header", std::vector<unsigned char>(good.begin(), good.begin() + 15)},
      // Another magic or a later version.
      {"magic", with(0, 'u')},
      {"version", with(4, 2)},
      // The last text cut short, and one byte too many.
      {"truncated text", std::vector<unsigned char>(good.begin(), good.end() - 1)},
      {"trailing byte", trailing},
      // A length below -1, one beyond the message, and a length field cut short.
      {"length -2", lengthOfFirstText(-2)},
      {"length beyond the end", lengthOfFirstText(1000)},
      {"cut length", std::vector<unsigned char>(good.begin(), good.begin() + 18)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The receiver starts with a text and flags of its own, so that a refused Decode can be seen
    // to leave type, texts and flags as they were, even when the damage sits in the last text.
    UpdateConfigMsg message(5, L"kept", nullptr, nullptr, nullptr, nullptr);
    int flags = 0x5e5e;
    EXPECT_EQ(SV_ERR_FORMAT,
              message.Decode(c.bytes.data(), static_cast<int>(c.bytes.size()), &flags));
    EXPECT_EQ(5, message.GetType());
    EXPECT_EQ(L"kept", TextOf(message, 0));
    EXPECT_EQ(L"(absent)", TextOf(message, 1));
    EXPECT_EQ(0x5e5e, flags);
  }
}

// Valid indexes are 0 to 4. Outside them the text is null, and the length for 5 is -1, as for an
// absent text.
TEST(UpdateMessageEncoding, TextIndexesOutsideTheFiveAreAbsent) {
  UpdateConfigMsg message(6, L"1", L"2", L"3", L"4", L"5");
  EXPECT_EQ(nullptr, message.GetText(-1));
  EXPECT_EQ(nullptr, message.GetText(5));
  EXPECT_EQ(-1, message.GetTextLength(5));
  EXPECT_EQ(L"5", TextOf(message, 4));
}

}  // namespace
