// The plug-in support library: the hash table of untyped pointers, the text stream through which
// component objects answer, the contract between the library and a component library, and the
// saving and restoring of registry trees.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/clist.h"
#include "framework/cstring.h"
#include "iface/collections.h"
#include "iface/plugin_support_export.h"
#include "iface/registry_tree.h"

// Every hash table of the system is created with this size.
constexpr int HASH_TABLE_SIZE = 31;

// A table of untyped pointers filed under a wide-text key or an unsigned 32-bit key.
//
// A numeric key is the same key as its decimal text without sign or leading zeros: 65552 and
// L"65552" name one key, so a value handed out by GetNext under its text and filed again under
// that text is found again by its number. Text keys are compared exactly (case included).
// The same key may be filed more than once; entries keep the order in which they were filed.
// The table never owns, copies or destroys its values.
class PLUGINSUPPORT_API hashTable {
 public:
  // An empty table. Up to eight entries it keeps one chain; beyond, its buckets double
  // whenever it holds more entries than buckets, so it takes memory only as entries come;
  // `size`, the count the system's callers give, is not needed for that.
  explicit hashTable(int size = 31);
  // A table with every entry of `other`, in order.
  hashTable(const hashTable& other);
  // Replaces every entry by those of `other`, in order; the former entries are dropped (their
  // values are not touched) and the FindNext walk starts over. When memory runs out the table is
  // left as it was.
  hashTable& operator=(const hashTable& other);
  // Frees the table's own storage only.
  ~hashTable();

  // Files `value` under the text `key` (copied). Returns 1; 0 when `key` is null or memory ran
  // out, and then the table is unchanged.
  int Add(void* value, const wchar_t* key);
  // Files `value` under the number `key`. Returns 1; 0 when memory ran out.
  int Add(void* value, unsigned long key);

  // Looks for an entry filed under exactly `key`. Found: sets `value` to its value (of the
  // entry filed first, when the key was filed more than once) and returns 1. Otherwise returns
  // 0 and leaves `value` untouched. Finding does not move the FindNext walk.
  int Find(const wchar_t* key, void*& value) const;
  int Find(unsigned long key, void*& value) const;

  // One step of a walk over every entry in filing order. `cursor` is the caller's: null starts
  // the walk, and each call moves it on. Hands out the entry's key as text (a numeric key in
  // decimal) in `key` and its value in `value`, and returns 1; after the last entry returns 0
  // and leaves all three untouched. A cursor is valid until the table is cleared, assigned or
  // destroyed.
  int GetNext(void*& cursor, CString& key, void*& value) const;

  // One step of the table's own walk over every entry in filing order, for owners that destroy
  // the values: sets `value` to the next entry's value and returns 1; after the last entry
  // returns 0, leaves `value` untouched, and the next call starts a new walk. Entries filed
  // during a walk are visited too.
  int FindNext(void*& value);

  // Empties the table; the values are not touched. A table that has grown buckets keeps them,
  // and the memory of its numeric entries, for the entries filed next.
  void Clear();

 private:
  struct Entry;

  // Storage for an entry of `bytes` bytes, or null; and its release. Numeric entries come from
  // a pool, text entries from the heap.
  static void* NewEntry(size_t bytes);
  static void FreeEntry(Entry* entry);

  // The numeric entries a bucket array keeps spare (see Clear), and one of them taken off, or
  // null when there is none.
  static Entry*& SparesOf(Entry** buckets);
  Entry* TakeSpare();
  // The first entry of the bucket chain of hash `hash`.
  Entry* ChainOf(unsigned hash) const;
  // Files a new entry under the text `key` of `length` units, or, when `length` is the mark of
  // a numeric key, under `number`; false when memory ran out.
  bool Insert(void* value, const wchar_t* key, size_t length, unsigned long number);
  // Appends `entry` to the end of its bucket's chain.
  void AppendToChain(Entry* entry);
  // Frees every entry and empties the buckets; leaves the walk at its start.
  void FreeEntries();
  // Chains every entry into the buckets afresh, each chain in filing order.
  void Rechain();
  // When there are more entries than buckets, doubles the buckets until there are not and
  // chains the entries afresh: true. False when nothing changed (no need, or no memory).
  bool GrowIfCrowded();

