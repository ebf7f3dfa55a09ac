// Areas of life a star can influence, keyed by the names stars.mjs and flow-stars.mjs use. For
// each area: the phrase gen-ziwei-result.mjs puts into a sentence ("在…方面"), and the advice it
// appends when a flowing star favours the area (good) or harms it (bad).
export const ASPECTS = {
  贵人: { word: '贵人助力', good: '遇事多向前辈请教，善用人脉', bad: '凡事多靠自己，少依赖他人' },
  工作: { word: '工作', good: '主动承担任务，争取表现', bad: '按部就班做好本分，避免冒进' },
  财运: { word: '财运', good: '把握机会，但要量力投资', bad: '守住钱袋，避免借贷和投机' },
  考试: { word: '考试与学业', good: '抓紧时间进修，考试可望顺利', bad: '多下苦功，不可心存侥幸' },
  名望: { word: '名望', good: '多参与公开活动，提升知名度', bad: '低调行事，爱惜羽毛' },
  权力: { word: '权力', good: '勇于承担责任，争取主导', bad: '不争一时之长短，以和为贵' },
  桃花: { word: '桃花与感情', good: '单身者可多参加社交，有伴者宜增进感情', bad: '感情上要专一，避免暧昧纠纷' },
  健康: { word: '健康', good: '保持运动习惯，身体状态良好', bad: '注意休息，出行留意安全' },
  官非: { word: '是非与官司', good: '处事公正，纠纷可望化解', bad: '签约谨慎，遵纪守法，远离是非' },
  口才: { word: '口才与沟通', good: '多表达自己，沟通事半功倍', bad: '说话三思，避免口舌之争' },
  领导: { word: '领导力', good: '发挥统筹能力，带领团队', bad: '多听下属意见，避免独断' },
  经商: { word: '经商与外出', good: '可以拓展业务，外出求财有利', bad: '出行和投资都要谨慎' },
  人际: { word: '人际关系', good: '多与人交往，广结善缘', bad: '待人宽厚，少计较得失' },
};
export const aspectWord = (a) => ASPECTS[a].word;
