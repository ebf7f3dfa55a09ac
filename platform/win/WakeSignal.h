#pragma once
// A signal another thread raises to end a wait on file descriptors: the UI thread waits for desktop
// events on the display connection and for posted or sent messages on this descriptor at once.
namespace platform::win::detail {

class WakeSignal {
 public:
  WakeSignal() = default;
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;
  ~WakeSignal();

  // Makes the descriptor; false when the system has none to give.
  bool Open();
  bool IsOpen() const { return fd_ >= 0; }
  // Readable after Raise until Clear; safe from any thread.
  int Fd() const { return fd_; }
  void Raise() const;
  void Clear() const;

 private:
  int fd_ = -1;
};

// Which of two descriptors a wait found readable.
struct Readable {
  bool first = false;
  bool second = false;
};

// Waits until one of the descriptors (a negative one is left out) is readable or timeoutMs has
// passed (negative: no limit).
Readable WaitReadable(int first, int second, int timeoutMs);

}  // namespace platform::win::detail
