#pragma once
// The recipes that draw the skin's pictures, one function per kind of picture. Each draws the
// whole picture on a cleared surface of the manifest's size, reading the argument and the state.
#include <string_view>

#include "skin/Manifest.h"
#include "skin/Paint.h"

namespace skin {

using Recipe = void (*)(const Paint&, const Picture&);

// The recipe of a kind; null when no recipe has that name.
Recipe FindRecipe(std::string_view kind);

// Window surfaces (RecipesSurfaces.cpp).
void DrawBackground(const Paint&, const Picture&);
void DrawMask(const Paint&, const Picture&);
void DrawTile(const Paint&, const Picture&);
void DrawStrip(const Paint&, const Picture&);
void DrawBand(const Paint&, const Picture&);
void DrawOrnament(const Paint&, const Picture&);
void DrawEmblem(const Paint&, const Picture&);

// Buttons and input faces (RecipesButtons.cpp).
void DrawButton(const Paint&, const Picture&);
void DrawDropButton(const Paint&, const Picture&);
void DrawTitleButton(const Paint&, const Picture&);
void DrawRoundButton(const Paint&, const Picture&);
void DrawTab(const Paint&, const Picture&);
void DrawChooser(const Paint&, const Picture&);
void DrawCheck(const Paint&, const Picture&);
void DrawRadio(const Paint&, const Picture&);
void DrawField(const Paint&, const Picture&);
void DrawPlate(const Paint&, const Picture&);
void DrawKey(const Paint&, const Picture&);
void DrawKeyboard(const Paint&, const Picture&);

// Icons, seals and marks (RecipesIcons.cpp).
void DrawIcon(const Paint&, const Picture&);
void DrawSeal(const Paint&, const Picture&);
void DrawBadge(const Paint&, const Picture&);
void DrawLabel(const Paint&, const Picture&);
void DrawStar(const Paint&, const Picture&);
void DrawMark(const Paint&, const Picture&);
void DrawLine(const Paint&, const Picture&);

// Lists, scroll bars and strips (RecipesLists.cpp).
void DrawRow(const Paint&, const Picture&);
void DrawHeader(const Paint&, const Picture&);
void DrawNinePiece(const Paint&, const Picture&);
void DrawScroll(const Paint&, const Picture&);
void DrawProgress(const Paint&, const Picture&);
void DrawSlider(const Paint&, const Picture&);
void DrawToolStrip(const Paint&, const Picture&);

// Clock, calendar and people (RecipesAlmanac.cpp).
void DrawClock(const Paint&, const Picture&);
void DrawCalendar(const Paint&, const Picture&);
void DrawCell(const Paint&, const Picture&);
void DrawDateBox(const Paint&, const Picture&);
void DrawHead(const Paint&, const Picture&);

// Weather icons (RecipesWeather.cpp).
void DrawWeather(const Paint&, const Picture&);

}  // namespace skin
