// The chart patterns (格局): name, the condition that forms it and its traditional verdict, written
// down from the common teaching; the meaning is this program's wording of what the pattern is held
// to bring. Codes are the positions from 1; the first three keep the codes of the earlier sample.
export const PATTERNS = [
  { name: '紫府同宫格', verdict: '吉', condition: '紫微与天府同坐命宫于寅或申', meaning: '既有领导的气度，又有守成的本领，一生衣禄丰足' },
  { name: '日月并明格', verdict: '吉', condition: '太阳在辰、太阴在戌，或日月皆居旺地会照命宫', meaning: '光明磊落，名利双收，早年即可显露才华' },
  { name: '铃昌陀武格', verdict: '凶', condition: '铃星、文昌、陀罗与武曲会于命宫，多在辰戌', meaning: '一生多波折，投资和冒险容易失利' },
  { name: '君臣庆会格', verdict: '吉', condition: '紫微坐命，左辅、右弼等辅星同宫或会照', meaning: '得众人拥戴，能够成就一番事业' },
  { name: '机月同梁格', verdict: '吉', condition: '天机、太阴、天同、天梁会于命宫三方', meaning: '心思细密，适合在稳定的机构中任职，生活安稳' },
  { name: '杀破狼格', verdict: '平', condition: '七杀、破军、贪狼会于命宫三方', meaning: '一生变动较多，敢闯敢拼，成败起伏都较大' },
  { name: '石中隐玉格', verdict: '吉', condition: '巨门坐命于子或午，并得化禄、化权或化科', meaning: '才华内敛，先隐后显，宜厚积薄发' },
  { name: '火贪格', verdict: '吉', condition: '贪狼与火星同宫', meaning: '容易有突如其来的机遇和财富，但要防来得快去得也快' },
  { name: '铃贪格', verdict: '吉', condition: '贪狼与铃星同宫', meaning: '机遇常在意想不到时到来，得财之后宜守' },
  { name: '明珠出海格', verdict: '吉', condition: '命宫在未而无主星，太阳在卯、太阴在亥会照', meaning: '才华如明珠出海，学业事业都可望有成' },
  { name: '府相朝垣格', verdict: '吉', condition: '天府与天相在三方会照命宫', meaning: '为人稳重可靠，易得上司器重，衣食无忧' },
  { name: '七杀朝斗格', verdict: '吉', condition: '七杀坐命于寅或申，对宫为紫微、天府', meaning: '有魄力又有格局，能够开创并守住事业' },
  { name: '英星入庙格', verdict: '吉', condition: '破军坐命于子或午', meaning: '勇于开创，敢作敢当，适合在变革中建功' },
  { name: '文桂文华格', verdict: '吉', condition: '文昌与文曲同坐命宫于丑或未', meaning: '才学出众，文采斐然，利于考试与文职' },
  { name: '左右同宫格', verdict: '吉', condition: '左辅与右弼同坐命宫于丑或未', meaning: '为人宽厚，一生多得朋友与同事相助' },
  { name: '禄马交驰格', verdict: '吉', condition: '禄存或化禄与天马同宫或会照', meaning: '动中求财，越奔走越有收获，利于外出发展' },
  { name: '三奇加会格', verdict: '吉', condition: '化禄、化权、化科会于命宫三方', meaning: '财、权、名兼得，一生多逢良机' },
  { name: '双禄朝垣格', verdict: '吉', condition: '禄存与化禄在三方会照命宫', meaning: '财源不断，理财得法，生活富足' },
  { name: '日照雷门格', verdict: '吉', condition: '太阳坐命于卯', meaning: '朝气蓬勃，声名远扬，适合公开场合的工作' },
  { name: '月朗天门格', verdict: '吉', condition: '太阴坐命于亥', meaning: '温文尔雅，财运稳定，晚景尤佳' },
  { name: '羊陀夹忌格', verdict: '凶', condition: '命宫有化忌，擎羊、陀罗在前后两宫相夹', meaning: '做事容易进退两难，宜守不宜攻' },
  { name: '命无正曜格', verdict: '平', condition: '命宫没有十四主星', meaning: '性格可塑性大，容易受环境影响，宜借对宫之星的力量' },
  { name: '极向离明格', verdict: '吉', condition: '紫微坐命于午', meaning: '帝星居于光明之地，尊贵而有威望' },
  { name: '巨日同宫格', verdict: '吉', condition: '巨门与太阳同坐命宫于寅或申', meaning: '口才出众又光明正直，适合以言论服人' },
  { name: '贪武同行格', verdict: '吉', condition: '武曲与贪狼同坐命宫于丑或未', meaning: '先苦后甜，中年以后财运渐旺' },
  { name: '马头带箭格', verdict: '平', condition: '擎羊坐命于午', meaning: '性情刚烈，在竞争和艰苦的环境中反而能建功立业' },
  { name: '刑囚夹印格', verdict: '凶', condition: '廉贞与天相同宫，又有擎羊同宫', meaning: '容易卷入是非纠纷，签约担保都要谨慎' },
  { name: '火铃夹命格', verdict: '凶', condition: '火星与铃星在命宫前后两宫相夹', meaning: '性急易怒，做事容易受到突发的干扰' },
  { name: '空劫夹命格', verdict: '凶', condition: '地劫与空劫在命宫前后两宫相夹', meaning: '计划容易落空，理财宜保守' },
  { name: '阳梁昌禄格', verdict: '吉', condition: '太阳、天梁、文昌与禄存会于命宫三方', meaning: '利于读书考试，容易在学业和资格考试上取得成绩' },
  { name: '坐贵向贵格', verdict: '吉', condition: '天魁与天钺一在命宫、一在迁移宫', meaning: '在家在外都有贵人相助' },
  { name: '魁钺夹命格', verdict: '吉', condition: '天魁与天钺在命宫前后两宫相夹', meaning: '贵人环绕，遇到困难常有人伸出援手' },
  { name: '昌曲夹命格', verdict: '吉', condition: '文昌与文曲在命宫前后两宫相夹', meaning: '聪明好学，有文艺才华' },
  { name: '左右夹命格', verdict: '吉', condition: '左辅与右弼在命宫前后两宫相夹', meaning: '人缘极佳，做事多有帮手' },
];

// The romance patterns that the love readings name.
export const LOVE_PATTERNS = [
  { name: '泛水桃花', condition: '贪狼坐于子宫，又与擎羊或陀罗同宫', meaning: '感情丰富而容易泛滥，恋爱中易生纠纷，宜洁身自好、专一待人' },
  { name: '风流彩杖', condition: '贪狼坐于寅宫，又与陀罗同宫', meaning: '风流多情，容易因感情招惹是非，宜以事业为重' },
  { name: '桃花犯主', condition: '紫微与贪狼同宫于卯或酉', meaning: '感情的诱惑较多，容易因情误事，宜守住分寸' },
  { name: '廉贪同宫', condition: '廉贞与贪狼同宫于巳或亥', meaning: '异性缘旺而感情多变，宜培养正当的兴趣，专注于事业' },
];
