import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setErpRequest } from '../../list/erp/api';
import { ask, setAsk, type AskOptions } from '../../list/erp/ask';
import { CategoryPage } from './catalogue/CategoryPage';
import { Templates } from './catalogue/Templates';
import { ErpListPage } from '../../list/erp/ErpListPage';
import type { ErpListDef } from '../../list/erp/erpList';
import { setNotices } from '../../list/erp/notice';
import { mappingPage, pricePage, promoPage, reconPage, reviewPage, tplPage } from './channel/pages';
import { afterPage, costPage, customerPage, invoicePage, reversePage } from './finance/pages';
import { aiPage, alertPage } from './report/pages';
import { GrossTable } from './report/ReportPage';

type Rec = Record<string, unknown>;
interface Sent { url: string; method: string; body: Rec }

let said: string[] = [];
let sent: Sent[] = [];
const serve = (answer: (path: string, body: Rec) => unknown) => setErpRequest(async (c) => {
  const body = c.data instanceof URLSearchParams ? Object.fromEntries(c.data) : { ...(c.params ?? {}) };
  const path = c.url.replace('/api/work/erp/', '');
  sent.push({ url: path, method: c.method, body });
  return answer(path, body);
});
const posts = () => sent.filter((s) => s.method === 'post');

beforeEach(() => {
  said = [];
  sent = [];
  setNotices({ ok: (t) => said.push(t), warn: (t) => said.push(`warn:${t}`), error: (t) => said.push(`error:${t}`) });
  setAsk(async () => true);
});
afterEach(() => { setErpRequest(null); setNotices(null); setAsk(null); });

const DECLARED: Array<[string, ErpListDef]> = [
  ['mapping', mappingPage], ['recon', reconPage], ['promo', promoPage], ['review', reviewPage], ['price', pricePage], ['tpl', tplPage(() => undefined)],
  ['fin', invoicePage], ['cust', customerPage], ['after', afterPage], ['cost', costPage], ['reverse', reversePage], ['alert', alertPage], ['ai', aiPage],
];

describe('declared ERP lists', () => {
  it.each(DECLARED)('%s renders its card and empty text, and opens its editor', async (_k, def) => {
    serve(() => ({ list: [], count: 0 }));
    render(<ErpListPage def={def} />);
    expect(await screen.findByText(def.empty)).toBeTruthy();
    expect(screen.getAllByText(def.title).length).toBeGreaterThan(0);
    const open = [...(def.links ?? []), ...(def.tools ?? [])].find((l) => l.text.includes('+'));
    if (!def.editor || !open) return;
    fireEvent.click(screen.getByText(open.text.trim()));
    expect(await screen.findByText(def.editor.titles[0])).toBeTruthy();
  });
});

it('auto match says the server message and the count', async () => {
  serve((p) => (p === 'channel/mapping/auto' ? { message: '已扫描', matched: 3, scanned: 10 } : { list: [], kpi: {} }));
  render(<ErpListPage def={mappingPage} />);
  fireEvent.click(await screen.findByText('自动匹配（本地）'));
  await waitFor(() => expect(said).toContain('已扫描（匹配 3/10）'));
});

it('an after-sales document goes 0 → agree to return → 1, offers 确认入库 and 删除 only, and the receipt is sent once', async () => {
  const doc: Rec = { id: 7, after_no: 'SH-7', order_no: 'O1', type: '退货退款', status: 0 };
  let release: () => void = () => undefined;
  serve((p, b) => {
    if (p === 'after/deal') doc.status = Number(b.to);
    if (p === 'after/in') return new Promise((r) => { release = () => { doc.status = 2; r({}); }; });
    return { list: [{ ...doc }], kpi: {} };
  });
  render(<ErpListPage def={afterPage} />);
  fireEvent.click(await screen.findByText('处理'));
  fireEvent.click(await screen.findByText('同意退货'));
  const row = (await screen.findByText('确认入库')).closest('tr')!;
  expect(within(row).getAllByRole('button').map((b) => b.textContent)).toEqual(['确认入库', '删除']);
  fireEvent.click(within(row).getByText('确认入库'));
  await waitFor(() => expect((within(row).getByText('确认入库') as HTMLButtonElement).disabled).toBe(true));
  fireEvent.click(within(row).getByText('确认入库'));
  await act(async () => release());
  expect(await screen.findByText('确认退款')).toBeTruthy();
  expect(posts().map((s) => [s.url, s.body])).toEqual([['after/deal', { id: '7', to: '1' }], ['after/in', { id: '7' }]]);
  expect(said).toEqual(['已处理', '已入库']);
});

it('"全部已读" with no alerts sends nothing and says so', async () => {
  serve(() => ({ list: [], count: 0, kpi: {} }));
  render(<ErpListPage def={alertPage} />);
  fireEvent.click(await screen.findByText('全部已读'));
  await waitFor(() => expect(said).toEqual(['warn:暂无预警项']));
  expect(posts()).toEqual([]);
});

