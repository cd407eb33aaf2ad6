// 商品别名词典: spoken and short names mapped onto real products, so the
// server's message parsing finds the SKU.
import { useEffect, useState } from 'react';
import { ScrmApi } from '../../../list/scrm/api';
import { defineScrmPage, notBlank } from '../../../list/scrm/define';
import { listReply, num, str } from '../../../list/scrm/format';
import { Field, LinkButton } from '../../../list/scrm/kit';
import type { Values } from '../../../list/listCore';
import { OPS } from './paths';

type Rec = Record<string, unknown>;

function ProductPicker({ values, set }: { values: Values; set(patch: Values): void }) {
  const [open, setOpen] = useState(false);
  const [keyword, setKeyword] = useState('');
  const [rows, setRows] = useState<Rec[]>([]);
  const ask = (k: string) => {
    setKeyword(k);
    ScrmApi.get(`${OPS}goods_alias_products`, { keyword: k, limit: 20 }).then((r) => setRows(listReply(r).list), () => setRows([]));
  };
  // The search runs once with the current product name when the dialog opens.
  useEffect(() => { ask(str(values.product_name)); }, []); // eslint-disable-line react-hooks/exhaustive-deps
  return (
    <Field label="映射商品">
      <input readOnly value={str(values.product_name)} placeholder="搜索商品名后选择" onClick={() => setOpen(true)} />
      {open && (
        <div className="scrm-note">
          <input value={keyword} placeholder="输入商品名搜索" onChange={(e) => ask(e.target.value)} />
          {rows.length === 0 ? <div className="scrm-hint">无匹配商品</div> : rows.map((p) => (
            <div key={str(p.product_id)}>
              <LinkButton onClick={() => { set({ product_id: num(p.product_id), product_name: str(p.store_name), mer_id: num(p.mer_id) }); setOpen(false); }}>
                {`${str(p.store_name)} · 店铺#${str(p.mer_id)}`}
              </LinkButton>
            </div>
          ))}
        </div>
      )}
    </Field>
  );
}

export const goodsAliasPage = defineScrmPage({
  key: 'goods_alias',
  title: '商品别名词典',
  showCount: false,
  list: { url: `${OPS}goods_alias_lst` },
  filters: [{ key: 'keyword', search: '搜索别名 / 商品名' }],
  tools: [{ label: '新建别名', primary: true, run: (page) => page.edit(null) }],
  columns: [
    { title: '别名（口语/简称）', key: 'alias' },
    { title: '映射商品', render: (r) => str(r.product_name) || `#${str(r.product_id)}` },
    { title: '店铺', render: (r) => (num(r.mer_id) === 0 ? '通用' : `店铺#${str(r.mer_id)}`) },
    {
      title: '操作', render: (r, page) => (
        <>
          <LinkButton onClick={() => {
            // A failed switch is left to the request wrapper's toast.
            ScrmApi.post(`${OPS}goods_alias_status`, { id: r.id, status: num(r.status) === 1 ? 0 : 1 }).then(() => page.reload(), () => undefined);
          }}>{num(r.status) === 1 ? '停用' : '启用'}</LinkButton>
          <LinkButton onClick={() => page.edit(r)}>编辑</LinkButton>
          <LinkButton danger onClick={() => {
            if (!page.confirm(`确认删除别名「${str(r.alias)}」？`)) return;
            void page.act(() => ScrmApi.post(`${OPS}goods_alias_del`, { id: r.id }), { done: () => '别名已删除', failure: '删除失败' });
          }}>删除</LinkButton>
        </>
      ),
    },
  ],
  empty: '还没有别名映射，点击右上「新建别名」，把"靓仔盐焗鸡"这类口语绑定到真实商品',
  editor: {
    title: (r) => (r ? '编辑别名' : '新建别名'),
    fields: [
      { key: 'alias', label: '别名（口语/简称）', placeholder: '如 靓仔盐焗鸡 / 手撕鸡' },
      { key: 'product_id', label: '映射商品', kind: 'custom', render: (_v, _set, values, page) => <ProductPicker values={values} set={(patch) => page.patch(patch)} /> },
      { key: 'status', label: '状态', kind: 'select', options: [[1, '启用'], [0, '停用']] },
    ],
    note: '说明：云脑解析"盐焗鸡拼盘"等消息时，命中别名即映射为真实商品 SKU 并标注高/中置信；未命中则标低置信待人工确认。',
    initial: (r) => (r
      ? { alias: str(r.alias), product_id: num(r.product_id), product_name: str(r.product_name), mer_id: num(r.mer_id), status: r.status ?? 1 }
      : { alias: '', product_id: 0, product_name: '', mer_id: 0, status: 1 }),
    checks: [notBlank('alias', '请填写别名（口语/简称）'), { fails: (v) => num(v.product_id) <= 0, text: '请选择映射的商品' }],
    send: (v, r) => ScrmApi.post(`${OPS}goods_alias_save`, {
      ...(r ? { id: r.id } : {}), alias: str(v.alias).trim(), product_id: num(v.product_id), mer_id: num(v.mer_id), status: v.status === undefined ? 1 : num(v.status),
    }),
    done: (r) => (r ? '已更新' : '已添加'),
    failure: '保存失败',
  },
});
