/*
 * Defines the constant text tables that the header declares, each read by a bare position with no
 * bounds check. Several tables share an index and must be reordered together. The include is
 * needed for linking, because a const array without an earlier extern declaration would be private
 * to this file.
 */
#include "readings/tables/AstroVocabulary.h"

// The sign sentences are this program's own wording.
namespace AstroVocabulary {

const char* const FortuneHeadings[4] = {"综合运势分析", "事业机缘", "健康指数", "爱情机缘"};
// Indexed by sign from Aries, like SignElementGroups and SignMeanings.
const char* const SignRulerNames[12] = {"火星", "金星", "水星", "月亮", "太阳", "水星",
                                        "金星", "冥王星", "木星", "土星", "天王星", "海王星"};
// Indexed by body, not by sign; the last two entries are chart points rather than planets.
const char* const PlanetNames[12] = {"太阳", "月亮", "水星", "金星", "火星", "木星",
                                     "土星", "天王星", "海王星", "冥王星", "北月交", "福点"};
// Differs from SignRulerNames only at position 11.
const char* const SignRulerNamesB[12] = {"火星", "金星", "水星", "月亮", "太阳", "水星",
                                         "金星", "冥王星", "木星", "土星", "天王星", "冥王星"};
// The four elements repeat in turn, so position i equals position i mod 4.
const char* const SignElementGroups[12] = {"火象星座", "土象星座", "风象星座", "水象星座",
                                           "火象星座", "土象星座", "风象星座", "水象星座",
                                           "火象星座", "土象星座", "风象星座", "水象星座"};
const char* const SignMeanings[12] = {
    "一切事物的开始，属于领导型人物。", "稳定与积累，属于守护型人物。",   "沟通与变化，属于思考型人物。",
    "情感与家庭，属于守护型人物。",     "创造与表现，属于表演型人物。",   "分析与服务，属于务实型人物。",
    "平衡与合作，属于协调型人物。",     "深入与转化，属于探索型人物。",   "远行与理想，属于冒险型人物。",
    "责任与成就，属于实干型人物。",     "革新与友谊，属于理想型人物。",   "包容与梦想，属于感性型人物。"};
const char* const ZiweiMainStarNames[14] = {"紫微", "天机", "太阳", "武曲", "天同", "廉贞", "天府",
                                            "太阴", "贪狼", "巨门", "天相", "天梁", "七杀", "破军"};
// Parallel to ZiweiMainStarNames: position 2 pairs 太阳 with 比干.
const char* const ZiweiStarFigures[14] = {"伯邑考", "姜子牙", "比干", "周武王", "周文王", "费仲", "姜皇后",
                                          "贾夫人", "妲己",   "马千金", "闻太师", "李靖", "黄飞虎", "纣王"};
// Names repeat (白 is at 0, 3, 15 and 25), so a name does not identify its position.
const char* const ColourNames[28] = {"白", "棕",   "红",   "白",   "天蓝", "红",     "黑", "黄", "橙",   "青",
                                     "红", "黑",   "深蓝", "蓝",   "浅蓝", "白",     "绿", "粉红", "咖啡色", "紫",
                                     "蓝黑", "绿", "五彩", "墨绿", "青",   "白",     "粉红", "深绿"};
// Indexed by branch from 子; each diagonal direction covers two branches, so 辰 (4) and 巳 (5) both
// give 东南.
const char* const BranchDirections[12] = {"北", "东北", "东北", "东", "东南", "东南",
                                          "南", "西南", "西南", "西", "西北", "西北"};
// The rows of the four transformations by year stem (甲 廉破武阳, 乙 机梁紫阴, ...), one row per
// transformation.
const char* const FourTransformStars[40] = {
    "廉贞", "天机", "天同", "太阴", "贪狼", "武曲", "太阳", "巨门", "天梁", "破军",
    "破军", "天梁", "天机", "天同", "太阴", "贪狼", "武曲", "太阳", "紫微", "巨门",
    "武曲", "紫微", "文昌", "天机", "右弼", "天梁", "太阴", "文曲", "左辅", "太阴",
    "太阳", "太阴", "廉贞", "巨门", "天机", "文曲", "天同", "文昌", "武曲", "贪狼"};
const char* const DebugLogPath[1] = {"D:\\Debug_LogOut\\aa.txt"};

}  // namespace AstroVocabulary
