// The five phases (五行) in generating order: 木 generates 火, 火 土, 土 金, 金 水, 水 木; each
// overcomes the phase two steps on: 木 overcomes 土, 土 水, 水 火, 火 金, 金 木.
export const PHASES = [...'木火土金水'];

const at = (p) => {
  const i = PHASES.indexOf(p);
  if (i < 0) throw new Error(`not a phase: ${p}`);
  return i;
};

// How phase a stands to phase b: 'same', 'generates' (a generates b), 'generated' (b generates a),
// 'overcomes' (a overcomes b) or 'overcome' (b overcomes a).
export function phaseRelation(a, b) {
  const d = (at(b) - at(a) + 5) % 5;
  return ['same', 'generates', 'overcomes', 'overcome', 'generated'][d];
}

// The relation in words, from a's side: "木生火", "火为木所生", "金克木", "木为金所克", "木木比和".
export function relationWords(a, b) {
  switch (phaseRelation(a, b)) {
    case 'same': return `${a}${b}比和`;
    case 'generates': return `${a}生${b}`;
    case 'generated': return `${b}生${a}`;
    case 'overcomes': return `${a}克${b}`;
    default: return `${b}克${a}`;
  }
}

// The strength, the weakness and the fields of work tied to each phase, in this program's wording.
export const PHASE_NATURE = {
  木: { good: '正直仁厚、富有上进心', risk: '固执己见', field: '教育、文化、林木园艺' },
  火: { good: '热情开朗、做事积极', risk: '急躁冲动', field: '能源、传媒、餐饮' },
  土: { good: '诚实稳重、守信可靠', risk: '保守迟缓', field: '地产、建筑、农业' },
  金: { good: '刚毅果断、重义守诺', risk: '刚硬少容', field: '金融、机械、法务' },
  水: { good: '聪明灵活、善于应变', risk: '多思多变', field: '贸易、物流、咨询' },
};
