// A worker and the UI thread contending on a critical section and on a semaphore, the UI thread
// never blocking longer than its time-outs; events; named objects within the process.
#include <atomic>
#include <thread>

#include "platform/base/CriticalSection.h"
#include "platform/base/LastError.h"
#include "platform/base/WaitableObjects.h"
#include "support/BoundedWait.h"
#include "support/WinFixture.h"

using namespace wintest;

namespace {

constexpr UINT kTryPaint = WM_USER + 40;

class ThreadSync : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    InitializeCriticalSection(&section_);
    window_ = Make({0, 0, 50, 50});
    // What a panel's paint does while a worker may be filling its data: it skips what it cannot
    // lock at once.
    On(window_, [this](HWND, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
      if (m != kTryPaint) return 0;
      *handled = true;
      if (!TryEnterCriticalSection(&section_)) return 0;
      LeaveCriticalSection(&section_);
      return 1;
    });
  }
  void TearDown() override {
    DeleteCriticalSection(&section_);
    WinTest::TearDown();
  }
  CRITICAL_SECTION section_;
  HWND window_ = nullptr;
};

TEST_F(ThreadSync, PaintSkipsWhileTheWorkerHoldsTheSectionAndDrawsAfter) {
  std::atomic<LRESULT> whileHeld{-1}, afterwards{-1};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    EnterCriticalSection(&section_);
    EnterCriticalSection(&section_);  // the holder may enter again
    whileHeld = SendMessageW(window_, kTryPaint, 0, 0);
    LeaveCriticalSection(&section_);
    LeaveCriticalSection(&section_);
    afterwards = SendMessageW(window_, kTryPaint, 0, 0);
    done = true;
  });
  PumpUntil([&] { return done.load(); });
  testwait::JoinWithin(worker, "the worker's paints");
  EXPECT_EQ(whileHeld, 0);
  EXPECT_EQ(afterwards, 1);
}

TEST_F(ThreadSync, UiThreadWaitsOnASemaphoreOnlyAsLongAsItsTimeOut) {
  HANDLE list = CreateSemaphoreW(nullptr, 1, 1, nullptr);
  ASSERT_NE(list, nullptr);
  std::atomic<int> stage{0};
  std::thread worker([&] {
    // The semaphore is free: the worker takes it at once.
    EXPECT_EQ(WaitForSingleObject(list, static_cast<DWORD>(testwait::kBoundMs)), WAIT_OBJECT_0);
    stage = 1;
    testwait::SpinUntil([&] { return stage == 2; }, "the UI thread's timed-out waits");
    LONG before = -1;
    EXPECT_TRUE(ReleaseSemaphore(list, 1, &before));
    EXPECT_EQ(before, 0);
  });
  if (testwait::SpinUntil([&] { return stage == 1; }, "the worker holding the semaphore")) {
    EXPECT_EQ(WaitForSingleObject(list, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(list, 20), WAIT_TIMEOUT);
  }
  stage = 2;
  EXPECT_EQ(WaitForSingleObject(list, 5000), WAIT_OBJECT_0);
  testwait::JoinWithin(worker, "the worker giving the semaphore back");
  // Full again after the UI thread gives it back; one more is refused.
  EXPECT_TRUE(ReleaseSemaphore(list, 1, nullptr));
  EXPECT_FALSE(ReleaseSemaphore(list, 1, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
  EXPECT_TRUE(CloseHandle(list));
  EXPECT_FALSE(CloseHandle(list));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(WaitForSingleObject(list, 0), WAIT_FAILED);
}

TEST(WaitableObjects, ManualAndAutoResetEvents) {
  HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE automatic = CreateEventW(nullptr, FALSE, TRUE, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);  // reset by the wait
  std::thread setter([&] {
    Sleep(10);
    SetEvent(manual);
  });
  EXPECT_EQ(WaitForSingleObject(manual, 5000), WAIT_OBJECT_0);
  testwait::JoinWithin(setter, "the thread setting the event");
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);  // stays set
  ResetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  CloseHandle(manual);
  CloseHandle(automatic);
}

TEST(WaitableObjects, NamedObjectsAreSharedByNameAndKind) {
  const std::wstring name = L"QuickRemind-" + std::to_wstring(::getpid());
  HANDLE first = CreateSemaphoreW(nullptr, 1, 1, name.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  HANDLE second = CreateSemaphoreW(nullptr, 1, 1, name.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_TIMEOUT);  // one count between both handles
  EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(first);
  EXPECT_TRUE(ReleaseSemaphore(second, 1, nullptr));  // the object lives while a handle does
  CloseHandle(second);
  HANDLE again = CreateSemaphoreW(nullptr, 0, 1, name.c_str());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(again);
}

TEST(WaitableObjects, RefusesImpossibleCounts) {
  for (auto [initial, maximum] : {std::pair{0, 0}, {2, 1}, {-1, 1}}) {
    EXPECT_EQ(CreateSemaphoreW(nullptr, initial, maximum, nullptr), nullptr) << initial << "/" << maximum;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

}  // namespace
