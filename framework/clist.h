// CList: the framework's doubly linked list of values.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <new>

// An opaque place in a list: null means "none" (before the head or past the tail).
struct FrameworkPosition;
typedef FrameworkPosition* POSITION;

// The block size of the system's lists (of identifiers, key names, resources and schedules).
constexpr int LIST_BLOCK_SIZE = 10;

// A list holding copies of TYPE; ARG_TYPE is how values are passed in (e.g. `CString&`).
// Each node is a heap block of its own, so a list costs its head, tail and count (three words)
// and one block per value: most lists of the system hold a few values, and a store holds many
// lists inside resources and schedules, where blocks of several nodes would mostly stand empty.
// Header-only, so each module compiles its own copy; all modules share the C runtime heap, so a
// list filled in one module may be emptied in another. Operations taking a POSITION expect one
// of this list's live positions.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
 public:
  // An empty list. `blockSize` is the allocation granularity callers name (LIST_BLOCK_SIZE);
  // nodes are allocated one by one whatever it is.
  explicit CList(int blockSize = LIST_BLOCK_SIZE) { static_cast<void>(blockSize); }
  // A list with copies of every element of `other`, in order.
  CList(const CList& other) { AppendAll(other); }
  // Replaces every element by a copy of those of `other`, in order.
  CList& operator=(const CList& other) {
    if (this != &other) {
      RemoveAll();
      AppendAll(other);
    }
    return *this;
  }
  ~CList() { RemoveAll(); }

  int GetCount() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  // The first and the last element; the list must not be empty.
  TYPE& GetHead() { return m_head->value; }
  const TYPE& GetHead() const { return m_head->value; }
  TYPE& GetTail() { return m_tail->value; }
  const TYPE& GetTail() const { return m_tail->value; }

  // Adds a copy of `value` at the front or the back; returns its position.
  POSITION AddHead(ARG_TYPE value) {
    Node* node = NewNode(value, nullptr, m_head);
    (m_head ? m_head->prev : m_tail) = node;
    m_head = node;
    return ToPosition(node);
  }
  POSITION AddTail(ARG_TYPE value) {
    Node* node = NewNode(value, m_tail, nullptr);
    (m_tail ? m_tail->next : m_head) = node;
    m_tail = node;
    return ToPosition(node);
  }

  // Removes and returns the first or the last element; the list must not be empty.
  TYPE RemoveHead() {
    TYPE value = m_head->value;
    RemoveAt(ToPosition(m_head));
    return value;
  }
  TYPE RemoveTail() {
    TYPE value = m_tail->value;
    RemoveAt(ToPosition(m_tail));
    return value;
  }

  // Destroys every element and frees its node.
  void RemoveAll() {
    for (Node* node = m_head; node;) {
      Node* next = node->next;
      node->value.~TYPE();
      free(node);
      node = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
  }

  // Position of the first or last element, null when the list is empty.
  POSITION GetHeadPosition() const { return ToPosition(m_head); }
  POSITION GetTailPosition() const { return ToPosition(m_tail); }

  // The element at `pos`; `pos` moves on to the next (or previous) element, or null at the end.
  TYPE& GetNext(POSITION& pos) { return Step(pos, true)->value; }
  const TYPE& GetNext(POSITION& pos) const { return Step(pos, true)->value; }
  TYPE& GetPrev(POSITION& pos) { return Step(pos, false)->value; }
  const TYPE& GetPrev(POSITION& pos) const { return Step(pos, false)->value; }

  // The element at `pos`.
  TYPE& GetAt(POSITION pos) { return ToNode(pos)->value; }
  const TYPE& GetAt(POSITION pos) const { return ToNode(pos)->value; }
  void SetAt(POSITION pos, ARG_TYPE value) { ToNode(pos)->value = value; }

  // Removes the element at `pos`; `pos` is no longer valid afterwards.
  void RemoveAt(POSITION pos) {
    Node* node = ToNode(pos);
    (node->prev ? node->prev->next : m_head) = node->next;
    (node->next ? node->next->prev : m_tail) = node->prev;
    FreeNode(node);
  }

  // Position of the element with the 0-based `index`, or null when index is out of range.
  POSITION FindIndex(int index) const {
    if (index < 0 || index >= m_count) return nullptr;
    Node* node = m_head;
    while (index-- > 0) node = node->next;
    return ToPosition(node);
  }

  // Position of the first element after `startAfter` (from the head when null) that equals
  // `value`, or null.
  POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
    Node* node = startAfter ? ToNode(startAfter)->next : m_head;
    for (; node; node = node->next)
      if (node->value == value) return ToPosition(node);
    return nullptr;
  }

 private:
  struct Node {
    Node* next;
    Node* prev;
    TYPE value;
  };
  static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
  static Node* ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }

  static Node* Step(POSITION& pos, bool forward) {
    Node* node = ToNode(pos);
    pos = ToPosition(forward ? node->next : node->prev);
    return node;
  }

  void AppendAll(const CList& other) {
    for (Node* node = other.m_head; node; node = node->next) AddTail(node->value);
  }

  // A new node holding a copy of `value`, not yet linked in.
  Node* NewNode(ARG_TYPE value, Node* prev, Node* next) {
    void* memory = malloc(sizeof(Node));
    if (!memory) abort();  // out of memory: nothing sensible is left to do
    Node* node = static_cast<Node*>(memory);
    new (&node->value) TYPE(value);
    node->prev = prev;
    node->next = next;
    ++m_count;
    return node;
  }

  void FreeNode(Node* node) {
    node->value.~TYPE();
    free(node);
    --m_count;
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  int m_count = 0;
};
