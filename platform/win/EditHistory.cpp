#include "platform/win/EditHistory.h"

#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform::win::detail {
namespace {

// A long session of editing keeps its last changes; the oldest go first.
constexpr std::size_t kMostChanges = 200;

struct History {
  std::deque<EditChange> undo;
  std::vector<EditChange> redo;
  bool runOpen = false;
};

std::mutex g_historyMutex;
std::unordered_map<HWND, History>& Histories() {
  static auto* map = new std::unordered_map<HWND, History>();
  return *map;
}

// Whether next continues last as one run: typing goes on at the end of what was typed, Backspace
// goes on just before what it removed, Delete at the same place.
bool Continues(const EditChange& last, const EditChange& next) {
  if (last.kind != next.kind) return false;
  const int lastEnd = last.at + static_cast<int>(last.inserted.size());
  switch (next.kind) {
    case EditChange::Kind::kTyping:
      return next.removed.empty() && last.removed.empty() && next.at == lastEnd;
    case EditChange::Kind::kBackspace:
      return next.inserted.empty() && last.inserted.empty() && next.at + static_cast<int>(next.removed.size()) == last.at;
    case EditChange::Kind::kDelete:
      return next.inserted.empty() && last.inserted.empty() && next.at == last.at;
    case EditChange::Kind::kOther: return false;
  }
  return false;
}

}  // namespace

void RecordEditChange(HWND edit, EditChange change) {
  std::lock_guard lock(g_historyMutex);
  History& h = Histories()[edit];
  h.redo.clear();
  if (h.runOpen && !h.undo.empty() && Continues(h.undo.back(), change)) {
    EditChange& last = h.undo.back();
    switch (change.kind) {
      case EditChange::Kind::kTyping: last.inserted += change.inserted; break;
      case EditChange::Kind::kBackspace:
        last.removed.insert(0, change.removed);
        last.at = change.at;
        break;
      default: last.removed += change.removed; break;
    }
    return;
  }
  h.runOpen = change.kind != EditChange::Kind::kOther;
  h.undo.push_back(std::move(change));
  if (h.undo.size() > kMostChanges) h.undo.pop_front();
}

void CloseEditRun(HWND edit) {
  std::lock_guard lock(g_historyMutex);
  auto it = Histories().find(edit);
  if (it != Histories().end()) it->second.runOpen = false;
}

std::optional<EditChange> TakeEditUndo(HWND edit) {
  std::lock_guard lock(g_historyMutex);
  auto it = Histories().find(edit);
  if (it == Histories().end() || it->second.undo.empty()) return std::nullopt;
  History& h = it->second;
  EditChange change = std::move(h.undo.back());
  h.undo.pop_back();
  h.redo.push_back(change);
  h.runOpen = false;
  return change;
}

std::optional<EditChange> TakeEditRedo(HWND edit) {
  std::lock_guard lock(g_historyMutex);
  auto it = Histories().find(edit);
  if (it == Histories().end() || it->second.redo.empty()) return std::nullopt;
  History& h = it->second;
  EditChange change = std::move(h.redo.back());
  h.redo.pop_back();
  h.undo.push_back(change);
  h.runOpen = false;
  return change;
}

bool EditCanUndo(HWND edit) {
  std::lock_guard lock(g_historyMutex);
  auto it = Histories().find(edit);
  return it != Histories().end() && !it->second.undo.empty();
}

bool EditCanRedo(HWND edit) {
  std::lock_guard lock(g_historyMutex);
  auto it = Histories().find(edit);
  return it != Histories().end() && !it->second.redo.empty();
}

void ForgetEditHistory(HWND edit) {
  std::lock_guard lock(g_historyMutex);
  Histories().erase(edit);
}

}  // namespace platform::win::detail
