/*
 * Looks up the function that draws a picture from the name of its kind, by a linear search through
 * a constant table.
 */
#include "skin/Recipe.h"

namespace skin {
namespace {

struct Entry {
  std::string_view kind;
  Recipe recipe;
};

// A new recipe needs an entry here besides its declaration in the header, or its kind is not
// found.
constexpr Entry kRecipes[] = {
    {"background", DrawBackground}, {"mask", DrawMask},         {"tile", DrawTile},
    {"strip", DrawStrip},           {"band", DrawBand},         {"ornament", DrawOrnament},
    {"emblem", DrawEmblem},         {"button", DrawButton},     {"dropbutton", DrawDropButton},
    {"titlebutton", DrawTitleButton}, {"roundbutton", DrawRoundButton}, {"tab", DrawTab},
    {"chooser", DrawChooser},       {"check", DrawCheck},       {"radio", DrawRadio},
    {"field", DrawField},           {"plate", DrawPlate},       {"key", DrawKey},
    {"keyboard", DrawKeyboard},     {"icon", DrawIcon},         {"seal", DrawSeal},
    {"badge", DrawBadge},           {"label", DrawLabel},       {"star", DrawStar},
    {"mark", DrawMark},             {"line", DrawLine},         {"row", DrawRow},
    {"header", DrawHeader},         {"nine", DrawNinePiece},    {"scroll", DrawScroll},
    {"progress", DrawProgress},     {"slider", DrawSlider},     {"toolstrip", DrawToolStrip},
    {"clock", DrawClock},           {"calendar", DrawCalendar}, {"cell", DrawCell},
    {"datebox", DrawDateBox},       {"head", DrawHead},         {"weather", DrawWeather},
};

}  // namespace

Recipe FindRecipe(std::string_view kind) {
  // Names are compared whole and with their case, so "Button" does not match "button". The first
  // match wins, and a second entry with the same kind would not be reached.
  for (const Entry& e : kRecipes)
    if (e.kind == kind) return e.recipe;
  // An empty kind ends here too, since no entry has an empty name.
  return nullptr;
}

}  // namespace skin
