// The rows a draft synchronisation imports: one per extracted Vision extract,
// one per order draft of the store; rows without a source id are dropped.
type Rec = Record<string, unknown>;

const s = (v: unknown): string => (v === null || v === undefined ? '' : String(v));
const isRec = (v: unknown): v is Rec => typeof v === 'object' && v !== null && !Array.isArray(v);

export interface IntentLine { product_id: unknown; product_name: string; qty: number; price: unknown }

function objectOf(v: unknown): Rec {
  if (isRec(v)) return v;
  if (typeof v === 'string') {
    try {
      const parsed: unknown = JSON.parse(v);
      return isRec(parsed) ? parsed : {};
    } catch {
      return {};
    }
  }
  return {};
}

const linesOf = (items: unknown): IntentLine[] => (Array.isArray(items) ? items.filter(isRec) : []).map((i) => ({
  product_id: i.product_id, product_name: s(i.name) || s(i.product_name), qty: Number(i.qty) || Number(i.num) || 1, price: i.price,
}));

const textOf = (content: unknown, lines: IntentLine[], whole: Rec) =>
  s(content) || lines.map((l) => `${l.product_name || '商品'}×${l.qty}`).join('，') || JSON.stringify(whole);

export function extractRows(extracts: readonly Rec[]): Rec[] {
  return extracts.filter((x) => Number(x.extract_status) === 1).map((x) => {
    const ex = objectOf(x.extract);
    const parsed = linesOf(ex.items);
    return {
      source: 'vision', source_id: s(x.id), title: s(x.conv_name) || s(x.nick) || `Vision #${s(x.id)}`, customer_uid: 0,
      text: textOf(x.content, parsed, ex), parsed,
    };
  }).filter((r) => r.source_id);
}

export function draftRows(drafts: readonly unknown[]): Rec[] {
  return drafts.filter(isRec).map((d) => {
    const parsed = linesOf(d.items);
    return { source: 'quickorder', source_id: s(d.draft_id) || s(d.id), title: s(d.customer_name) || '消息开单草稿', customer_uid: 0, text: textOf('', parsed, d), parsed };
  }).filter((r) => r.source_id);
}
