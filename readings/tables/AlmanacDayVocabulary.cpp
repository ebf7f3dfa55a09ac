#include "readings/tables/AlmanacDayVocabulary.h"

// The texts are data: punctuation, blanks and spellings (女士蝠, 璧水偷, 奎水狼, 房日鬼) stay exactly
// as they are.

constexpr const char* const MansionStarNames[28] = {
    "心月狐宿星", "尾火虎宿星", "箕水豹宿星", "斗木獬宿星", "牛金牛宿星", "女士蝠宿星", "虚日鼠宿星",
    "危月燕宿星", "室火猪宿星", "璧水偷宿星", "奎水狼宿星", "娄金狗宿星", "胃土雉宿星", "昴日鸡宿星",
    "毕月乌宿星", "觜火猴宿星", "参水猿宿星", "井木犴宿星", "鬼金羊宿星", "柳土獐宿星", "星日马宿星",
    "张月鹿宿星", "翼火蛇宿星", "轸水蚓宿星", "角木蛟宿星", "亢金龙宿星", "氐土貉宿星", "房日鬼宿星",
};

constexpr const char* const MansionVerses[28] = {
#include "readings/tables/MansionVerses.inc"
};

constexpr const char* const PengzuTaboos[22] = {
    "甲不开仓", "乙不栽植", "丙不修灶", "丁不剃头", "戊不受田", "己不破券", "庚不经络", "辛不合酱",
    "壬不决水", "癸不词讼", "子不问卜", "丑不冠带", "寅不祭祀", "卯不穿井", "辰不哭泣", "巳不远行",
    "午不苫盖", "未不服药", "申不安床", "酉不会客", "戌不吃犬", "亥不嫁娶",
};

constexpr const char* const ClashTexts[12] = {
    "冲鼠(子午相冲)", "冲牛(丑未相冲)", "冲虎(寅申相冲)", "冲兔(卯酉相冲)", "冲龙(辰戌相冲)", "冲蛇(巳亥相冲)",
    "冲马(子午相冲)", "冲羊(丑未相冲)", "冲猴(寅申相冲)", "冲鸡(卯酉相冲)", "冲狗(辰戌相冲)", "冲猪(巳亥相冲)",
};

constexpr const char* const GodDirectionTables[5][10] = {
    {"东北", "西北", "西南", "正南", "东南", "东北", "西北", "西南", "正南", "东南"},  // god of joy
    {"东南", "东南", "正东", "正东", "正北", "正南", "西南", "西南", "西北", "正西"},  // god of fortune
    {"东北", "东北", "西南", "西南", "正北", "正北", "正东", "正东", "正南", "正南"},  // god of wealth
    {"西南", "西南", "正西", "西北", "东北", "正北", "东北", "东北", "正东", "东南"},  // noble, men
    {"东北", "正北", "西北", "正西", "西南", "西南", "西南", "正南", "东南", "正东"},  // noble, women
};

constexpr const char* const DayOfficerNames[12] = {"建", "除", "满", "平", "定", "执",
                                                   "破", "危", "成", "收", "开", "闭"};
