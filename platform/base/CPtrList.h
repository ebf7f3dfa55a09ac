#pragma once
// CPtrList: the framework's doubly linked list of void* walked with POSITION values. A position
// stays valid until its own element is removed; GetNext/GetPrev return the element at pos and
// move pos on (null past the end). A null position where an element is needed throws
// CInvalidArgException.
#include "platform/base/AfxException.h"
#include "platform/base/WinTypes.h"

struct __POSITION {};
using POSITION = __POSITION*;

class CPtrList {
 public:
  explicit CPtrList(INT_PTR blockSize = 10) {}
  ~CPtrList() { RemoveAll(); }
  CPtrList(const CPtrList&) = delete;
  CPtrList& operator=(const CPtrList&) = delete;

  INT_PTR GetCount() const { return count_; }
  INT_PTR GetSize() const { return count_; }
  BOOL IsEmpty() const { return count_ == 0 ? TRUE : FALSE; }

  POSITION GetHeadPosition() const { return Pos(head_); }
  POSITION GetTailPosition() const { return Pos(tail_); }
  void*& GetHead() { return NodeOf(Pos(head_))->data; }
  void*& GetTail() { return NodeOf(Pos(tail_))->data; }
  void*& GetNext(POSITION& pos) {
    Node* n = NodeOf(pos);
    pos = Pos(n->next);
    return n->data;
  }
  void*& GetPrev(POSITION& pos) {
    Node* n = NodeOf(pos);
    pos = Pos(n->prev);
    return n->data;
  }
  void*& GetAt(POSITION pos) { return NodeOf(pos)->data; }
  void SetAt(POSITION pos, void* value) { NodeOf(pos)->data = value; }

  POSITION AddHead(void* value) { return InsertBefore(Pos(head_), value); }
  POSITION AddTail(void* value) { return InsertAfter(Pos(tail_), value); }
  // With a null position these add at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION pos, void* value);
  POSITION InsertAfter(POSITION pos, void* value);
  void* RemoveHead();
  void* RemoveTail();
  void RemoveAt(POSITION pos);
  void RemoveAll();

  // The first element equal to value after startAfter (from the head when null); null if none.
  POSITION Find(void* value, POSITION startAfter = nullptr) const;
  // The position of the index-th element; null outside 0..count-1.
  POSITION FindIndex(INT_PTR index) const;

 private:
  struct Node : __POSITION {
    Node* prev = nullptr;
    Node* next = nullptr;
    void* data = nullptr;
  };
  static POSITION Pos(Node* n) { return n; }
  // A new node for value between prev and next (either may be null at an end).
  POSITION Link(void* value, Node* prev, Node* next);
  static Node* NodeOf(POSITION pos) {
    if (!pos) AfxThrowInvalidArgException();
    return static_cast<Node*>(pos);
  }
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  INT_PTR count_ = 0;
};
