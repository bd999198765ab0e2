// CString: construction, editing, comparison, searching, slicing, formatting and buffers.
#include "framework/cstring.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/resource_module.h"
#include "tests/framework/test_resources.h"

namespace {

// Gives the tests a variadic way into FormatV. The result starts as "sentinel" so that an empty
// format has to replace the text: if FormatV left the string alone, Formatted(L"") would not come
// back empty.
CString Formatted(const wchar_t* format, ...) {
  CString result(L"sentinel");
  va_list args;
  va_start(args, format);
  result.FormatV(format, args);
  va_end(args);
  return result;
}

// Reduces a comparison result to -1, 0 or 1, since the tests rely on its sign and not on its size:
// 7 gives 1 - 0 = 1, and -7 gives 0 - 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(CString, BuildsAndEditsText) {
  EXPECT_EQ(0, CString().GetLength());
  EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
  EXPECT_EQ(CString(L"---"), CString(L'-', 3));
  EXPECT_TRUE(CString(L'-', 0).IsEmpty());
  EXPECT_EQ(CString(L"ab"), CString(L"abc", 2));

  CString text(L"Res");
  CString copy(text);
  copy += L"ource";
  copy += L' ';
  copy += CString(L"Group");
  EXPECT_EQ(CString(L"Res"), text) << "a copy is independent of its source";
  EXPECT_EQ(CString(L"Resource Group"), copy);
  EXPECT_EQ(14, copy.GetLength());
  EXPECT_EQ(L'G', copy.GetAt(9));
  // Index 14 equals the length and gives the terminator. The index below zero gives the same
  // character instead of reading in front of the text.
  EXPECT_EQ(L'\0', copy.GetAt(14));
  EXPECT_EQ(L'\0', copy.GetAt(-1));

  copy += copy;
  EXPECT_STREQ(L"Resource GroupResource Group", copy) << "appending a string to itself";
  // Mid(8) drops the eight characters of "Resource" and leaves a leading blank. The pointer six
  // characters further on skips " Group". That pointer lies inside the text being replaced, so the
  // assignment must not give up the old text before it has copied the piece.
  copy = copy.Mid(8);
  EXPECT_STREQ(L" GroupResource Group", copy);
  copy = static_cast<const wchar_t*>(copy) + 6;
  EXPECT_STREQ(L"Resource Group", copy) << "assigning a piece of its own text";

  EXPECT_STREQ(L"a-b", CString(L"a") + L'-' + CString(L"b"));
  EXPECT_STREQ(L"<x>", L"<" + CString(L"x") + L">");
  EXPECT_STREQ(L"yz", L'y' + CString(L"z"));

  copy.Empty();
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_STREQ(L"", copy);
}

// Copies share one text until one of them changes: every way of changing a string gives the
// changed one a text of its own and leaves the other exactly as it was, whichever of the two
// changes, also when the new text is a piece of the shared one.
TEST(CString, ACopyAndItsSourceChangeApart) {
  // The lambdas capture nothing and so convert to plain function pointers, which lets one table
  // hold them all. Each gets the string by reference and changes it in place.
  struct Row {
    const char* change;
    void (*apply)(CString& s);
    const wchar_t* changed;
  } rows[] = {
      {"SetAt", [](CString& s) { s.SetAt(0, L'X'); }, L"Xhared text"},
      {"+= text", [](CString& s) { s += L"!"; }, L"shared text!"},
      {"+= itself", [](CString& s) { s += s; }, L"shared textshared text"},
      {"= a piece of itself",
       [](CString& s) { s = static_cast<const wchar_t*>(s) + 7; }, L"text"},
      {"= other text", [](CString& s) { s = L"other"; }, L"other"},
      {"= one character", [](CString& s) { s = L'c'; }, L"c"},
      {"GetBuffer", [](CString& s) {
         // GetBuffer(0) asks for no extra room, yet it must still part the string from its copies:
         // the write goes straight through the pointer and would otherwise show in the others too.
         s.GetBuffer(0)[0] = L'B';
         s.ReleaseBuffer();
       }, L"Bhared text"},
      {"GetBuffer, longer", [](CString& s) {
         // The 11 characters of "shared text" and the 9 of " and more" fit the 40 asked for.
         // ReleaseBuffer without a length then has to find the new length, 20, from the terminator
         // that wcscat wrote.
         wcscat(s.GetBuffer(40), L" and more");
         s.ReleaseBuffer();
       }, L"shared text and more"},
      {"ReleaseBuffer cuts", [](CString& s) {
         // Nothing is written through the pointer here; the cut to six characters is itself the
         // change, and it must not shorten the text of the other strings.
         s.GetBuffer(0);
         s.ReleaseBuffer(6);
       }, L"shared"},
      {"Format", [](CString& s) { s.Format(L"%s %d", static_cast<const wchar_t*>(s), 2); },
       L"shared text 2"},
      {"Empty", [](CString& s) { s.Empty(); }, L""},
  };
  for (const Row& row : rows) {
    for (bool changeTheCopy : {true, false}) {
      SCOPED_TRACE(std::string(row.change) + (changeTheCopy ? ", on the copy" : ", on the source"));
      CString source(L"shared text");
      CString copy(source);
      CString assigned;
      assigned = source;
      // Both branches are CString lvalues, so the conditional yields the chosen string itself and
      // not a temporary copy. Three strings start with the same text, and the change may reach
      // just one of them.
      row.apply(changeTheCopy ? copy : source);
      EXPECT_STREQ(row.changed, changeTheCopy ? copy : source);
      EXPECT_STREQ(L"shared text", changeTheCopy ? source : copy);
      EXPECT_STREQ(L"shared text", assigned);
      // The length is checked as well because EXPECT_STREQ stops at the terminator and would not
      // notice a wrong stored length.
      EXPECT_EQ(11, (changeTheCopy ? source : copy).GetLength());
    }
  }
}

