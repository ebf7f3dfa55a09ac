#pragma once
// Quick notes for tool modules and the desktop's quick-note panel.
#include <cstdint>
#include <vector>

#include "core/StenographyNote.h"

class IAtStenography {
 public:
  // Forgets any database held, so the next operation fetches the one open now.
  virtual void ResetDb() = 0;
  // Stores the note under its own date; the new row id, or -1.
  virtual std::int32_t AddNote(const StenographyNote& note) = 0;
  // Deletes the row of the note's id (an id that does not exist succeeds).
  virtual bool DeleteNote(const StenographyNote& note) = 0;
  // Replaces the content of the row of the note's id; the stored date stays.
  virtual bool UpdateNote(const StenographyNote& note) = 0;
  // Appends the notes of a period to out: kind 1 every note, 2 the day's, 3 (and any other but 0)
  // the Monday-to-Sunday week holding date. Kind 0 is false.
  virtual bool GetNotes(const DateInfo& date, std::int32_t kind, std::vector<StenographyNote>& out) = 0;
  virtual ~IAtStenography() = default;
};
