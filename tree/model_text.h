// The system configuration's texts and identifiers as the model's strings, and back (internal to
// the library): every conversion between RWWString and CString, and every "%I64x" text of an
// identifier, goes through here.
#pragma once

#include <string_view>
#include <unordered_map>

#include "framework/cstring.h"
#include "iface/collections.h"

// A CString with every unit of `text`, embedded nulls included.
CString ToCString(const RWWString& text);
// ToCString for the texts of one load that many groups repeat (the node's name, the names of its
// resources): each distinct text is converted once and handed out as one shared CString. Lives
// as long as the load; the strings it handed out outlive it.
class SharedTexts {
 public:
  // ToCString(text), sharing the text of an equal one handed out before.
  CString Of(const RWWString& text);

 private:
  // Keyed by the units of the CString they map to, which never change while it is held here.
  std::unordered_map<std::wstring_view, CString> m_texts;
};

// An RWWString with every unit of `text`, embedded nulls included.
RWWString ToRWWString(const CString& text);

// The identifier as the model keeps it: "%I64x" through the collectable's own conversion with
// the collections library's global locale (lower-case hexadecimal, -1 as sixteen f).
CString IdText(const CollectableInt64& id);
// Reads `text` as IdText writes it into `id`. False, with `id` unchanged, for text that is no
// such identifier.
bool IdFromText(const CString& text, CollectableInt64& id);
