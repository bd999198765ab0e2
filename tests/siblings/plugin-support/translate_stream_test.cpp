// translateStream: what a component writes, and how long the text handed out stays valid.
#include "iface/plugin_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(translateStream, CollectsEverythingWritten) {
  translateStream stream;
  EXPECT_STREQ(L"", stream.GetBuffer()) << "a new stream is empty, not null";
  EXPECT_EQ(0u, stream.GetLength());

  EXPECT_EQ(1, stream.Write(L"Port"));
  EXPECT_EQ(1, stream.Write(static_cast<const wchar_t*>(nullptr)));
  EXPECT_EQ(1, stream.Write(L"=1234567", 5));
  stream << L";" << -2147483647 - 1 << L";" << 0;
  EXPECT_STREQ(L"Port=1234;-2147483648;0", stream.GetBuffer());
  EXPECT_EQ(23u, stream.GetLength());
}

TEST(translateStream, HandedOutTextStaysValidUntilTheStreamDies) {
  translateStream stream;
  stream << L"first";
  const wchar_t* early = stream.GetBuffer();
  std::wstring longText(5000, L'x');  // forces the buffer to grow
  stream << longText.c_str();
  EXPECT_STREQ(L"first", early) << "an earlier text keeps what it showed";

  const wchar_t* late = stream.GetBuffer();
  stream.Write(late, 5);  // writing a piece of its own text
  EXPECT_EQ(5010u, stream.GetLength());
  EXPECT_EQ(L"first" + longText + L"first", std::wstring(stream.GetBuffer()));
  EXPECT_EQ(L"first" + longText, std::wstring(late));
}

}  // namespace
