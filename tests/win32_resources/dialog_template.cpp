// Reads a compiled dialog template: a header, then DWORD-aligned items, with strings and
// ordinals packed as 16-bit words.
#include "tests/win32_resources/dialog_template.h"

namespace {

// Walks a template front to back through one cursor over the caller's bytes. A read past the end
// yields zero and clears a flag that nothing sets again, so ReadDialogTemplate can read field
// after field and test ok() only in its item loop and at the end. Fields must be read in template
// order, since strings and ordinals vary in length and each read fixes where the next begins.
class WordReader {
 public:
  WordReader(const void* data, DWORD size)
      : m_base(static_cast<const BYTE*>(data)), m_end(m_base + size), m_at(m_base) {}

  bool ok() const { return m_ok; }

  WORD Word() {
    if (m_at + 2 > m_end) {
      m_ok = false;
      return 0;
    }
    WORD value = static_cast<WORD>(m_at[0] | (m_at[1] << 8));
    m_at += 2;
    return value;
  }
  DWORD Dword() {
    // Two statements fix the order: the low word comes first in the data, and the operands of a
    // single | expression could be evaluated either way round.
    DWORD low = Word();
    return low | (static_cast<DWORD>(Word()) << 16);
  }
  short Short() { return static_cast<short>(Word()); }

  std::wstring String() {
    std::wstring text;
    for (WORD ch = Word(); m_ok && ch != 0; ch = Word()) text += static_cast<wchar_t>(ch);
    return text;
  }
  // A string or an ordinal (0xFFFF followed by a number, given back as "#number").
  std::wstring StringOrOrdinal() {
    WORD first = Word();
    if (first == 0) return std::wstring();
    if (first == 0xFFFF) return L"#" + std::to_wstring(Word());
    std::wstring text(1, static_cast<wchar_t>(first));
    return text + String();
  }
  void Skip(DWORD bytes) {
    if (m_at + bytes > m_end) m_ok = false;
    m_at = m_ok ? m_at + bytes : m_end;
  }
  // Counts from the start of the template, not from the memory address: at offset 18 it skips (4 -
  // 2) % 4 = 2 bytes, at offset 20 the outer % 4 turns 4 into 0.
  void AlignToDword() { Skip(static_cast<DWORD>((4 - (m_at - m_base) % 4) % 4)); }

 private:
  const BYTE* m_base;
  const BYTE* m_end;
  const BYTE* m_at;
  bool m_ok = true;
};

// The words 0xFFFF, 0x0080 arrive as "#128" and become "Button"; other names and ordinals pass
// through unchanged.
std::wstring ClassName(const std::wstring& raw) {
  static const struct {
    const wchar_t* ordinal;
    const wchar_t* name;
  } predefined[] = {{L"#128", L"Button"},    {L"#129", L"Edit"},      {L"#130", L"Static"},
                    {L"#131", L"ListBox"},   {L"#132", L"ScrollBar"}, {L"#133", L"ComboBox"}};
  for (const auto& entry : predefined)
    if (raw == entry.ordinal) return entry.name;
  return raw;
}

}  // namespace

bool ReadDialogTemplate(const void* data, DWORD size, DialogTemplate* out) {
  WordReader in(data, size);
  DialogTemplate result;
  result.style = in.Dword();
  if (HIWORD(result.style) == 0xFFFF) return false;  // DLGTEMPLATEEX: signature and version
  result.exStyle = in.Dword();
  WORD count = in.Word();
  result.x = in.Short();
  result.y = in.Short();
  result.cx = in.Short();
  result.cy = in.Short();
  // Both values are dropped, yet must be read to bring the cursor to the caption.
  in.StringOrOrdinal();  // menu
  in.StringOrOrdinal();  // window class
  result.caption = in.String();
  if (result.style & DS_SETFONT) {
    result.pointSize = in.Word();
    result.font = in.String();
  }
  for (WORD i = 0; i < count && in.ok(); ++i) {
    in.AlignToDword();
    DialogItem item;
    item.style = in.Dword();
    item.exStyle = in.Dword();
    item.x = in.Short();
    item.y = in.Short();
    item.cx = in.Short();
    item.cy = in.Short();
    item.id = in.Word();
    item.className = ClassName(in.StringOrOrdinal());
    item.text = in.StringOrOrdinal();
    in.Skip(in.Word());  // creation data
    result.items.push_back(item);
  }
  if (!in.ok()) return false;
  *out = result;
  return true;
}
