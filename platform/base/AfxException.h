#pragma once
// The framework's exceptions: thrown as heap objects (throw new ...), caught as CException* and
// released with Delete, as the Parts' code expects.
class CException {
 public:
  virtual ~CException() = default;
  void Delete() { delete this; }
};

// An argument outside what the call accepts (an array index out of range, a null position).
class CInvalidArgException : public CException {};

[[noreturn]] void AfxThrowInvalidArgException();
