// translateStream: a growing text buffer whose handed-out texts live as long as the stream.
#include "iface/plugin_support.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

// A buffer that GetBuffer handed out before the stream moved on to a new one.
struct translateStream::Retired {
  Retired* next;
  wchar_t* text;
};

translateStream::translateStream()
    : m_text(nullptr), m_length(0), m_capacity(0), m_handedOut(false), m_retired(nullptr) {}

translateStream::~translateStream() {
  free(m_text);
  while (m_retired) {
    Retired* next = m_retired->next;
    free(m_retired->text);
    free(m_retired);
    m_retired = next;
  }
}

int translateStream::Write(const wchar_t* text) { return text ? Write(text, wcslen(text)) : 1; }

int translateStream::Write(const wchar_t* text, size_t count) {
  if (!text || count == 0) return 1;
  size_t needed = m_length + count + 1;
  if (needed > m_capacity || m_handedOut) {
    // A handed-out text keeps what it showed: the writing goes on in a new buffer, and the old
    // one is kept until the stream dies.
    size_t capacity = m_capacity * 2 > needed ? m_capacity * 2 : needed;
    if (capacity < 64) capacity = 64;
    wchar_t* grown = static_cast<wchar_t*>(malloc(capacity * sizeof(wchar_t)));
    if (!grown) return 0;
    Retired* retired = nullptr;
    if (m_handedOut) {
      retired = static_cast<Retired*>(malloc(sizeof(Retired)));
      if (!retired) {
        free(grown);
        return 0;
      }
    }
    if (m_length) memcpy(grown, m_text, m_length * sizeof(wchar_t));
    if (retired) {
      *retired = Retired{m_retired, m_text};
      m_retired = retired;
    } else {
      free(m_text);
    }
    m_text = grown;
    m_capacity = capacity;
    m_handedOut = false;
  }
  // `text` may lie in a handed-out buffer; that one is still alive.
  memcpy(m_text + m_length, text, count * sizeof(wchar_t));
  m_length += count;
  m_text[m_length] = L'\0';
  return 1;
}

translateStream& translateStream::operator<<(const wchar_t* text) {
  Write(text);
  return *this;
}

translateStream& translateStream::operator<<(int value) {
  wchar_t buffer[16];
  wchar_t* at = buffer + 15;
  *at = L'\0';
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    *--at = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) *--at = L'-';
  Write(at);
  return *this;
}

const wchar_t* translateStream::GetBuffer() const {
  if (!m_text) return L"";
  m_handedOut = true;
  return m_text;
}

size_t translateStream::GetLength() const { return m_length; }
