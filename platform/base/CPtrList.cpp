/*
 * Links, unlinks and searches heap nodes, with head_ and tail_ updated in place of the neighbour
 * missing at either end. Insertions go through Link and single removals through RemoveAt, which
 * keep count_ in step.
 */
#include "platform/base/CPtrList.h"

POSITION CPtrList::InsertBefore(POSITION pos, void* value) {
  // In an empty list at is null, so Link gets two null neighbours and the node becomes both head
  // and tail.
  Node* at = pos ? NodeOf(pos) : head_;
  return Link(value, at ? at->prev : nullptr, at);
}

POSITION CPtrList::InsertAfter(POSITION pos, void* value) {
  Node* at = pos ? NodeOf(pos) : tail_;
  return Link(value, at, at ? at->next : nullptr);
}

POSITION CPtrList::Link(void* value, Node* prev, Node* next) {
  Node* n = new Node;
  n->data = value;
  n->prev = prev;
  n->next = next;
  (prev ? prev->next : head_) = n;
  (next ? next->prev : tail_) = n;
  ++count_;
  return n;
}

void* CPtrList::RemoveHead() {
  // On an empty list GetHead throws before anything is unlinked.
  void* value = GetHead();
  RemoveAt(head_);
  return value;
}

void* CPtrList::RemoveTail() {
  void* value = GetTail();
  RemoveAt(tail_);
  return value;
}

void CPtrList::RemoveAt(POSITION pos) {
  Node* n = NodeOf(pos);
  (n->prev ? n->prev->next : head_) = n->next;
  (n->next ? n->next->prev : tail_) = n->prev;
  delete n;
  --count_;
}

void CPtrList::RemoveAll() {
  while (head_) {
    Node* next = head_->next;
    delete head_;
    head_ = next;
  }
  tail_ = nullptr;
  count_ = 0;
}

POSITION CPtrList::Find(void* value, POSITION startAfter) const {
  // Passing each result back as startAfter visits duplicates in turn.
  for (Node* n = startAfter ? NodeOf(startAfter)->next : head_; n; n = n->next)
    if (n->data == value) return n;
  return nullptr;
}

POSITION CPtrList::FindIndex(INT_PTR index) const {
  if (index < 0 || index >= count_) return nullptr;
  Node* n = head_;
  while (index-- > 0) n = n->next;
  return n;
}
