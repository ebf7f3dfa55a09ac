#pragma once
// The astro vocabulary: fortune headings, sign rulers and elements, planets, the ziwei main stars
// with their figures, colours and directions. Constant GBK texts read by position; nothing in the
// program reads them today.
namespace AstroVocabulary {

extern const char* const FortuneHeadings[4];
extern const char* const SignRulerNames[12];
extern const char* const PlanetNames[12];
extern const char* const SignRulerNamesB[12];
extern const char* const SignElementGroups[12];
extern const char* const SignMeanings[12];
extern const char* const ZiweiMainStarNames[14];
extern const char* const ZiweiStarFigures[14];
extern const char* const ColourNames[28];
extern const char* const BranchDirections[12];
// Row k (禄, 权, 科, 忌), column s (甲 .. 癸): the star that takes transformation k in a year of stem s.
extern const char* const FourTransformStars[40];
extern const char* const DebugLogPath[1];

}  // namespace AstroVocabulary
