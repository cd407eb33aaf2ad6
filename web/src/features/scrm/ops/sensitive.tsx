// 敏感词: the store's sensitive words. An edit sends the word's id, so the
// server changes that word instead of adding a copy.
import { ScrmApi } from '../../../list/scrm/api';
import { defineScrmPage, notBlank, scrmFields } from '../../../list/scrm/define';
import { num, str } from '../../../list/scrm/format';
import { LinkButton } from '../../../list/scrm/kit';
import { DATA } from './paths';

const WORD = scrmFields([
  { key: 'word', label: '敏感词', form: { placeholder: '如 加微信 / 返现' } },
  { key: 'category', label: '分类', form: { placeholder: '分类' } },
]);

export const sensitivePage = defineScrmPage({
  key: 'ops_sensitive',
  title: '敏感词',
  list: { url: `${DATA}sensitive_lst` },
  tools: [{ label: '新增敏感词', primary: true, run: (page) => page.edit(null) }],
  columns: [
    ...WORD.columns,
    { title: '命中次数', render: (r) => String(num(r.hit_count)) },
    { title: '状态', render: (r) => (Number(r.status) === 1 ? '启用' : '停用') },
    {
      title: '操作', render: (r, page) => (
        <>
          <LinkButton onClick={() => page.edit(r)}>编辑</LinkButton>
          <LinkButton danger onClick={() => {
            const mer_id = page.storeId();
            if (mer_id === 0 || !page.confirm(`确认删除敏感词「${str(r.word)}」？`)) return;
            void page.act(() => ScrmApi.post(`${DATA}sensitive_delete`, { mer_id, id: r.id }), { done: () => '敏感词已删除', failure: '删除失败' });
          }}>删除</LinkButton>
        </>
      ),
    },
  ],
  empty: '暂无敏感词',
  editor: {
    title: (r) => (r ? '编辑敏感词' : '新增敏感词'),
    fields: WORD.form,
    initial: (r) => ({ word: str(r?.word), category: r ? str(r.category) : 'custom' }),
    needsStore: true,
    checks: [notBlank('word', '请填写敏感词')],
    send: (v, r, mer_id) => ScrmApi.post(`${DATA}sensitive_save`, { mer_id, ...(r ? { id: r.id } : {}), word: str(v.word).trim(), category: str(v.category) }),
    done: () => '敏感词已保存',
    failure: '保存失败',
  },
});
