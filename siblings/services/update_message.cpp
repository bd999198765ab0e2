// The configuration-update message and its encoding on the way to a subsystem's mailslot
// (UPDATE_MESSAGE.md beside this file).
#include "iface/supervisor.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Holds a type and a fixed number of optional texts, and converts them to bytes and back. Encode
// writes a 16-byte header of magic, version, flags and type, then for each text its length and its
// 16-bit units, low byte first; Decode reads the same layout. The flags pass through both calls
// without being kept in the object. A presence mark beside each text tells a missing one from an
// empty one.
const unsigned char kMagic[4] = {'U', 'C', 'F', 'G'};
constexpr int32_t kVersion = 1;
constexpr int kHeaderBytes = 16;
// Stored in place of a length: -1 means no text at all, while 0 means an empty one.
constexpr int32_t kAbsent = -1;

// Shifting writes the low byte first whatever the machine's own order: 1 becomes 01 00 00 00, and
// -1 becomes four FF bytes.
void PutInt(unsigned char* at, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

int32_t GetInt(const unsigned char* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

}  // namespace

UpdateConfigMsg::UpdateConfigMsg(int type, const wchar_t* first, const wchar_t* second,
                                 const wchar_t* third, const wchar_t* fourth,
                                 const wchar_t* fifth)
    : m_type(type), m_present{} {
  const wchar_t* texts[kTextCount] = {first, second, third, fourth, fifth};
  for (int i = 0; i < kTextCount; ++i) {
    if (!texts[i]) continue;
    m_texts[i] = texts[i];
    m_present[i] = 1;
  }
}

UpdateConfigMsg::UpdateConfigMsg() : m_type(0), m_present{} {}

UpdateConfigMsg::~UpdateConfigMsg() {}

int UpdateConfigMsg::GetType() const { return m_type; }

const wchar_t* UpdateConfigMsg::GetText(int index) const {
  if (index < 0 || index >= kTextCount || !m_present[index]) return nullptr;
  return m_texts[index].data();
}

int UpdateConfigMsg::GetTextLength(int index) const {
  if (index < 0 || index >= kTextCount || !m_present[index]) return kAbsent;
  return static_cast<int>(m_texts[index].length());
}

// Returns the size needed whether or not it wrote, so a caller can measure with a null buffer
// first; a result above `size` means nothing was written. The text "ab" takes 4 + 2 * 2 = 8 bytes,
// an absent one 4.
int UpdateConfigMsg::Encode(int flags, unsigned char* buffer, int size) const {
  int needed = kHeaderBytes;
  for (int i = 0; i < kTextCount; ++i) {
    needed += 4;
    if (m_present[i]) needed += 2 * GetTextLength(i);
  }
  if (!buffer || size < needed) return needed;
  std::memcpy(buffer, kMagic, sizeof kMagic);
  PutInt(buffer + 4, kVersion);
  PutInt(buffer + 8, flags);
  PutInt(buffer + 12, m_type);
  unsigned char* at = buffer + kHeaderBytes;
  for (int i = 0; i < kTextCount; ++i) {
    const int length = GetTextLength(i);
    PutInt(at, length);
    at += 4;
    // An absent text has length -1, so this loop does not run and only the length is written.
    for (int unit = 0; unit < length; ++unit) {
      const wchar_t ch = m_texts[i].data()[unit];
      *at++ = static_cast<unsigned char>(ch & 0xff);
      *at++ = static_cast<unsigned char>((ch >> 8) & 0xff);
    }
  }
  return needed;
}

SvStatus UpdateConfigMsg::Decode(const unsigned char* bytes, int size, int* flags) {
  if (!bytes || size < kHeaderBytes) return SV_ERR_FORMAT;
  if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0 || GetInt(bytes + 4) != kVersion) {
    return SV_ERR_FORMAT;
  }
  // Everything is read into locals first, so input refused halfway leaves the object and `flags`
  // as they were.
  RWWString texts[kTextCount];
  int present[kTextCount] = {};
  int at = kHeaderBytes;
  for (int i = 0; i < kTextCount; ++i) {
    if (size - at < 4) return SV_ERR_FORMAT;
    const int32_t length = GetInt(bytes + at);
    at += 4;
    if (length == kAbsent) continue;
    // Halving the bytes left, rather than doubling `length`, cannot overflow, and it bounds the
    // allocation below by the input's size.
    if (length < 0 || length > (size - at) / 2) return SV_ERR_FORMAT;
    std::wstring text(static_cast<size_t>(length), L'\0');
    for (int32_t unit = 0; unit < length; ++unit, at += 2) {
      text[static_cast<size_t>(unit)] = static_cast<wchar_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    texts[i] = RWWString(text.data(), text.size());
    present[i] = 1;
  }
  // Bytes left over after the last text make the whole message invalid.
  if (at != size) return SV_ERR_FORMAT;
  m_type = GetInt(bytes + 12);
  for (int i = 0; i < kTextCount; ++i) {
    m_texts[i] = texts[i];
    m_present[i] = present[i];
  }
  if (flags) *flags = GetInt(bytes + 8);
  return SV_OK;
}