  // The number of chains: the count kept in the word before a bucket array, or 1.
  int BucketCount() const;
  // Frees the bucket array, if there is one, with its spare entries, and leaves the table with
  // its one chain.
  void FreeBuckets();

  // BucketCount() chains (a power of two), or &m_first: the one chain of a small table (or of
  // one whose bucket array could not be allocated), which is the filing order.
  Entry** m_buckets;
  Entry* m_first;         // filing order
  Entry* m_last;
  Entry* m_walk;          // last entry handed out by FindNext, null before the first
  int m_count;            // entries filed
};

// The text buffer through which a component object answers Peek, Poke and Translate. It starts
// empty; the component appends to it; the caller reads everything written with GetBuffer. It is
// never copied.
class PLUGINSUPPORT_API translateStream {
 public:
  // An empty stream.
  translateStream();
  // Frees every buffer the stream handed out.
  ~translateStream();
  translateStream(const translateStream&) = delete;
  translateStream& operator=(const translateStream&) = delete;

  // Appends the null-terminated `text` (null appends nothing). Returns 1; 0 when memory ran
  // out, and then nothing is appended.
  int Write(const wchar_t* text);
  // Appends the first `count` units of `text`. Returns 1; 0 when memory ran out.
  int Write(const wchar_t* text, size_t count);
  // Appends `text`, or `value` in decimal; a write that runs out of memory appends nothing.
  translateStream& operator<<(const wchar_t* text);
  translateStream& operator<<(int value);

  // Everything written so far, null-terminated (L"" when nothing was). The pointer stays valid
  // until the stream is destroyed, also across later writes, which it does not show.
  const wchar_t* GetBuffer() const;
  // Number of units written so far.
  size_t GetLength() const;

 private:
  struct Retired;

  wchar_t* m_text;  // null while nothing was written
  size_t m_length;
  size_t m_capacity;
  mutable bool m_handedOut;  // m_text was handed out by GetBuffer and must outlive growth
  Retired* m_retired;        // buffers handed out before the stream grew
};

// Capability bits answered by VavUvaronent::GetFlags.
constexpr unsigned long COMP_NO_RESOURCES = 0x01;
constexpr unsigned long COMP_NO_DIALOG = 0x02;
constexpr unsigned long COMP_NO_ADVANCED = 0x04;
constexpr unsigned long COMP_NO_PROPERTIES = 0x08;
constexpr unsigned long COMP_PROP_FILTER = 0x10;

// The interface of a component object, implemented inside a component library. The library and
// the component libraries are built with the same compiler, so the order of the virtual
// operations below is the slot order both sides rely on: never reorder or insert. String
// arguments are read-only, null-terminated; node and realm name the node being configured.
class VavUvaronent {
 public:
  // The component's version, and its icon's resource id inside its library (-1: no icon).
  int m_version;
  int m_iconId;
  // Belongs to the component implementation.
  std::uint32_t m_state[16];

  virtual ~VavUvaronent() {}
  // Shows the component's general dialog; `value` and the result belong to the component.
  virtual unsigned long ComponentDlg(const wchar_t* node, const wchar_t* realm, int value) = 0;
  // Writes the component's translation text into `out`.
  virtual int Translate(const wchar_t* node, const wchar_t* realm, translateStream& out) = 0;
  // Writes the component's answer for `property` into `out`.
  virtual int Peek(const wchar_t* node, const wchar_t* realm, const wchar_t* property,
                   translateStream& out) = 0;
  // Sets the property `name` to `value` and writes the component's answer into `out`.
  virtual int Poke(const wchar_t* node, const wchar_t* realm, const wchar_t* name,
                   const wchar_t* value, translateStream& out) = 0;
  // Non-zero when the component configures a subsystem described in the system configuration.
  virtual int isSubsystem() = 0;
  // Non-zero when the component wrote its registry key into `*key`.
  virtual int GetRegistryKey(CString* key) = 0;
  // Edits a property; the arguments and the result belong to the component and the host.
  virtual int EditProperty(CString* property, CList<CString, CString&>* list, int value) = 0;
  // The COMP_ capability bits.
  virtual unsigned long GetFlags() = 0;

