// zqsubman: a stand-in for the subsystem manager that creates its mailslot and prints every
// configuration-update message that arrives, decoded, one line each.
//
//   zqsubman [--count N]
//
// The first line says that the mailslot is open; then each message prints as
//   message 1: type 7 (new group), flags 0, texts "SUBMAN_6" "SUBMAN_6" (none) (none) "Night Shift"
// With --count the program ends after N messages, otherwise it runs until it is stopped.
// Exit status: 0 after the messages asked for, 1 when the mailslot cannot be created (another
// manager holds it) or a read fails, 2 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "common/win32_owners.h"
#include "iface/supervisor.h"

namespace {

// Writes `text` to standard output as UTF-8 and flushes, so a reader sees each line at once.
void Print(const std::wstring& text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                 0, nullptr, nullptr);
  std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &bytes[0], size,
                        nullptr, nullptr);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

const wchar_t* TypeName(int type) {
  switch (type) {
    case UpdateConfigMsg::UCT_GROUP_CHANGED:
      return L"changed group";
    case UpdateConfigMsg::UCT_GROUP_NEW:
      return L"new group";
    case UpdateConfigMsg::UCT_GROUP_THIRD:
      return L"third group update";
    default:
      return L"unknown type";
  }
}

// A text in double quotes with '"' and '\' escaped and control units as \uXXXX; "(none)" for
// an absent text.
std::wstring Quoted(const UpdateConfigMsg& message, int index) {
  const wchar_t* text = message.GetText(index);
  if (!text) return L"(none)";
  std::wstring out = L"\"";
  for (int i = 0; i < message.GetTextLength(index); ++i) {
    const wchar_t ch = text[i];
    if (ch == L'"' || ch == L'\\') {
      out += L'\\';
      out += ch;
    } else if (ch < 0x20) {
      wchar_t escaped[8];
      std::swprintf(escaped, 8, L"\\u%04x", static_cast<unsigned>(ch));
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + L"\"";
}

std::wstring Describe(unsigned long number, const std::vector<unsigned char>& bytes) {
  wchar_t head[160];
  UpdateConfigMsg message;
  int flags = 0;
  if (message.Decode(bytes.data(), static_cast<int>(bytes.size()), &flags) != SV_OK) {
    std::swprintf(head, 160, L"message %lu: not an update message (%u bytes)\n", number,
                  static_cast<unsigned>(bytes.size()));
    return head;
  }
  std::swprintf(head, 160, L"message %lu: type %d (%ls), flags %d, texts", number,
                message.GetType(), TypeName(message.GetType()), flags);
  std::wstring line = head;
  for (int i = 0; i < UpdateConfigMsg::kTextCount; ++i) line += L" " + Quoted(message, i);
  return line + L"\n";
}

// Reads the next message, waiting for one; false when reading fails.
bool ReadMessage(HANDLE slot, std::vector<unsigned char>& bytes) {
  bytes.resize(65536);
  for (;;) {
    DWORD got = 0;
    if (ReadFile(slot, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
      bytes.resize(got);
      return true;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
    DWORD next = MAILSLOT_NO_MESSAGE;
    if (!GetMailslotInfo(slot, nullptr, &next, nullptr, nullptr) || next == MAILSLOT_NO_MESSAGE) {
      return false;
    }
    bytes.resize(next);
  }
}

// The N of "--count N", 0 for no limit; false for anything else on the command line.
bool ParseArguments(int argc, wchar_t** argv, unsigned long* count) {
  *count = 0;
  if (argc == 1) return true;
  if (argc != 3 || std::wcscmp(argv[1], L"--count") != 0) return false;
  wchar_t* end = nullptr;
  *count = std::wcstoul(argv[2], &end, 10);
  return end != argv[2] && *end == 0 && *count > 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  unsigned long count = 0;
  if (!ParseArguments(argc, argv, &count)) {
    Print(L"usage: zqsubman [--count N]\n");
    return 2;
  }
  const std::wstring path = std::wstring(SV_MAILSLOT_PREFIX) + SV_SUBMAN_NAME;
  zq::UniqueFile slot(CreateMailslotW(path.c_str(), 0, MAILSLOT_WAIT_FOREVER, nullptr));
  if (!slot.valid()) {
    wchar_t text[200];
    std::swprintf(text, 200, L"zqsubman: cannot create %ls (error %lu); is a manager running?\n",
                  path.c_str(), GetLastError());
    Print(text);
    return 1;
  }
  Print(L"zqsubman: listening on " + path + L"\n");
  std::vector<unsigned char> bytes;
  for (unsigned long number = 1; count == 0 || number <= count; ++number) {
    if (!ReadMessage(slot.get(), bytes)) {
      Print(L"zqsubman: reading the mailslot failed\n");
      return 1;
    }
    Print(Describe(number, bytes));
  }
  return 0;
}
