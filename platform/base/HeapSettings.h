#pragma once
// How the process heap keeps and returns memory, for a program that runs for days and spends
// most of them idle.
namespace platform {

// Large blocks (pixel buffers, decoded pictures) get mappings of their own that go back to the
// system when freed, at a fixed size limit: by default the limit rises to the largest block freed
// so far, after which such buffers stay in the heap and leave holes it cannot give back. Threads
// share two heaps instead of one each, so a worker that has ended leaves no heap of its own
// behind. Call once at the start of main, before the threads start.
void UseCompactHeap();

// Gives the heap's free pages back to the system; what stays allocated is untouched.
void ReturnFreeHeapPages();

}  // namespace platform