TEST(CString, ComparesExactlyAndIgnoringCase) {
  // The two columns can disagree in sign. '_' is 0x5F and 'A' is 0x41, so the exact comparison
  // gives 1; folded to 'a', 0x61, the letter is the greater one and the result is -1.
  struct Row {
    const wchar_t* left;
    const wchar_t* right;
    int exact;     // sign of Compare
    int noCase;    // sign of CompareNoCase
  } rows[] = {
      {L"New Resource Group", L"New Resource Group", 0, 0},  // identical
      {L"New Resource Group", L"new resource GROUP", -1, 0},  // only case differs
      {L"abc", L"abd", -1, -1},                               // last character decides
      {L"abc", L"ab", 1, 1},                                  // a prefix sorts first
      {L"", L"", 0, 0},                                       // both empty
      {L"_", L"A", 1, -1},   // the runtime folds to lower case: '_' sorts before 'a'
      {L"Zeta", L"alpha", -1, 1},  // upper case sorts first only when case counts
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "\"" << row.left << "\" vs \"" << row.right << "\"");
    CString left(row.left);
    EXPECT_EQ(row.exact, Sign(left.Compare(row.right)));
    EXPECT_EQ(row.noCase, Sign(left.CompareNoCase(row.right)));
    // The operators have to agree with Compare, with plain text as well as with a CString on the
    // right. For "abc" and "ab" the exact sign is 1, so == and < are false and != is true.
    EXPECT_EQ(row.exact == 0, left == row.right);
    EXPECT_EQ(row.exact == 0, CString(row.right) == left);
    EXPECT_EQ(row.exact != 0, left != CString(row.right));
    EXPECT_EQ(row.exact < 0, left < CString(row.right));
    EXPECT_EQ(row.exact < 0, left < row.right);
  }
  EXPECT_EQ(0, CString().Compare(nullptr)) << "null compares as empty";
  EXPECT_EQ(0, CString().CompareNoCase(nullptr));
}

TEST(CString, FormatsWithTheRuntimesWidePrintf) {
  struct Row {
    const wchar_t* expected;
    CString actual;
  } rows[] = {
      {L"Group 3", Formatted(L"%s %d", L"Group", 3)},                   // wide %s and %d
      {L"1a", Formatted(L"%I64x", static_cast<__int64>(26))},           // 64-bit lower-case hex
      {L"ffffffffffffffff", Formatted(L"%I64x", static_cast<__int64>(-1))},  // two's complement
      {L"0", Formatted(L"%I64x", static_cast<__int64>(0))},             // zero has one digit
      {L"100000000|-7", Formatted(L"%I64x|%d", 0x100000000LL, -7)},     // 64-bit arg then int
      {L"[  ab]", Formatted(L"[%4s]", L"ab")},                          // width
      {L"", Formatted(L"")},                                            // empty format
      {L"100%", Formatted(L"%d%%", 100)},                               // literal percent
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_STREQ(row.expected, row.actual);
  }

  std::wstring longText(3000, L'x');
  CString big;
  big.Format(L"%s!", longText.c_str());
  EXPECT_EQ(3001, big.GetLength()) << "output longer than any fixed buffer";

  CString self(L"inner");
  // The argument points into the string that Format is about to replace, so the output must be
  // complete before the old text is given up.
  self.Format(L"<%s>", static_cast<const wchar_t*>(self));
  EXPECT_STREQ(L"<inner>", self) << "its own text as an argument";
}

