#pragma once
// The ziwei vocabulary: the two star groups that star conditions name, the placeholders of reading
// texts, and the chart vocabulary kept with them. Constant GBK texts read by position.

// The members of the group word "吉星", in the order they are recorded.
extern const char* const LuckyStarNames[7];
// The members of the group word "煞星".
extern const char* const MaleficStarNames[6];
// The placeholders a reading text may hold, braces included, in the order they are filled:
// palace branch, birth-year stem, joined-palace stars, same-palace stars, flanking stars,
// opposite-palace stars.
extern const char* const ZiweiQueryPlaceholders[6];

// Chart vocabulary that no reading uses today.
extern const char* const ZwPalaceNames[12];
extern const char* const ZwPalaceNamesNoLife[11];
extern const char* const ZwMainStarNames[14];
extern const char* const ZwChartStarNames[32];
extern const char* const ZwLuckyStarsWithTransforms[10];
extern const char* const ZwMaleficStarsWithJi[7];
// The three "Closed" lists end with the entry "END".
extern const char* const ZwLuckyStarsClosed[10];
extern const char* const ZwMaleficStarsClosed[8];
extern const char* const ZwRomanceStarsClosed[12];
extern const char* const ZwFourTransformNames[4];
// Row 4y + k: the star that takes transformation k (禄, 权, 科, 忌) in a year of stem y.
extern const char* const ZwFourTransformTable[40];
extern const char* const ZwFourTransformTable2[40];
extern const char* const ZwStemNames[10];
extern const char* const ZwBranchNames[12];
extern const char* const ZwBranchesFromChou[12];
// Position 12y + b: the stem of the palace of branch b in a year of stem y.
extern const char* const ZwPalaceStemTable[120];
extern const char* const ZwFlowLuckyStarNames[12];
extern const char* const ZwFlowMaleficStarNames[21];
extern const char* const ZwFortuneAspectNames[13];
extern const char* const ZwAspectBetterTexts[13];
extern const char* const ZwAspectWorseTexts[13];
extern const char* const ZwLunarMonthNames[12];
// Position 0 is "*"; positions 1 to 30 are the day names.
extern const char* const ZwLunarDayNames[31];
extern const char* const ZwStarNameRun[1];
