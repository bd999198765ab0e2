// What a node file may be before it is parsed: nested no deeper than every later step can walk,
// and small enough that reading, parsing and decoding it fit in the memory the process has left.
#pragma once

#include <string>

// Arrays and objects nested inside each other that a node file may hold. The store's own
// layout needs 8; the rest is room for fields the store does not know. The limit keeps every
// walk of the parsed text (copy, dump, destruction) shallow, whatever the file holds.
constexpr int kMaxDocumentNesting = 64;

// True when no array or object of the JSON text `text` lies deeper than kMaxDocumentNesting.
// Brackets inside strings do not count; the text need not be well-formed.
bool NestingWithinLimit(const std::string& text);

// Bytes of address space that reading, parsing and decoding a node file takes per byte of the
// file, at the peak: the text, its parsed form and the decoded objects side by side.
constexpr unsigned kLoadBytesPerFileByte = 6;
// Address space a load leaves for what the caller builds from it and edits afterwards.
constexpr unsigned long long kRoomAfterLoad = 256ull << 20;

// True when a node file of `fileBytes` bytes can be loaded by this process: it can still reserve
// kLoadBytesPerFileByte times the file and kRoomAfterLoad besides, the file's size of it in one
// piece for the text. The address space is what runs out first in a 32-bit process (2 GB, or
// 4 GB large-address-aware on a 64-bit system).
bool RoomToLoad(unsigned long long fileBytes);