TEST(CString, FindsAndSlicesAtTheEdges) {
  const CString text(L"a.b.c");
  struct FindRow {
    const wchar_t* what;
    int start;
    int expected;
  } finds[] = {
      {L".", 0, 1},    // first hit
      {L".", 2, 3},    // from a start after the first hit
      {L".", 4, -1},   // nothing after the start
      {L"b.c", 0, 2},  // text
      {L"c.", 0, -1},  // runs past the end
      {L"", 5, 5},     // empty text at the end
      {L".", -1, -1},  // negative start
      {L".", 9, -1},   // start past the end
  };
  for (const FindRow& row : finds) {
    SCOPED_TRACE(testing::Message() << "\"" << row.what << "\" from " << row.start);
    EXPECT_EQ(row.expected, text.Find(row.what, row.start));
    // One-character rows run a second time through the overload that takes a character, which must
    // give the same index. The empty text and the longer ones have no such counterpart.
    if (wcslen(row.what) == 1) {
      EXPECT_EQ(row.expected, text.Find(row.what[0], row.start)) << "as a character";
    }
  }
  EXPECT_EQ(-1, text.Find(L'\0')) << "the terminator is not part of the text";
  EXPECT_EQ(3, text.ReverseFind(L'.'));
  EXPECT_EQ(-1, text.ReverseFind(L'x'));

  // Out-of-range arguments are clipped, not refused: Mid(3, 99) has two characters left and gives
  // ".c", a negative start counts as 0, and a negative count gives an empty string.
  struct SliceRow {
    const char* call;
    CString actual;
    const wchar_t* expected;
  } slices[] = {
      {"Left(2)", text.Left(2), L"a."},
      {"Left(0)", text.Left(0), L""},
      {"Left(-1)", text.Left(-1), L""},
      {"Left(99)", text.Left(99), L"a.b.c"},
      {"Mid(2)", text.Mid(2), L"b.c"},
      {"Mid(5)", text.Mid(5), L""},
      {"Mid(-3)", text.Mid(-3), L"a.b.c"},
      {"Mid(1, 3)", text.Mid(1, 3), L".b."},
      {"Mid(3, 99)", text.Mid(3, 99), L".c"},
      {"Mid(9, 1)", text.Mid(9, 1), L""},
      {"Mid(1, -1)", text.Mid(1, -1), L""},
      {"Right(3)", text.Right(3), L"b.c"},
      {"Right(99)", text.Right(99), L"a.b.c"},
      {"Right(0)", text.Right(0), L""},
  };
  for (const SliceRow& row : slices) {
    SCOPED_TRACE(row.call);
    EXPECT_STREQ(row.expected, row.actual);
  }
}

TEST(CString, BufferWritesBecomeTheText) {
  CString text(L"keep");
  wchar_t* buffer = text.GetBuffer(64);
  EXPECT_STREQ(L"keep", buffer) << "the buffer holds the current text";
  wcscpy(buffer, L"written by an API");
  text.ReleaseBuffer();
  EXPECT_EQ(17, text.GetLength());
  EXPECT_STREQ(L"written by an API", text);

  // The pointer is fetched again because the earlier one is good only until ReleaseBuffer. The
  // explicit 7 keeps "Written" although the text behind it is still in the buffer.
  buffer = text.GetBuffer(0);
  buffer[0] = L'W';
  text.ReleaseBuffer(7);
  EXPECT_STREQ(L"Written", text) << "an explicit new length cuts the text";

  CString empty;
  // The size passed to the API counts the terminator, so the path and its terminator stay within
  // the room requested. ReleaseBuffer must follow before the string is used, as it sets the length
  // from what the API wrote.
  GetModuleFileNameW(nullptr, empty.GetBuffer(MAX_PATH), MAX_PATH);
  empty.ReleaseBuffer();
  EXPECT_NE(-1, empty.Find(L".exe")) << static_cast<const wchar_t*>(empty);
}

TEST(CString, LoadsFromTheCurrentModuleThenTheExtensionChain) {
  HINSTANCE exe = GetModuleHandleW(nullptr);
  CString text(L"sentinel");
  EXPECT_TRUE(text.LoadString(IDS_TEST_GREETING)) << "the executable is the first module";
  EXPECT_STREQ(L"Hello from the test", text);

  // With this module current and the executable not yet in the chain, the greeting that loaded a
  // moment ago can no longer be found. The scope lasts to the end of the test, so the later loads
  // start from this module too.
  ResourceModuleScope framework(GetModuleHandleW(L"zqframework.dll"));  // holds no strings
  text = L"sentinel";
  EXPECT_FALSE(text.LoadString(IDS_TEST_GREETING));
  EXPECT_STREQ(L"sentinel", text) << "a failed load leaves the string alone";

  AfxAddExtensionModule(exe);
  EXPECT_TRUE(text.LoadString(IDS_TEST_GREETING)) << "found through the chain";
  EXPECT_STREQ(L"Hello from the test", text);
  // String resources are stored in blocks of 16 ids. 600 and 601 both give 37 when divided by 16,
  // so finding the block is not enough to tell that 601 is missing.
  text = L"sentinel";
  // Its neighbour shares the string block, which exists, but the string itself does not.
  EXPECT_FALSE(text.LoadString(IDS_TEST_MISSING));
  EXPECT_STREQ(L"sentinel", text);
  // The chain outlives this test, so the module is taken out again; left in, it would let later
  // tests find strings they expect to be missing.
  AfxRemoveExtensionModule(exe);
}

}  // namespace
