// Conversions between the system configuration's texts and the model's strings.
#include "tree/model_text.h"

namespace {

// Copies text by pointer and explicit length in both directions, so embedded nulls survive, and
// passes identifiers through one shared format for writing and reading.
const wchar_t kIdFormat[] = L"%I64x";

}  // namespace

CString ToCString(const RWWString& text) {
  return CString(text.data(), static_cast<int>(text.length()));
}

CString SharedTexts::Of(const RWWString& text) {
  const std::wstring_view units(text.data(), text.length());
  auto found = m_texts.find(units);
  if (found != m_texts.end()) return found->second;
  const CString converted = ToCString(text);
  // The key views the buffer of converted, not that of text, which may go away after the call; the
  // copy stored beside it keeps the buffer alive.
  m_texts.emplace(std::wstring_view(converted, units.size()), converted);
  return converted;
}

RWWString ToRWWString(const CString& text) {
  return RWWString(text, static_cast<size_t>(text.GetLength()));
}

CString IdText(const CollectableInt64& id) {
  return ToCString(id.convTo(kIdFormat, RWLocale::global()));
}

bool IdFromText(const CString& text, CollectableInt64& id) {
  CollectableInt64 read;
  if (!read.convFrom(ToRWWString(text), kIdFormat, RWLocale::global())) {
    return false;
  }
  id = read;
  return true;
}
