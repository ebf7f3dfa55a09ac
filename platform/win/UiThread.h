#pragma once
// The UI thread: the thread that created the first window (or called MarkUiThread). Raw input is
// turned into messages there, and workers hand it their user-interface steps.
#include <functional>

namespace platform::win {

// Makes the calling thread the UI thread.
void MarkUiThread();
bool IsUiThread();
// Runs fn on the UI thread and returns when it has run. On the UI thread it runs at once;
// elsewhere the UI thread runs it from whatever message loop it is in (nested modal loops too)
// while the caller waits, serving messages sent to the caller meanwhile. Without a UI thread,
// or when the UI thread has ended, fn runs on the calling thread.
void RunOnUiThread(const std::function<void()>& fn);

}  // namespace platform::win
