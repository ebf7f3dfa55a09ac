// What the four-pillars terms are traditionally held to mean, in this program's words: the ten
// gods, the twelve growth stages, the spirit stars of the program's rule vocabulary, the organs of
// each phase (the common correspondences of traditional medicine) and the reading classes.
export const CLASSES = ['性格', '事业', '财运', '婚姻', '健康'];

// score: +1 a god held to be favourable, -1 one held to be harsh, 0 neither.
export const TEN_GOD_FACTS = {
  比肩: { score: 0, good: '独立自主、重视朋友', risk: '固执己见', field: '合伙创业和自由职业', wealth: '靠自身努力得财，合伙要分清账目', love: '感情中重视平等', health: '筋骨劳累' },
  劫财: { score: -1, good: '敢闯敢拼、讲义气', risk: '冲动冒险、容易破财', field: '竞争激烈的行业和销售', wealth: '财来财去，宜防合伙纠纷', love: '感情中容易出现竞争者', health: '意外损伤' },
  食神: { score: 1, good: '温和乐观、富有才华', risk: '安逸享乐', field: '餐饮、艺术和教育', wealth: '凭才华得财，收入平稳', love: '感情温和，懂得体贴', health: '饮食和消化' },
  伤官: { score: -1, good: '聪明有创意、敢于表达', risk: '叛逆不羁、说话直接', field: '创意、技术和表演', wealth: '靠点子和技艺得财，起伏较大', love: '感情中要求高，容易挑剔', health: '神经紧张' },
  偏财: { score: 0, good: '慷慨大方、善于交际', risk: '花钱随意', field: '经商、投资和交际', wealth: '偏财运佳，宜防投机过度', love: '异性缘好，感情丰富', health: '应酬过多伤身' },
  正财: { score: 1, good: '勤俭踏实、讲求实际', risk: '过于计较', field: '财务、会计和稳定的工作', wealth: '正财稳定，积少成多', love: '对感情负责，重视家庭', health: '劳累过度' },
  七杀: { score: -1, good: '果断有魄力、勇于担当', risk: '急躁、压力大', field: '军警、管理和开创性的工作', wealth: '财来得辛苦，宜稳健', love: '感情中较强势，宜多体谅', health: '压力与外伤' },
  正官: { score: 1, good: '正直守纪、有责任心', risk: '拘谨保守', field: '公职、管理和需要信誉的工作', wealth: '财随职位而来，收入稳定', love: '重视名分与承诺', health: '作息规律则少病' },
  枭神: { score: -1, good: '思维独特、悟性高', risk: '孤僻多疑', field: '研究、技术和偏门学问', wealth: '财运不稳，宜专精一技', love: '感情中不易敞开心扉', health: '精神紧张与失眠' },
  正印: { score: 1, good: '仁慈宽厚、好学有修养', risk: '依赖心强', field: '教育、文化和学术', wealth: '财多靠长辈或名誉而来', love: '感情中包容体贴', health: '体质较好' },
};
// The clause a ten god gives in each reading class.
export const godClause = (god, cls) => {
  const g = TEN_GOD_FACTS[god];
  return { 性格: `性格上${g.good}，但也${g.risk}`, 事业: `事业上适合${g.field}`, 财运: g.wealth, 婚姻: g.love, 健康: `健康上留意${g.health}` }[cls];
};

export const GROWTH_STAGES = {
  长生: '生机初现，容易得到扶持', 沐浴: '心性未定，容易受外界诱惑', 冠带: '渐露头角，开始有所表现', 临官: '自立自强，事业渐成',
  帝旺: '精力最盛，但要防过于刚强', 衰: '由盛转缓，宜守成', 病: '精力不足，宜多保养', 死: '气势停滞，宜静不宜动',
  墓: '收藏积蓄，宜储备实力', 绝: '旧事将尽，新机待发', 胎: '孕育新机，计划正在酝酿', 养: '休养生息，蓄势待发',
};

// good: true a lucky spirit, false an unlucky one, null neither.
export const SPIRIT_STARS = {
  天乙: [true, '主贵人相助，逢凶化吉'], 咸池: [false, '主桃花风流，也主感情纠纷'], 太极: [true, '主聪明好学，喜欢钻研玄理'],
  天德: [true, '主心地仁慈，逢凶化吉'], 月德: [true, '主福德深厚，能化解灾厄'], 福星: [true, '主福气与衣食丰足'],
  文昌: [true, '主聪明，利于学业考试'], 国印: [true, '主掌权，诚信而有担当'], 学堂: [true, '主学问与才智'],
  词馆: [true, '主文采与口才'], 驿马: [null, '主奔波迁动，利于外出发展'], 华盖: [null, '主孤高清静，长于艺术与玄学'],
  将星: [true, '主领导力与权柄'], 金舆: [true, '主富贵，也主得贤良的配偶'], 金神: [null, '主刚烈果敢'],
  天医: [true, '主健康与医缘'], 禄神: [true, '主衣禄与俸禄'], 供禄: [true, '主得禄，财禄有靠'], 天赦: [true, '主化解罪责与灾厄'],
  天罗地网: [false, '主困阻与束缚'], 羊刃: [false, '主刚强冲动，容易有伤灾'], 劫煞: [false, '主劫夺与意外损失'],
  孤辰: [false, '主孤独，男命尤忌'], 寡宿: [false, '主孤寡，女命尤忌'], 空亡: [false, '主落空与虚耗'],
  十恶大败: [false, '主理财不善，容易败财'], 四废: [false, '主做事半途而废'], 阴差阳错: [false, '主婚姻不顺、姻亲不和'],
  亡神: [false, '主心机与耗失'], 魁罡: [null, '主聪明果断、性格刚烈'], 勾煞: [false, '主牵连与纠缠'], 绞煞: [false, '主束缚与纠缠'],
  元辰: [false, '主不顺与破耗'], 三奇: [true, '主才华出众，常有奇遇'], 德秀: [true, '主品德端正、聪明秀气'],
  勾绞: [false, '主牵连纠缠与是非'], 孤鸾: [false, '主婚姻中容易感到孤单'],
};

export const PHASE_ORGANS = { 木: '肝胆', 火: '心脏和小肠', 土: '脾胃', 金: '肺和大肠', 水: '肾和膀胱' };
export const PHASE_COLORS = { 木: '青', 火: '红', 土: '黄', 金: '白', 水: '黑' };
