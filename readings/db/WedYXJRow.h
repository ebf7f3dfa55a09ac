#pragma once
// The wedding stars of one lunar month and day stem-branch: one integer per star, in the column
// order of the wedding-star table (九星值日, 逐月凶星, 受死日, 小红沙, 大耗, 披麻杀, 勾绞日, 往亡日,
// 重丧, 重复忌); 0 where the star is unlucky on the day, 1 otherwise.
struct WedYXJRow {
  static constexpr int kStars = 10;
  int stars[kStars] = {};
};
