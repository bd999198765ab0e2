// SHA-256 through CNG, streamed in chunks so that a large node file needs no large buffer.
#include "backup/file_digest.h"

#include <windows.h>

#include <bcrypt.h>

#include <vector>

#include "common/win32_owners.h"

namespace {

// DigestFile reads a file front to back through one fixed buffer, feeds each chunk to a CNG hash
// and counts its bytes, so the size and the hash describe the same reading. The traits tell
// zq::UniqueHandle how to close the two kinds of CNG handle. The caller's digest is set only after
// the hash is finished, so a failure on the way leaves it as it was.
constexpr DWORD kChunkBytes = 64 * 1024;
constexpr ULONG kSha256Bytes = 32;

struct AlgorithmTraits {
  using Handle = BCRYPT_ALG_HANDLE;
  static Handle Empty() { return nullptr; }
  static void Close(Handle algorithm) { BCryptCloseAlgorithmProvider(algorithm, 0); }
};

struct HashTraits {
  using Handle = BCRYPT_HASH_HANDLE;
  static Handle Empty() { return nullptr; }
  static void Close(Handle hash) { BCryptDestroyHash(hash); }
};

std::string Hex(const unsigned char* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

}  // namespace

bool DigestFile(const CString& path, FileDigest& digest) {
  zq::UniqueFile file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return false;
  zq::UniqueHandle<AlgorithmTraits> algorithm;
  if (!BCRYPT_SUCCESS(
          BCryptOpenAlgorithmProvider(algorithm.put(), BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
    algorithm.release();  // nothing was opened
    return false;
  }
  // Declared after the provider and so destroyed before it: the hash must not outlive the provider
  // it was created from.
  zq::UniqueHandle<HashTraits> hash;
  if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm.get(), hash.put(), nullptr, 0, nullptr, 0, 0))) {
    hash.release();
    return false;
  }
  std::vector<unsigned char> chunk(kChunkBytes);
  unsigned long long size = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), chunk.data(), kChunkBytes, &got, nullptr)) return false;
    // ReadFile succeeds with zero bytes at the end of the file. An empty file gets here at once
    // and yields size 0 and the hash of no data.
    if (got == 0) break;
    if (!BCRYPT_SUCCESS(BCryptHashData(hash.get(), chunk.data(), got, 0))) return false;
    size += got;
  }
  unsigned char bytes[kSha256Bytes];
  if (!BCRYPT_SUCCESS(BCryptFinishHash(hash.get(), bytes, kSha256Bytes, 0))) return false;
  digest.size = size;
  digest.sha256 = Hex(bytes, kSha256Bytes);
  return true;
}
