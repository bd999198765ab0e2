// CollectableInt64's text conversions: the formats identifiers are written with, and reading back.
#include "iface/collections.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::wstring TextOf(std::int64_t value, const wchar_t* format) {
  return CollectableInt64(value).convTo(format, RWLocale::global()).data();
}

TEST(CollectableInt64, WritesAndReadsBackEachFormat) {
  struct Row {
    std::int64_t value;
    const wchar_t* format;
    const wchar_t* text;
  };
  const Row rows[] = {
      {26, L"%I64x", L"1a"},                                         // no prefix, lower case
      {-1, L"%I64x", L"ffffffffffffffff"},                           // two's complement
      {0, L"%I64x", L"0"},                                           // a zero digit, not empty
      {255, L"%I64x", L"ff"},                                        // no leading zeros
      {INT64_MIN, L"%I64x", L"8000000000000000"},                    // only the sign bit
      {INT64_MAX, L"%I64x", L"7fffffffffffffff"},                    // all but the sign bit
      {-16, L"%I64x", L"fffffffffffffff0"},                          // low digit of a negative
      {0xABCDEF, L"%I64X", L"ABCDEF"},                               // upper-case conversion
      {10, L"%llx", L"a"},                                           // the other length spelling
      {-42, L"%I64d", L"-42"},                                       // signed decimal
      {INT64_MIN, L"%I64d", L"-9223372036854775808"},                // most negative decimal
      {INT64_MAX, L"%I64d", L"9223372036854775807"},                 // most positive decimal
      {-1, L"%I64u", L"18446744073709551615"},                       // unsigned decimal bits
      {10, L"id=%I64x%%", L"id=a%"},                                 // literal text around it
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.value << " with " << std::wstring(row.format));
    EXPECT_EQ(std::wstring(row.text), TextOf(row.value, row.format));

    CollectableInt64 back(12345);
    EXPECT_EQ(1, back.convFrom(CollectableWString(row.text), row.format, RWLocale::global()));
    EXPECT_EQ(row.value, back.value()) << "reading the written text back";
  }
}

TEST(CollectableInt64, ReadingRejectsWhatTheFormatDoesNotWrite) {
  struct Row {
    const wchar_t* text;
    const wchar_t* format;
    int result;            // what convFrom answers
    std::int64_t value;    // the value afterwards; the sentinel when rejected
  };
  const std::int64_t kSentinel = 0x5EED;
  const Row rows[] = {
      {L"001A", L"%I64x", 1, 26},                      // leading zeros and upper case read
      {L"+5", L"%I64d", 1, 5},                         // an explicit plus sign
      {L"", L"%I64x", 0, kSentinel},                   // no digits at all
      {L"xyz", L"%I64x", 0, kSentinel},                // not hexadecimal
      {L"1a ", L"%I64x", 0, kSentinel},                // trailing text
      {L" 1a", L"%I64x", 0, kSentinel},                // leading blank
      {L"0x1a", L"%I64x", 0, kSentinel},               // a prefix the format does not write
      {L"-1", L"%I64x", 0, kSentinel},                 // a sign in hexadecimal
      {L"10000000000000000", L"%I64x", 0, kSentinel},  // 17 significant digits: 65 bits
      {L"9223372036854775808", L"%I64d", 0, kSentinel},   // one past the most positive
      {L"-9223372036854775809", L"%I64d", 0, kSentinel},  // one past the most negative
      {L"18446744073709551616", L"%I64u", 0, kSentinel},  // one past 64 bits
      {L"id=a", L"ID=%I64x", 0, kSentinel},            // literal text compared exactly
      {L"1a", L"%s", 0, kSentinel},                    // not an integer conversion
      {L"1a", L"%5I64x", 0, kSentinel},                // widths are not supported
      {L"1a", L"%I64x%I64x", 0, kSentinel},            // two conversions
      {L"1a", L"plain", 0, kSentinel},                 // no conversion
      {L"1a", nullptr, 0, kSentinel},                  // no format
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "'" << std::wstring(row.text) << "' with "
                                    << (row.format ? std::wstring(row.format) : L"(null)"));
    CollectableInt64 number(kSentinel);
    EXPECT_EQ(row.result, number.convFrom(RWWString(row.text), row.format, RWLocale::global()));
    EXPECT_EQ(row.value, number.value());
  }
}

TEST(CollectableInt64, WritingWithAnUnsupportedFormatGivesEmptyText) {
  const wchar_t* formats[] = {L"%s", L"%08I64x", L"%I64x and %I64x", L"", nullptr};
  for (const wchar_t* format : formats) {
    SCOPED_TRACE(format ? std::wstring(format) : L"(null)");
    EXPECT_EQ(std::wstring(), TextOf(26, format));
  }
}

}  // namespace
