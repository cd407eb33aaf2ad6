// The editor's save against the stand-in's product family, in process: the
// stand-in checks the body's encodings and keeps what it stored, so the edit
// data read back is what the editor sent.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import type { DialogProps } from '../../../list/definePage';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown; headers?: Record<string, string> };
type Reply = { status?: number; json?: { status: number; msg: string; data?: unknown } };
type Route = (state: unknown, authed: (h: (req: unknown) => Reply) => (req: unknown) => Reply, req: unknown) => ((req: unknown) => Reply) | null;

const sent = vi.hoisted(() => [] as Config[]);
const standin = vi.hoisted(() => ({ route: null as Route | null, state: null as unknown }));

vi.mock('../../../core/http', () => ({
  apiRequest: async (c: Config) => {
    sent.push(c);
    const req = {
      method: c.method.toUpperCase(), path: c.url, headers: {}, token: 't', body: c.data,
      query: Object.fromEntries(Object.entries(c.params ?? {}).map(([k, v]) => [k, String(v)])),
      contentType: c.headers?.['Content-Type'] ?? null,
    };
    const h = standin.route!(standin.state, (run) => run, req);
    if (!h) throw new Error(`no stand-in route for ${req.method} ${c.url}`);
    const r = h(req);
    if (r.json?.status !== 200) throw new Error(r.json?.msg ?? 'failed');
    return r.json.data;
  },
}));
vi.mock('./RichTextEditor', () => ({ RichTextEditor: ({ value }: { value: string }) => <div data-rich={value} /> }));

// The stand-in's modules are Node's (".ts" imports, node types): loaded through the bundler, outside the page's typecheck.
const STANDIN = import.meta.glob<Record<string, unknown>>(['../../../../../tests/standin/src/products.ts', '../../../../../tests/standin/src/state.ts'], { eager: true });
const mod = (name: string) => Object.entries(STANDIN).find(([k]) => k.endsWith(name))![1];
const productsRoute = mod('/products.ts').productsRoute as Route;
const StandinState = mod('/state.ts').StandinState as new () => unknown;

const { ProductEditor } = await import('./ProductEditor');
const { productApi } = await import('./api');
const { newForm, productBody, formFromEdit } = await import('./form');
const { buildCombos, freshRow } = await import('./sku');


function open(mode: 'edit' | 'copy', id: number) {
  const toast = vi.fn();
  const close = vi.fn();
  const page = { toast, reload: async () => undefined } as unknown as DialogProps['page'];
  render(<ProductEditor mode={mode} type={0} id={id} row={null} page={page} busy={false} save={async () => true} close={close} />);
  return { toast, close };
}

const lastPost = () => sent.filter((c) => c.method === 'post').at(-1)!;

beforeEach(() => {
  sent.length = 0;
  standin.route = productsRoute;
  standin.state = new StandinState();
  setFallbackStoreId(101);
});

describe('the editor saves to the stand-in', () => {
  it.each([
    { mode: 'edit' as const, path: '/api/workbench/product/update/11', done: '保存成功', name: '纯棉T恤 新款', copy: 0 },
    { mode: 'copy' as const, path: '/api/workbench/product/create', done: '添加成功', name: '纯棉T恤 新款', copy: 1 },
  ])('$mode posts to $path and reads back what it sent', async ({ mode, path, done, name, copy }) => {
    const { toast, close } = open(mode, 11);
    const field = await screen.findByDisplayValue(mode === 'copy' ? '纯棉T恤 副本' : '纯棉T恤');
    fireEvent.change(field, { target: { value: name } });
    fireEvent.click(screen.getByText('其他设置'));
    fireEvent.click(screen.getByText('保存'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith(done, 'success'));
    expect(close).toHaveBeenCalled();
    const post = lastPost();
    const body = post.data as Record<string, unknown>;
    expect([post.url, body.is_copy, body.spec_type, (body.attrValue as unknown[]).length]).toEqual([path, copy, 1, 4]);
    const list = (await productApi.tabCounts({})) as Array<{ type: number; count: number }>;
    expect(list.find((t) => t.type === 1)?.count).toBe(mode === 'copy' ? 3 : 2);
    const savedId = mode === 'edit' ? 11 : 100;
    const back = formFromEdit(await productApi.edit(savedId), 'edit');
    expect([back.store_name, back.attrValue.map((r) => r.attr_arr.join('/'))]).toEqual([name, ['红/S', '红/M', '蓝/S', '蓝/M']]);
  });

  it('a new product of two specs of two values is created with its four SKUs and loads them again', async () => {
    const specs = [
      { value: '颜色', detail: [{ value: '黑', pic: '' }, { value: '白', pic: '' }] },
      { value: '尺码', detail: [{ value: 'L', pic: '' }, { value: 'XL', pic: '' }] },
    ];
    const form = {
      ...newForm(0), store_name: '卫衣', mer_cate_id: [1], unit_name: '件', image: 'a.png', slider_image: ['a.png'],
      spec_type: 1, specs, attrValue: buildCombos(specs, []).map((r, i) => ({ ...r, price: String(80 + i), stock: '' })), single: freshRow(),
      is_show: 2, auto_on_time: '2024-07-01T09:00',
    };
    const made = (await productApi.create(productBody(form, 'add'))) as { product_id: number };
    const back = formFromEdit(await productApi.edit(made.product_id), 'edit');
    expect(back.attrValue.map((r) => [r.attr_arr.join('/'), r.price])).toEqual([['黑/L', 80], ['黑/XL', 81], ['白/L', 82], ['白/XL', 83]]);
    expect(back.auto_on_time).toBe('2024-07-01T09:00');
  });
});
