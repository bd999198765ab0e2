// The supervisor library: whether the running system is up, and the configuration-update
// message that tells its subsystem manager what changed.
#pragma once

#include "iface/collections.h"
#include "iface/services.h"
#include "iface/services_export.h"

// The subsystem manager's mailslot. The system counts as running while it exists.
#define SV_SUBMAN_NAME L"SUBMAN_6"
#define SV_MAILSLOT_PREFIX L"\\\\.\\mailslot\\"

// Non-zero while the subsystem manager runs, that is while its mailslot exists; 0 otherwise.
// Asking opens no message and changes nothing.
SERVICES_API int SUIsSystemUp();

// A configuration-update message: a type and five texts, each of which may be absent (which is
// not the same as empty). siblings/services/UPDATE_MESSAGE.md describes its encoding.
class UpdateConfigMsg {
 public:
  // The update types that the configuration editor sends about resource groups.
  enum UpdateCfgTypes {
    UCT_GROUP_CHANGED = 6,  // a stored group was written again
    UCT_GROUP_NEW = 7,      // a group was stored for the first time
    UCT_GROUP_THIRD = 8,    // the third group update; its meaning is the manager's
  };
  static constexpr int kTextCount = 5;

  // A message of `type` with the texts given; a null text is absent.
  SERVICES_API UpdateConfigMsg(int type, const wchar_t* first, const wchar_t* second,
                               const wchar_t* third, const wchar_t* fourth,
                               const wchar_t* fifth);
  // Type 0 and no texts: what Decode fills.
  SERVICES_API UpdateConfigMsg();
  SERVICES_API virtual ~UpdateConfigMsg();

  SERVICES_API int GetType() const;
  // Text `index` (0 to 4), valid while the message is unchanged; null when it is absent or the
  // index is outside 0..4.
  SERVICES_API const wchar_t* GetText(int index) const;
  // The length of text `index` in UTF-16 units (texts may hold nulls); -1 when it is absent.
  SERVICES_API int GetTextLength(int index) const;

  // The size in bytes of the encoded message, and when `size` is at least that, the encoding
  // with `flags` in `buffer`. Nothing is written when `buffer` is null or too small.
  SERVICES_API int Encode(int flags, unsigned char* buffer, int size) const;
  // Replaces this message by the one encoded in bytes[0..size-1] and sets *flags (when not
  // null) to the flags it carries. Returns SV_OK, or SV_ERR_FORMAT, leaving message and flags
  // as they were, when the bytes are not exactly one encoded message.
  SERVICES_API SvStatus Decode(const unsigned char* bytes, int size, int* flags);

 private:
  int m_type;
  RWWString m_texts[kTextCount];
  int m_present[kTextCount];  // 1 where the text is there
};
