#pragma once
// Observers attached to a subject are told, in attach order, when the subject's data changed.

class IObserver {
 public:
  virtual void Update() = 0;

 protected:
  ~IObserver() = default;
};

class ISubject {
 public:
  // False when the observer is attached already.
  virtual bool Attach(IObserver* observer) = 0;
  // False when the observer is not attached.
  virtual bool Detach(IObserver* observer) = 0;
  // Calls Update of every observer in attach order.
  virtual bool Notify() = 0;

 protected:
  ~ISubject() = default;
};