it('the customer dialog refuses UID 0 before any request', async () => {
  serve(() => ({ list: [], count: 0, kpi: {} }));
  render(<ErpListPage def={customerPage} />);
  fireEvent.click(await screen.findByText('+ 新增客户'));
  fireEvent.click(await screen.findByText('保存'));
  expect(said).toEqual(['warn:请填写客户 UID']);
  expect(posts()).toEqual([]);
});

it('the gross table ends with a bold 合计 row of the sums and the one-decimal margin', () => {
  render(<GrossTable rows={[{ name: '油', amount: 100, cost: 70, profit: 30, margin: 30 }, { name: '米', amount: 50, cost: 40, profit: 10, margin: 0 }]} />);
  const total = screen.getByText('合计').closest('tr')!;
  expect(screen.getByText('合计').tagName).toBe('B');
  expect([...total.querySelectorAll('td')].map((td) => td.textContent)).toEqual(['合计', '', '¥150.00', '¥110.00', '¥40.00', '26.7%']);
  expect(screen.getByText('—')).toBeTruthy();
});

it('handling a review sends the typed reply and closes on success', async () => {
  serve(() => ({ list: [{ id: 3, platform: 'douyin', shop: '旗舰店', star: 2, status: 2 }], kpi: {} }));
  render(<ErpListPage def={reviewPage} />);
  expect((await screen.findByText('★★☆☆☆')).className).toBe('erp-stars-bad');
  fireEvent.click(screen.getByText('处理'));
  fireEvent.change(await screen.findByLabelText('回复内容'), { target: { value: '已补发' } });
  fireEvent.click(screen.getByText('提交回复'));
  await waitFor(() => expect(said).toEqual(['已处理并回复']));
  expect(posts().map((s) => [s.url, s.body])).toEqual([['channel/review/handle', { id: '3', reply: '已补发' }]]);
  await waitFor(() => expect(screen.queryByText('提交回复')).toBeNull());
});

describe('delete confirmations', () => {
  it.each([
    {
      name: '删除商品模板', page: () => <Templates />, list: 'catalog/tpl/list', row: { id: 3, name: '粮油模板', status: 1 }, del: 'catalog/tpl/delete',
      want: ['删除商品模板', '确定删除模板「粮油模板」？已创建的商品不受影响，仅不再作为默认模板。', { ok: '删除', danger: true }],
    },
    {
      name: '删除分类', page: () => <CategoryPage onJump={() => undefined} />, list: 'catalog/category/list', row: { id: 4, name: '粮油', goods: 2 }, del: 'catalog/category/delete',
      want: ['删除分类', '确定删除分类「粮油」？该分类下还有 2 个商品，删除后这些商品会归入「未分类」，商品本身不会被删除。', { ok: '删除', danger: true }],
    },
  ])('$name asks in its own titled dialog, and a "取消" deletes nothing', async ({ page, list, row, del, want }) => {
    const asked: Array<[string, string, AskOptions | undefined]> = [];
    let yes = false;
    setAsk(async (t, q, o) => { asked.push([t, q, o]); return yes; });
    serve((p) => (p === list ? { list: [row], count: 1 } : p === 'goods/options' ? { categories: [] } : {}));
    render(page());
    const button = await screen.findByText('删除');
    fireEvent.click(button);
    await waitFor(() => expect(asked).toEqual([want]));
    expect(posts().filter((s) => s.url === del)).toEqual([]);
    yes = true;
    fireEvent.click(button);
    await waitFor(() => expect(posts().filter((s) => s.url === del)).toHaveLength(1));
  });

  it('the dialog shows the title, the question and the page\'s own danger button', async () => {
    setAsk(null);
    const answer = ask('删除配置项', '确认删除「顺丰」？已使用该值的历史单据不受影响。', { ok: '删除', danger: true });
    const ok = await waitFor(() => {
      const b = [...document.querySelectorAll<HTMLButtonElement>('.ant-modal-confirm-btns button')].find((x) => x.textContent === '删除');
      expect(b).toBeTruthy();
      return b!;
    });
    expect(document.querySelector('.ant-modal-confirm-title')?.textContent).toBe('删除配置项');
    expect(document.querySelector('.ant-modal-confirm-content')?.textContent).toBe('确认删除「顺丰」？已使用该值的历史单据不受影响。');
    expect(ok.className).toContain('ant-btn-dangerous');
    expect([...document.querySelectorAll('.ant-modal-confirm-btns button')].map((b) => b.textContent)).toEqual(['取消', '删除']);
    fireEvent.click(ok);
    await expect(answer).resolves.toBe(true);
  });
});
