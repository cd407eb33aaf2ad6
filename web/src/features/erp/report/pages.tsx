// The reports group's lists as declarations: the alert centre and the AI results.
import { ErpApi, failureNotice, listOf, num, str, unwrap } from '../../../list/erp/api';
import { Act, B, choices } from '../../../list/erp/cells';
import { defineErpList } from '../../../list/erp/erpList';
import { Hint, KV, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { ALERT_TYPES, levelOf, readAllStep, readAllText } from './alerts';

const typeName = (r: Record<string, unknown>) => str(r.type_name) || ALERT_TYPES.find((t) => t.value === r.type)?.label || '';

export const alertPage = defineErpList({
  key: 'alert',
  list: 'alert/list',
  pageSize: 20,
  filters: [
    { key: 'keyword', search: '搜索预警项 / 关联对象' },
    { key: 'type', options: [{ value: '', label: '类型' }, ...ALERT_TYPES] },
    { key: 'level', options: [{ value: '', label: '全部等级' }, { value: 'urgent', label: '紧急' }, { value: 'warning', label: '警告' }, { value: 'info', label: '提示' }] },
  ],
  csv: {
    file: '统一预警中心.csv', header: ['预警项', '类型', '等级', '关联对象', '触发时间', '状态'],
    cells: (r) => [r.title, typeName(r), levelOf(r.level).label, r.ref, r.trigger_at, num(r.handle_status) === 1 ? '已处理' : '待处理'],
  },
  stats: (k) => [
    { label: '紧急', value: num(k.urgent), unit: '项', note: '需立即处理' },
    { label: '警告', value: num(k.warning), unit: '项', note: '需关注并跟进' },
    { label: '待处理', value: num(k.pending), unit: '项', note: `${num(k.unread)} 项未读` },
    { label: '今日新增', value: num(k.today), unit: '项', note: '按触发时间统计' },
  ],
  title: '统一预警中心',
  sub: '聚合库存 / 效期 / 订单 / 履约 / 财务 / 售后 / 客服 / 企微 全模块预警与待办',
  links: [{
    text: '全部已读',
    async run(ctx) {
      let sent = 0;
      try {
        const step = readAllStep(listOf(await ErpApi.get('alert/list', { page: 1, limit: 100 })));
        if ('warn' in step) return notice.warn(step.warn);
        sent = step.keys.length;
        notice.ok(readAllText(unwrap(await ErpApi.post('alert/read', { keys: step.keys })), sent));
        ctx.reload();
      } catch (e) {
        const t = failureNotice(e, '标记已读失败', true);
        if (t) notice.error(t);
      }
    },
  }],
  columns: [
    { title: '预警项', render: (r) => (<><span className={num(r.is_read) ? 'erp-read' : 'erp-unread'}>{str(r.title)}</span><div className="erp-hint">{str(r.key)}</div></>) },
    { title: '类型', render: (r) => <StatusChip tone="info">{typeName(r)}</StatusChip> },
    { title: '等级', render: (r) => { const l = levelOf(r.level); return <StatusChip tone={l.tone}>{l.label}</StatusChip>; } },
    { title: '关联对象', key: 'ref' },
    { title: '触发时间', key: 'trigger_at' },
    {
      title: '状态',
      render: (r) => (<>
        {num(r.handle_status) === 1 ? <StatusChip tone="ok">已处理</StatusChip> : <StatusChip tone="danger">待处理</StatusChip>}
        {!num(r.is_read) && <StatusChip tone="warn">未读</StatusChip>}
      </>),
    },
    {
      title: '操作',
      render: (r, ctx) => (num(r.handle_status) === 1
        ? <Act text="重开" run={() => void ctx.post('alert/handle', { key: r.key, status: 0 }, '已重新打开', '操作失败')} />
        : <Act text="处理" run={() => void ctx.post('alert/handle', { key: r.key, status: 1 }, '已标记为已处理', '操作失败')} />),
    },
  ],
  empty: '暂无预警项',
  note: '预警项按 ERP 数据实时派生，「已读 / 处理」状态独立保存。库存预警按可用量与安全线，应收按未结清账单，待入库按在途采购单，渠道异常按未映射商品与有播放无成交的指标。',
});

const ABILITIES = ['销量预测', '智能补货', '异常检测'];
const aiTone = (s: unknown) => (num(s) === 1 ? 'ok' : num(s) === 2 ? 'violet' : 'warn');

export const aiPage = defineErpList({
  key: 'ai',
  list: 'ai/overview',
  listKey: 'abilities',
  local: (r, f) => {
    const q = str(f.keyword).trim();
    const typeOk = !f.type || r.ability === f.type;
    return typeOk && (!q || [r.ability, r.object, r.result].some((x) => str(x).includes(q)));
  },
  filters: [{ key: 'keyword', search: '搜索能力 / 对象' }, { key: 'type', options: choices('能力类型', ABILITIES) }],
  loadFailure: 'AI 能力数据加载失败',
  csv: { file: 'AI能力.csv', header: ['能力', '对象', '结果', '状态'], cells: (r) => [r.ability, r.object, r.result, r.status_text] },
  tools: [{ text: '刷新模型', run: (ctx) => void ctx.post('ai/refresh', {}, '模型已刷新', '刷新失败') }],
  stats: (k) => [
    { label: '销量预测 SKU', value: num(k.forecast_sku), note: '未来 30 天' },
    { label: '智能补货建议', value: num(k.replenish), note: '待确认' },
    { label: '异常检出', value: num(k.anomaly), note: '今日' },
    { label: '模型准确率', value: `${num(k.accuracy)}%`, note: '滚动' },
  ],
  title: 'AI 能力',
  sub: '销量预测 / 智能补货 / 异常检测，结果回写采购与预警中心',
  columns: [
    { title: '能力', render: (r) => <B>{str(r.ability)}</B> },
    { title: '对象', key: 'object' },
    { title: '结果', key: 'result' },
    { title: '状态', render: (r) => <StatusChip tone={aiTone(r.status)}>{str(r.status_text)}</StatusChip> },
    {
      title: '操作',
      render: (r, ctx) => {
        if (r.op === 'view') return <Act text="查看" run={() => ctx.open('detail', r)} />;
        if (r.op === 'po') return <Act text="生成采购" run={() => notice.info('补货建议待确认：请到「采购订单」按建议生成采购单')} />;
        if (r.op === 'alert') return <Act text="处理" run={() => notice.info('异常已推送预警中心，请到「预警中心」统一处理')} />;
        return null;
      },
    },
  ],
  empty: '暂无 AI 能力数据',
  note: '基于历史销售 / 季节 / 活动预测销量；异常检测（库存暴跌 / 履约超时 / 效期）推送预警中心统一处理。',
  dialogs: {
    detail: (r) => ({
      title: `能力详情 · ${str(r.ability)}`,
      body: (<>
        <KV items={[['能力', str(r.ability)], ['对象', str(r.object)], ['结果', str(r.result)], ['状态', str(r.status_text)]]} />
        <Hint>结果按 ERP 自有数据实时派生，不写业务原表；采购建议经「采购订单」确认后执行。</Hint>
      </>),
    }),
  },
});