 protected:
  explicit VavUvaronent(int version = 0, int iconId = -1)
      : m_version(version), m_iconId(iconId), m_state{} {}
  VavUvaronent(const VavUvaronent&) = default;
  VavUvaronent& operator=(const VavUvaronent&) = default;
};

static_assert(sizeof(int) == 4 && sizeof(unsigned long) == 4, "a 32-bit Windows target");

// The two entry points of a component library, found by the names below. A component library
// exports them undecorated with extern "C" and __cdecl:
//   extern "C" __declspec(dllexport) VavUvaronent* __cdecl GetComponent(const wchar_t* tag);
//   extern "C" __declspec(dllexport) void __cdecl FreeComponent(VavUvaronent* component);
// GetComponent answers the object registered under `tag`, or null when the library has none;
// the object stays valid until it is passed to FreeComponent, which releases it.
typedef VavUvaronent*(__cdecl* GetComponentFunc)(const wchar_t* tag);
typedef void(__cdecl* FreeComponentFunc)(VavUvaronent* component);
constexpr char kGetComponentName[] = "GetComponent";
constexpr char kFreeComponentName[] = "FreeComponent";

// Saving a registry key below HKEY_LOCAL_MACHINE with its whole sub-tree into a registry-tree
// file, and putting such a file back under any key. The file is the registry editor's export
// text (UTF-16LE with FF FE, CR LF lines), which the standard tools read and write too; every
// value comes back byte for byte, also those the standard tools would cut. Key paths are
// relative to HKEY_LOCAL_MACHINE, without a leading backslash. Statuses are Win32 error codes:
// 0 is success.
class PLUGINSUPPORT_API ConfigUtils {
 public:
  // Writes `key` with all its sub-keys and values to the new file `file`. Returns 0; the
  // registry's error when `key` is missing or cannot be read completely; ERROR_FILE_EXISTS
  // when `file` already exists (it is never overwritten); ERROR_INVALID_PARAMETER for an empty
  // or malformed key or an empty file name; a file error when it cannot be written, and then no
  // file is left behind.
  static long BackupKey(const RWWString& key, const RWWString& file);

  // Replaces `key` by the tree saved in `file`: the sub-keys and values of the key that was
  // saved appear directly under `key`, whatever the saved key was called. The whole file is read
  // and checked first; only then is `key` emptied (created when missing) and the tree written.
  // Returns 0; ERROR_INVALID_DATA when the file is not a complete registry-tree file, a file
  // error when it cannot be read, ERROR_INVALID_PARAMETER for an empty or malformed key: in
  // these cases the registry is left as it was. A registry error while writing is returned as
  // it is, with what was written before it in place.
  static long RestoreKey(const RWWString& key, const RWWString& file);

  // Reads and checks the whole file `file` as RestoreKey does, without touching the registry,
  // and sets `key` to the key that was saved in it, as the file names it. Returns 0, or what
  // RestoreKey returns for a file it refuses; `key` is then unchanged.
  static long CheckKeyFile(const RWWString& file, RWWString& key);

  // Reads and checks the whole file `file` as RestoreKey does, without touching the registry,
  // into `tree` (its top the key saved in the file). Returns 0, or what RestoreKey returns for
  // a file it refuses; `tree` is then unchanged.
  static long ReadKeyFile(const RWWString& file, zq::RegistryTree& tree);

  // Reads `key` with all its sub-keys and values into `tree`, as BackupKey would save it.
  // Returns 0; the registry's error when `key` is missing (ERROR_FILE_NOT_FOUND) or cannot be
  // read completely, ERROR_INVALID_PARAMETER for an empty or malformed key; `tree` is then
  // unchanged.
  static long ReadKey(const RWWString& key, zq::RegistryTree& tree);

  // Removes `key` with its whole sub-tree. Returns 0; ERROR_FILE_NOT_FOUND when there was no
  // such key; ERROR_INVALID_PARAMETER for an empty or malformed key (so HKEY_LOCAL_MACHINE
  // itself is never emptied); another registry error as it is.
  static long DeleteKey(const RWWString& key);
};
