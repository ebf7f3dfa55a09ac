#pragma once
// A quick note: a short text the user jots down on a day, kept in the table stenography of the
// user's people database. Texts are GBK.
#include <cstdint>
#include <string>

#include "calendar/DateInfo.h"

struct StenographyNote {
  std::int32_t id = 0;  // row id in stenography, set by whoever stores or lists the note
  DateInfo date;        // the day of the note; all zero until set
  std::string content;
};
