#pragma once
// The framework's arrays: CArray<TYPE, ARG_TYPE> and its two fixed kinds, CPtrArray (void*) and
// CStringArray (CString). Indexes outside the array throw CInvalidArgException (as the
// framework's checked accessors do); SetAtGrow and SetSize grow it with default values.
#include <utility>
#include <vector>

#include "platform/base/AfxException.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
 public:
  CArray() = default;
  virtual ~CArray() = default;
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return items_.empty() ? TRUE : FALSE; }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  // New elements get TYPE's default value; growBy is kept for the framework's signature.
  void SetSize(INT_PTR size, INT_PTR growBy = -1) {
    if (size < 0) AfxThrowInvalidArgException();
    items_.resize(static_cast<std::size_t>(size));
  }

  const TYPE& GetAt(INT_PTR i) const { return items_[Checked(i)]; }
  TYPE& GetAt(INT_PTR i) { return items_[Checked(i)]; }
  void SetAt(INT_PTR i, ARG_TYPE value) { items_[Checked(i)] = value; }
  TYPE& ElementAt(INT_PTR i) { return items_[Checked(i)]; }
  const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
  TYPE& operator[](INT_PTR i) { return GetAt(i); }
  const TYPE* GetData() const { return items_.data(); }
  TYPE* GetData() { return items_.data(); }

  // Returns the new element's index.
  INT_PTR Add(ARG_TYPE value) {
    items_.push_back(value);
    return GetUpperBound();
  }
  void SetAtGrow(INT_PTR i, ARG_TYPE value) {
    if (i < 0) AfxThrowInvalidArgException();
    if (i >= GetSize()) items_.resize(static_cast<std::size_t>(i) + 1);
    items_[static_cast<std::size_t>(i)] = value;
  }
  // Inserts count copies before index i; an index past the end grows the array up to it first.
  void InsertAt(INT_PTR i, ARG_TYPE value, INT_PTR count = 1) {
    if (i < 0 || count < 0) AfxThrowInvalidArgException();
    if (i > GetSize()) items_.resize(static_cast<std::size_t>(i));
    items_.insert(items_.begin() + i, static_cast<std::size_t>(count), value);
  }
  // Removes count elements from index i; the whole run must lie in the array.
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    if (i < 0 || count < 0 || i + count > GetSize()) AfxThrowInvalidArgException();
    items_.erase(items_.begin() + i, items_.begin() + i + count);
  }
  void RemoveAll() { items_.clear(); }
  INT_PTR Append(const CArray& other) {
    const INT_PTR first = GetSize();
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return first;
  }
  void Copy(const CArray& other) {
    if (this != &other) items_ = other.items_;
  }

 private:
  std::size_t Checked(INT_PTR i) const {
    if (i < 0 || i >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<std::size_t>(i);
  }
  std::vector<TYPE> items_;
};

class CPtrArray : public CArray<void*, void*> {};
class CStringArray : public CArray<CString, const CString&> {
 public:
  INT_PTR Add(LPCTSTR text) { return CArray::Add(CString(text)); }
  INT_PTR Add(const CString& text) { return CArray::Add(text); }
};
