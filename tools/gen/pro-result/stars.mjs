// The fourteen main stars of the purple-star chart with their traditional yin-yang and phase and
// the quality each is said to transform into (化气), and which of them can stand in one palace.
export const STARS = [
  { name: '紫微', phase: '土', yang: false, transform: '尊', nature: '稳重大度、有领导气质' },
  { name: '天机', phase: '木', yang: false, transform: '善', nature: '机敏善思、多谋善变' },
  { name: '太阳', phase: '火', yang: true, transform: '贵', nature: '热情博爱、乐于付出' },
  { name: '武曲', phase: '金', yang: false, transform: '财', nature: '刚毅果决、重视实际' },
  { name: '天同', phase: '水', yang: true, transform: '福', nature: '温和随缘、知足常乐' },
  { name: '廉贞', phase: '火', yang: false, transform: '囚', nature: '个性鲜明、爱憎分明' },
  { name: '天府', phase: '土', yang: true, transform: '令', nature: '宽厚稳健、善于守成' },
  { name: '太阴', phase: '水', yang: false, transform: '富', nature: '温柔细腻、重视家庭' },
  { name: '贪狼', phase: '木', yang: true, transform: '桃花', nature: '多才多艺、交游广阔' },
  { name: '巨门', phase: '水', yang: false, transform: '暗', nature: '心思缜密、口才出众' },
  { name: '天相', phase: '水', yang: true, transform: '印', nature: '正直公道、乐于助人' },
  { name: '天梁', phase: '土', yang: true, transform: '荫', nature: '成熟稳重、有长者风范' },
  { name: '七杀', phase: '金', yang: false, transform: '将', nature: '果敢独立、勇于开拓' },
  { name: '破军', phase: '水', yang: false, transform: '耗', nature: '敢于破旧立新、不畏变动' },
];

// The chart's layout: with 紫微 in palace z (子 = 0), the 紫微 group stands at fixed steps back from
// it and 天府 at (4 - z) mod 12 (mirrored over the 寅申 line), its group at fixed steps on. Two stars
// can share a palace when some z puts them in one.
const ZIWEI_GROUP = { 紫微: 0, 天机: -1, 太阳: -3, 武曲: -4, 天同: -5, 廉贞: -8 };
const TIANFU_GROUP = { 天府: 0, 太阴: 1, 贪狼: 2, 巨门: 3, 天相: 4, 天梁: 5, 七杀: 6, 破军: 10 };
export const SHARED_PALACE = new Set();
for (let z = 0; z < 12; ++z) {
  const f = (4 - z + 12) % 12;
  const place = {};
  for (const [s, step] of Object.entries(ZIWEI_GROUP)) place[s] = (z + step + 12) % 12;
  for (const [s, step] of Object.entries(TIANFU_GROUP)) place[s] = (f + step) % 12;
  for (const a of STARS) for (const b of STARS) {
    if (a !== b && place[a.name] === place[b.name]) SHARED_PALACE.add(a.name + b.name);
  }
}
