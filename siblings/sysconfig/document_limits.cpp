// The nesting and size a node file may have.
#include "siblings/sysconfig/document_limits.h"

#include "common/address_space.h"

// Both checks run before any parsing: one pass counts open brackets outside strings, and simple
// arithmetic weighs the file's size against free address space. A backslash skips the next byte,
// so an escaped quote does not end its string.
bool NestingWithinLimit(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDocumentNesting) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

bool RoomToLoad(unsigned long long fileBytes) {
  // A 10 MB file needs 10 * 6 + 256 = 316 MB.
  const unsigned long long needed = fileBytes * kLoadBytesPerFileByte + kRoomAfterLoad;
  return zq::ReservableBytes(needed, fileBytes) >= needed;
}
