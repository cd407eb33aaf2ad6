// The distribution wizard's rules: its targets, the channel price, and the
// publishing run (each product in list order, each chosen target in the
// targets' order, one request after the other).
import { ErpApi, messageOf, num, str } from '../../../list/erp/api';
import { fromCents, toCents } from '../../../list/erp/format';

type Rec = Record<string, unknown>;

export const TARGETS = [
  { key: 'store', label: '小店', sub: '写入当前店的小店商品' },
  { key: 'douyin', label: '抖音', sub: '渠道商品副本' },
  { key: 'xhs', label: '小红书', sub: '渠道商品副本' },
  { key: 'wechat', label: '微信公众号', sub: '渠道商品副本' },
  { key: 'wecom', label: '企业微信', sub: '渠道商品副本' },
] as const;

export const targetLabel = (key: string) => TARGETS.find((t) => t.key === key)?.label ?? key;

/** Base price × (1 + rate ÷ 100), in whole cents. */
export function channelPrice(base: unknown, rate: unknown): number {
  return fromCents(Math.round(toCents(base) * (1 + num(rate) / 100)));
}

/** Products whose name holds the text (any case) or whose id holds it. */
export function matchProducts(list: readonly Rec[], text: string): Rec[] {
  const q = text.trim().toLowerCase();
  if (!q) return [...list];
  return list.filter((p) => str(p.name).toLowerCase().includes(q) || str(p.id).includes(q));
}

export interface PublishResult { ok: number; failed: number; lines: string[] }

export async function publish(products: readonly Rec[], targets: readonly string[], rate: number): Promise<PublishResult> {
  const order = TARGETS.map((t) => t.key as string).filter((k) => targets.includes(k));
  const out: PublishResult = { ok: 0, failed: 0, lines: [] };
  for (const p of products) {
    for (const t of order) {
      const head = `${str(p.name)} → ${targetLabel(t)}：`;
      try {
        if (t === 'store') await ErpApi.post('push/store', { product_id: num(p.id), rate });
        else await ErpApi.post('push/channel', { product_id: num(p.id), platform: t, price: channelPrice(p.price, rate), stock: 0 });
        out.ok++;
        out.lines.push(`${head}成功`);
      } catch (e) {
        out.failed++;
        out.lines.push(head + messageOf(e, '失败'));
      }
    }
  }
  return out;
}
