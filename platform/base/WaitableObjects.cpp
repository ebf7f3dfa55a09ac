/*
 * Keeps events and semaphores as shared objects behind handles and lets threads wait on them. The
 * create calls go through CreateNamed, which makes an object or, for a name already in the table,
 * adds a handle to the existing one. Waits and signals meet at the object's own mutex and
 * condition variable: a signal changes the state and wakes the waiters, and each waiter tries
 * TryTake again. The name table has a lock of its own and holds weak pointers, so it keeps no
 * object alive.
 */
#include "platform/base/WaitableObjects.h"

#include <condition_variable>
#include <map>
#include <thread>

#include "platform/base/CodePage.h"
#include "platform/base/KernelObject.h"
#include "platform/base/LastError.h"
#include "platform/base/NameLock.h"

namespace {

// An event or a semaphore: TryTake, called under the mutex, says whether a wait may go through now
// (and takes what the wait consumes).
class Waitable : public platform::KernelObject {
 public:
  virtual bool TryTake() = 0;
  std::mutex mutex;
  std::condition_variable changed;
  std::wstring name;
  // Goes with the object and so gives the name up; unnamed objects leave both fields empty.
  std::unique_ptr<platform::NameLock> nameLock;
};

class Event : public Waitable {
 public:
  Event(bool manual, bool set) : manual_(manual), set_(set) {}
  bool TryTake() override {
    if (!set_) return false;
    // The first waiter to get the mutex consumes an auto-reset event; others woken with it find
    // set_ false and sleep on.
    if (!manual_) set_ = false;
    return true;
  }
  void Set(bool set) {
    {
      std::lock_guard lock(mutex);
      set_ = set;
    }
    if (set) changed.notify_all();
  }

 private:
  bool manual_;
  bool set_;
};

class Semaphore : public Waitable {
 public:
  Semaphore(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}
  bool TryTake() override {
    if (count_ <= 0) return false;
    --count_;
    return true;
  }
  bool Release(LONG count, LONG* previous) {
    {
      std::lock_guard lock(mutex);
      // Compared by subtraction, as count_ + count could overflow a LONG. With maximum_ 5 and
      // count_ 3, a count of 2 passes and 3 is refused.
      if (count < 1 || count > maximum_ - count_) return false;
      if (previous) *previous = count_;
      count_ += count;
    }
    changed.notify_all();
    return true;
  }

 private:
  LONG count_;
  LONG maximum_;
};

// Named objects of this process, by name; an entry goes when its object does. Recursive, because
// the last reference to an object may drop while the table is locked.
std::recursive_mutex g_namesMutex;
std::map<std::wstring, std::weak_ptr<Waitable>>& Names() {
  // Allocated and not freed, so the table still exists when an object is deleted during program
  // exit.
  static auto* names = new std::map<std::wstring, std::weak_ptr<Waitable>>();
  return *names;
}

// Removes a named object's entry when its last handle goes (the lock file goes with the object).
struct NamedDeleter {
  void operator()(Waitable* object) const {
    {
      std::lock_guard lock(g_namesMutex);
      auto it = Names().find(object->name);
      // Only an expired entry is removed: between the last reference dropping and this lock,
      // another thread may have put a new object under the same name.
      if (it != Names().end() && it->second.expired()) Names().erase(it);
    }
    delete object;
  }
};

// A handle to the object named name, made by make when the name is new. Kind is checked with
// dynamic_cast: a name in use by the other kind gives null (ERROR_INVALID_HANDLE).
template <typename Kind, typename Make>
HANDLE CreateNamed(LPCWSTR name, Make make) {
  if (!name || !*name) {
    SetLastError(ERROR_SUCCESS);
    return platform::KernelHandles().Add(std::shared_ptr<Waitable>(make()));
  }
  std::lock_guard lock(g_namesMutex);
  auto& entry = Names()[name];
  // A live object is reused as it stands: make is not called, so the caller's initial state or
  // counts have no effect.
  if (auto existing = entry.lock()) {
    if (!dynamic_cast<Kind*>(existing.get())) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    SetLastError(ERROR_ALREADY_EXISTS);
    return platform::KernelHandles().Add(std::move(existing));
  }
  std::shared_ptr<Waitable> object(make(), NamedDeleter{});
  // NamedDeleter finds the table entry by this name.
  object->name = name;
  bool heldElsewhere = false;
  object->nameLock = platform::NameLock::Take(name, &heldElsewhere);
  entry = object;
  SetLastError(heldElsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return platform::KernelHandles().Add(std::move(object));
}

template <typename Kind>
std::shared_ptr<Kind> Find(HANDLE handle) {
  return platform::FindKernelObject<Kind>(handle);
}

std::wstring WideName(LPCSTR name) { return name ? platform::GbkToWide(name) : std::wstring(); }

}  // namespace

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  return CreateNamed<Event>(name, [&] { return new Event(manualReset != FALSE, initialState != FALSE); });
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCSTR name) {
  // Converted so that a narrow name meets the same table entry as its wide form.
  const std::wstring wide = WideName(name);
  return CreateEventW(security, manualReset, initialState, name ? wide.c_str() : nullptr);
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name) {
  std::lock_guard lock(g_namesMutex);
  auto it = name ? Names().find(name) : Names().end();
  std::shared_ptr<Waitable> object = it == Names().end() ? nullptr : it->second.lock();
  // dynamic_cast gives null for a null pointer too, so a missing name, an object already gone and
  // a semaphore all end here.
  if (!dynamic_cast<Event*>(object.get())) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return platform::KernelHandles().Add(std::move(object));
}

BOOL SetEvent(HANDLE event) {
  auto e = Find<Event>(event);
  if (!e) return FALSE;
  e->Set(true);
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  auto e = Find<Event>(event);
  if (!e) return FALSE;
  e->Set(false);
  return TRUE;
}

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initial, LONG maximum, LPCWSTR name) {
  if (maximum < 1 || initial < 0 || initial > maximum) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateNamed<Semaphore>(name, [&] { return new Semaphore(initial, maximum); });
}

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum, LPCSTR name) {
  const std::wstring wide = WideName(name);
  return CreateSemaphoreW(security, initial, maximum, name ? wide.c_str() : nullptr);
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG count, LONG* previous) {
  auto s = Find<Semaphore>(semaphore);
  if (!s) return FALSE;
  if (!s->Release(count, previous)) {
    // Release returns false for two reasons; a count below 1 tells them apart.
    SetLastError(count < 1 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  // The shared pointer keeps the object and its mutex alive through the wait, even if another
  // thread closes the handle.
  auto object = Find<Waitable>(handle);
  if (!object) return WAIT_FAILED;
  std::unique_lock lock(object->mutex);
  auto ready = [&] { return object->TryTake(); };
  // INFINITE needs its own branch: taken as milliseconds it would end after about 49.7 days.
  if (milliseconds == INFINITE) {
    object->changed.wait(lock, ready);
    return WAIT_OBJECT_0;
  }
  // The predicate runs before any sleep, so 0 milliseconds still takes a signal that is already
  // there.
  return object->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
