#pragma once
// The bazi vocabulary: pillar labels, stems, branches, elements, ten gods, spirit stars and their
// rules, strength grades and the texts kept with them. Constant GBK texts read by position; nothing
// in the program reads them today. The set has a namespace of its own: calendar tables share some
// of its names (StemNames, BranchNames, ZodiacAnimalNames).
namespace BaziVocabulary {

extern const char* const PillarPartLabels[14];
extern const char* const PillarLabels[7];
// Positions 9 and 17 hold the same verse.
extern const char* const LoveVerses[18];
extern const char* const VoidBranchTexts[6];
extern const char* const ElementCycleNames[5];
extern const char* const TenGodGroupNames[15];
extern const char* const ZodiacAnimalNames[12];
extern const char* const PillarStemBranchLabels[14];
extern const char* const WeekdayWords[7];
extern const char* const YinYangNames[2];
extern const char* const ElementNames[5];
extern const char* const StemNames[10];
extern const char* const BranchNames[12];
extern const char* const LunarMonthWords[12];
extern const char* const ChartSexLabels[2];
extern const char* const SolarTermNamesFromXiaoHan[24];
// The Western signs, as ConstellationNames.
extern const char* const SignNames[12];
// Row r, column c (both 金, 木, 水, 火, 土): the group that element c forms for element r.
extern const char* const ElementRelationMatrix[25];
// Row r, pair c: the two ten gods of that group.
extern const char* const TenGodPairMatrix[50];
extern const char* const MansionShortNames[28];
extern const char* const MansionAnimalNames[28];
extern const char* const LunarDayTensWords[6];
// "一" to "十", then an empty text.
extern const char* const DigitWords[11];
extern const char* const TenGodNames[10];
extern const char* const ShenShaNames[32];
// Parallel tables; position 37 is empty in each.
extern const char* const ShenShaRuleNames[38];
extern const char* const ShenShaRuleTexts[38];
extern const char* const ShenShaRuleCodes[38];
// Position 0 is empty.
extern const char* const MarriageTexts[21];
extern const char* const RuleMatrixA[144];
extern const char* const RuleMatrixB[120];
// Positions 37 and 46 are empty.
extern const char* const RuleMatrixC[90];
extern const char* const StrengthGrades[7];
extern const char* const StrengthCompareSigns[49];
extern const char* const GrowthStageNames[12];
extern const char* const NaYinNames[30];
extern const char* const ChildPassNames[12];
extern const char* const ChildPassNamesB[10];
extern const char* const ChildPassNamesC[9];

}  // namespace BaziVocabulary
