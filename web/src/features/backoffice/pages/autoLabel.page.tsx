// 自动标签: labels the server gives customers by their order count or amount.
import { callWithMessage } from '../../../list/backoffice/api';
import { listPage, type Row } from '../../../list/definePage';
import { isAmountRule, labelRuleText, ruleRange } from '../customers/rules';
import { definePage } from '../page';

const FAMILY = { admin: 'auto_label' };
const TYPES = [{ label: '订单次数', value: 0 }, { label: '订单金额', value: 1 }];
const rec = (v: unknown): Row => (v && typeof v === 'object' ? (v as Row) : {});

function RangeInput({ value, set, amount }: { value: unknown; set(v: unknown): void; amount: boolean }) {
  const [min, max] = Array.isArray(value) ? (value as string[]) : ['', ''];
  const unit = amount ? '元' : '次';
  return (
    <span className="bo-range">
      <b>{amount ? '消费金额设置：' : '消费次数设置：'}</b>
      <input name="min" type="number" placeholder="最小" value={min} onChange={(e) => set([e.target.value, max])} /> {unit}
      <span> — </span>
      <input name="max" type="number" placeholder="最大" value={max} onChange={(e) => set([min, e.target.value])} /> {unit}
    </span>
  );
}

export const autoLabelList = listPage({
  key: 'userMaticLabel',
  list: { resource: { base: '', family: FAMILY, encoding: 'flat' } },
  idKeys: ['label_rule_id', 'id'],
  pageSize: 15,
  onLoadFailure: 'empty',
  filters: [
    { kind: 'select', key: 'type', label: '标签类型', options: [{ label: '全部', value: '' }, ...TYPES] },
    { kind: 'text', key: 'keyword', label: '标签名称' },
  ],
  fields: [
    { key: 'label_rule_id', label: 'ID' },
    { key: 'label.label_name', label: '标签名称' },
    { key: 'type', label: '标签类型', render: (r) => (isAmountRule(r) ? '订单金额' : '订单次数') },
    { key: 'rule', label: '标签规则', render: labelRuleText },
    { key: 'user_num', label: '客户数' },
    { key: 'update_time', label: '更新时间', fallback: '未更新' },
  ],
  tools: [{ label: '设置自动标签', primary: true, run: 'add' }],
  rowActions: [
    {
      label: '更新',
      run: async (row, page) => {
        const { message } = await callWithMessage(FAMILY, { method: 'post', path: `/sync/${encodeURIComponent(String(row.label_rule_id))}` });
        page.toast(message || '已更新', 'success');
      },
    },
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  editor: {
    titles: { add: '设置自动标签', edit: '编辑自动标签' },
    okText: '提交',
    fields: [
      { key: 'type', label: '标签类型：', kind: 'radio', options: [{ label: '订单次数标签', value: 0 }, { label: '订单金额标签', value: 1 }], default: 0 },
      { key: 'label_name', label: '标签名称：', kind: 'text', required: '请输入标签名称' },
      {
        key: 'range', label: '', kind: 'custom',
        render: (value, set, values) => <RangeInput value={value} set={set} amount={Number(values.type) === 1} />,
      },
    ],
    fromRow: (row) => ({ type: row ? Number(row.type) || 0 : 0, label_name: String(rec(row?.label).label_name ?? ''), range: ruleRange(row) }),
    toBody: (v) => {
      const [min, max] = Array.isArray(v.range) ? (v.range as string[]) : ['', ''];
      return { type: Number(v.type) || 0, label_name: String(v.label_name ?? '').trim(), min, max };
    },
  },
  texts: { added: '已添加', saved: '已保存', actionFailed: '更新失败', deleteQuestion: '确认删除该标签规则？' },
});

export const autoLabelPage = definePage({ key: 'userMaticLabel', label: '自动标签', routes: ['/user/maticlabel'], titles: ['自动标签'], list: autoLabelList });
