// RegistrySnapshot: reading a whole registry tree for comparisons in tests.
#include "tests/support/registry_snapshot.h"

#include <cstdio>
#include <sstream>

namespace {

// Copies a registry tree into nested maps and prints such a copy as text. TakeRegistrySnapshot
// opens the top key and hands it to ReadInto, which stores the values of that key and then calls
// itself for the sub-keys, extending the path as it descends. Names pass through this function
// before they become map keys, so the maps fix the order of entries, whatever order the registry
// lists them in.
std::wstring Upper(std::wstring text) {
  if (!text.empty()) CharUpperBuffW(&text[0], static_cast<DWORD>(text.size()));
  return text;
}

void ReadInto(HKEY key, const std::wstring& path, RegistrySnapshot& snapshot) {
  // Indexing creates the entry even for a key without values, so empty keys count in a comparison
  // too.
  std::map<std::wstring, SnapshotValue>& values = snapshot[Upper(path)];
  for (DWORD index = 0;; ++index) {
    std::vector<wchar_t> name(16384);
    std::vector<unsigned char> data(1 << 20);
    // Both sizes go in as room and come back as lengths, so they are set anew for each value.
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD size = static_cast<DWORD>(data.size());
    DWORD type = 0;
    if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS) {
      break;
    }
    SnapshotValue& value = values[Upper(std::wstring(name.data(), nameLength))];
    value.type = type;
    // Only the `size` bytes that the call reported belong to the value; the rest of the buffer is
    // filler.
    value.bytes.assign(data.begin(), data.begin() + size);
  }
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    DWORD length = 256;
    if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    HKEY sub = nullptr;
    // A sub-key that cannot be opened is left out with everything below it, and the listing goes
    // on with the next index.
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
    std::wstring subName(name, length);
    // The top has an empty path, so its child A is stored as "A" and not "\A"; a child B of that
    // becomes "A\B".
    ReadInto(sub, path.empty() ? subName : path + L"\\" + subName, snapshot);
    RegCloseKey(sub);
  }
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  // Different names can look alike in the listing, as each character outside printable ASCII
  // becomes a question mark.
  for (wchar_t c : text) out += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

RegistrySnapshot TakeRegistrySnapshot(const std::wstring& path) {
  RegistrySnapshot snapshot;
  HKEY key = nullptr;
  // A missing key gives a map without entries, while an existing empty key gives one entry, "".
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return snapshot;
  }
  ReadInto(key, L"", snapshot);
  RegCloseKey(key);
  return snapshot;
}

std::string DescribeSnapshot(const RegistrySnapshot& snapshot) {
  std::ostringstream out;
  for (const auto& key : snapshot) {
    out << "[" << Narrow(key.first) << "]\n";
    for (const auto& value : key.second) {
      out << "  " << Narrow(value.first) << " type " << value.second.type << ":";
      for (unsigned char byte : value.second.bytes) {
        // Room for a space, two hex digits and the terminator.
        char hex[4];
        snprintf(hex, sizeof hex, " %02x", byte);
        out << hex;
      }
      out << "\n";
    }
  }
  return out.str();
}
