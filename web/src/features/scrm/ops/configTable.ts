// The configuration pages served by one generic page: per menu key its title,
// hint, fields (key, label, type, options, placeholder) and summary keys.

export interface ConfigField {
  key: string;
  label: string;
  type?: 'textarea' | 'number' | 'select';
  options?: readonly string[];
  placeholder?: string;
}

export interface ConfigEntry {
  title: string;
  hint: string;
  fields: readonly ConfigField[];
  summary: readonly string[];
}

const f = (key: string, label: string, more: Omit<ConfigField, 'key' | 'label'> = {}): ConfigField => ({ key, label, ...more });
const ta = (placeholder?: string) => ({ type: 'textarea' as const, placeholder });
const nu = { type: 'number' as const };
const sel = (...options: string[]) => ({ type: 'select' as const, options });
const ph = (placeholder: string) => ({ placeholder });

export const CONFIG_TABLE: Readonly<Record<string, ConfigEntry>> = {
  mkt_batch: { title: '批量加好友', hint: '手机号线索导入后按规则智能分配给员工，附频控上限；企微通道就绪后自动执行添加。', fields: [f('phones', '手机号线索', ta('每行一个手机号')), f('assignee', '分配员工', ph('员工昵称，多人逗号分隔')), f('daily_limit', '每人每日上限', nu), f('note', '备注')], summary: ['assignee', 'daily_limit', 'note'] },
  mkt_moments: { title: '企微朋友圈', hint: '统一编排员工朋友圈内容草稿；企微朋友圈 API 就绪后一键发表。', fields: [f('content', '朋友圈内容', ta('支持换行')), f('images', '图片链接', ph('多张逗号分隔')), f('accounts', '发表账号', ph('员工昵称，多人逗号分隔')), f('plan_time', '计划发表时间', ph('如 2026-11-05 10:00'))], summary: ['accounts', 'plan_time'] },
  mkt_clockin: { title: '群打卡', hint: '群打卡活动插件，打卡奖励走现有积分体系；活动 API 就绪后同步到群。', fields: [f('award_points', '打卡奖励积分', nu), f('groups', '生效群', ph('群名，多个逗号分隔')), f('desc', '活动说明', ta())], summary: ['award_points', 'groups'] },
  mkt_groupcode: { title: '群活码', hint: '一码多群，扫码后按权重自动轮换进群；企微群活码 API 就绪后自动下发。', fields: [f('name', '活码名称'), f('groups', '进群列表', ta('群名，每行一个')), f('limit', '单群人数上限', nu), f('tags', '客户标签', ph('多个逗号分隔')), f('scene', '引流场景', ph('如 门店 / 包裹卡 / 直播间'))], summary: ['groups', 'limit', 'scene'] },
  mkt_channel_roi: { title: '渠道ROI', hint: '登记各渠道投放成本与归因口径，ROI 报表按渠道汇总转化。', fields: [f('channel', '渠道名称', ph('如 抖音直播 / 包裹卡')), f('cost', '投放成本', nu), f('attribution', '归因口径', sel('扫码', '加好友', '成交')), f('note', '备注', ta())], summary: ['channel', 'cost', 'attribution'] },
  cm_pool: { title: '客户公海', hint: '客户公海领取与回收规则，超时未跟进自动回收进池。', fields: [f('name', '公海名称'), f('idle_days', '超时未跟进天数', nu), f('max_hold', '单人领取上限', nu), f('scope', '入池客户范围', ph('如 未成交 / 30天未购')), f('note', '备注', ta())], summary: ['idle_days', 'max_hold', 'scope'] },
  cv_welcome: { title: '好友欢迎语', hint: '按员工 / 上下班时段差异化配置好友欢迎语，企微消息通道就绪后自动发送。', fields: [f('content', '欢迎语', ta('支持变量：{昵称} {员工名}')), f('staff', '生效员工', ph('员工昵称，多个逗号分隔')), f('work_time', '上班时段', ph('如 09:00-18:00'))], summary: ['staff', 'work_time'] },
  cv_material: { title: '素材库', hint: '话术 / 图片 / 文件 / 链接统一素材中心，后续接云脑按客户上下文实时推荐。', fields: [f('type', '素材类型', sel('文本', '图片', '文件', '链接')), f('content', '内容 / 链接', ta()), f('tags', '标签', ph('多个逗号分隔'))], summary: ['type', 'tags'] },
  cv_radar: { title: '互动雷达', hint: '生成追踪链接，客户打开次数 / 停留时长 / 文件浏览落行为表，供云脑打标。', fields: [f('target_url', '目标链接', ph('https://...')), f('track_type', '追踪类型', sel('打开次数', '停留时长', '文件浏览')), f('note', '备注')], summary: ['target_url', 'track_type'] },
  cv_autotag: { title: '自动打标签', hint: '云脑按会话 / 运营动作自动打标签，写入企微客户档案（hv_wecom_customer.tags）。', fields: [f('keywords', '触发关键词', ta('多个逗号或换行分隔')), f('tags', '打的标签', ph('多个逗号分隔')), f('source', '适用来源', sel('会话', '群发', '朋友圈', '全部'))], summary: ['tags', 'source'] },
  cv_redpack: { title: '发红包', hint: '企业红包配置与发放记录；企业红包 API 就绪后直接发放。', fields: [f('amount', '金额（元）', nu), f('type', '红包类型', sel('普通红包', '拼手气红包')), f('greeting', '祝福语')], summary: ['amount', 'type'] },
  cv_activity: { title: '活动插件', hint: '一客一码 / 抽奖 / 群裂变 / 企微任务宝等活动的统一配置入口。', fields: [f('type', '活动类型', sel('一客一码', '抽奖活动', '群裂变', '企微任务宝')), f('prize', '奖品说明', ta()), f('time_range', '活动时间', ph('如 2026-11-01 ~ 2026-11-30'))], summary: ['type', 'time_range'] },
  cv_onecode: { title: '一客一码', hint: '客户专属名片码：生成带归因参数的专属链接/二维码，客户扫码即绑定专属客户经理与活动来源；企微永久码接口就绪后自动生成一客一码。', fields: [f('owner_staff', '专属客户经理', ph('员工昵称')), f('landing', '落地页', sel('小程序首页', '会员中心', '领券中心', '活动页')), f('source_tag', '归因标签', ph('如 门店A-地推')), f('expire_days', '有效期(天)', nu)], summary: ['owner_staff', 'landing', 'source_tag'] },
  cv_coupon: { title: '优惠券', hint: '会员券 / 新人券 / 折扣券的发放与使用统计。', fields: [f('name', '券名称'), f('type', '类型', sel('满减', '无门槛', '折扣')), f('amount', '面额', ph('如 10 / 8.5折')), f('cond', '使用条件', ph('如 满100可用')), f('stock', '发放量', nu)], summary: ['type', 'amount', 'cond', 'stock'] },
  cv_lottery: { title: '抽奖活动', hint: '互动裂变引流抽奖，配置奖品与参与门槛。', fields: [f('name', '活动名称'), f('prize', '奖品', ph('多个逗号分隔')), f('threshold', '参与门槛', ph('如 加好友后 / 消费满50')), f('start_at', '开始时间'), f('end_at', '结束时间')], summary: ['prize', 'threshold', 'end_at'] },
  cm_loss: { title: '流失/删人提醒', hint: '客户删除 / 员工删人实时回调，生成 oKesta 待办 + 企微通知；回调通道就绪后生效。', fields: [f('notify', '提醒方式', sel('oKesta 待办', '企微通知', '待办 + 企微通知')), f('scope', '监控范围', ph('如 全部员工 / 指定员工')), f('script', '挽回话术', ta())], summary: ['notify', 'scope'] },
  cm_inherit: { title: '离职/在职继承', hint: '离职 / 在职客户的继承转接，企微客户继承 API 就绪后自动完成转接。', fields: [f('type', '继承类型', sel('离职继承', '在职继承')), f('from_staff', '转出员工', ph('多个逗号分隔')), f('to_staff', '接收员工', ph('多个逗号分隔')), f('scope', '客户范围', ta('如 全部客户 / 按标签：高意向'))], summary: ['type', 'to_staff'] },
  cm_multigroup: { title: '多群引流', hint: '群分组引流：按客户偏好把活码客户分进不同主题群。', fields: [f('grouping', '群分组名称', ph('多个逗号分隔')), f('qrcode', '引流二维码链接'), f('rule', '分组规则', ta())], summary: ['grouping'] },
  gr_welcome: { title: '入群欢迎语', hint: '新成员入群自动发送欢迎语，支持附件；企微群机器人通道就绪后生效。', fields: [f('content', '欢迎语', ta()), f('groups', '适用群', ph('群名，多个逗号分隔')), f('attachment', '附件链接')], summary: ['groups', 'attachment'] },
  gr_auto: { title: '自动拉群', hint: '群满自动建新群、永久码轮换；企微群管理 API 就绪后自动执行。', fields: [f('name_tpl', '群名称模板', ph('如 {店名}福利群{n}')), f('max_members', '单群人数上限', nu), f('max_groups', '建群上限', nu), f('owner', '群主', ph('员工昵称'))], summary: ['name_tpl', 'max_members', 'max_groups'] },
  gr_tagbuild: { title: '标签建群', hint: '按标签批量拉同标客户进群；企微 API 就绪后自动执行。', fields: [f('tags', '目标标签', ph('多个逗号分隔')), f('tpl', '建群模板', ta()), f('max_groups', '群数量上限', nu)], summary: ['tags', 'max_groups'] },
  gr_qc: { title: '群聊质检', hint: '云脑轮询质检：超时未回复提示 / 自动接管，复用会话存档数据。', fields: [f('timeout_min', '超时阈值（分钟）', nu), f('action', '处理方式', sel('提醒员工', '云脑接管回复')), f('groups', '应用群', ph('群名，多个逗号分隔'))], summary: ['timeout_min', 'action'] },
  gr_remind: { title: '客户群提醒', hint: '群内规则行为（辱骂 / 刷屏 / 拉人头）→ 提醒群主，云脑语义判定。', fields: [f('behaviors', '触发行为', ta('多个逗号或换行分隔')), f('target', '提醒对象', sel('群主', '管理员', '群主 + 管理员')), f('daily_limit', '每日频控（条）', nu)], summary: ['target', 'daily_limit'] },
  st_reply: { title: '聊天增强', hint: '高级快捷回复话术库；会话窗口中云脑结合 RAG 知识库实时推荐匹配话术。', fields: [f('group', '分组', ph('如 售前 / 售后')), f('content', '话术内容', ta()), f('keywords', '命中关键词', ph('多个逗号分隔'))], summary: ['group', 'keywords'] },
  qc_score: { title: '质检评分', hint: '会话质检评分维度与标准，超时 / 敏感词 / 未回复等按维度打分。', fields: [f('name', '评分项', ph('如 响应时效 / 话术规范')), f('weight', '权重(%)', nu), f('standard', '达标标准', ta())], summary: ['weight', 'standard'] },
  st_repurchase: { title: '留存复购', hint: '登记各复购周期的留存与复购率，用于分析客户回访节奏。', fields: [f('cycle', '周期(天)', nu), f('repurchase', '复购率', ph('如 38%')), f('retention', '留存率', ph('如 62%')), f('note', '备注', ta())], summary: ['cycle', 'repurchase', 'retention'] },
  st_effect: { title: '效果趋势', hint: '按周期登记新增 / 转化 / 活跃等运营效果指标，绘制趋势。', fields: [f('period', '周期', ph('如 2026-11 / 第45周')), f('new', '新增客户', nu), f('converted', '成交客户', nu), f('active', '活跃客户', nu)], summary: ['period', 'new', 'converted', 'active'] },
  st_marketing: { title: '营销画布', hint: '客户旅程 / 自动化营销画布编排，按触达节点串联动作。', fields: [f('name', '画布名称'), f('trigger', '触发条件', ph('如 加好友后 / 未复购30天')), f('steps', '动作节点', ta('每行一个：等待→群发→打标签')), f('note', '备注', ta())], summary: ['trigger', 'steps'] },
  st_sidebar: { title: '聊天侧边栏', hint: '企微聊天侧边栏展示的客户资料卡字段配置（侧边栏 H5 地址已就绪）。', fields: [f('name', '卡片名称'), f('fields', '展示字段', ta('如 资产 / 授信 / 订单 / 标签，每行一个')), f('url', '侧边栏地址')], summary: ['fields', 'url'] },
  set_staff: { title: '员工管理', hint: '企微通讯录：员工 / 部门 / 角色 / 在职状态 / 客户数（只读参考，实际以企微通讯录为准）。', fields: [f('name', '员工姓名'), f('dept', '部门', sel('私域运营部', '门店销售部', '客服部')), f('role', '角色', sel('管理员', '客服', '店员')), f('clients', '客户数', nu)], summary: ['dept', 'role', 'clients'] },
  set_oplog: { title: '操作日志', hint: '成员操作审计记录：授权 / 群发 / 删除等关键操作（只读参考）。', fields: [f('by', '操作人'), f('act', '操作', ph('如 完成企业微信授权')), f('obj', '对象', ph('如 店铺名 / 客户')), f('result', '结果', sel('成功', '失败'))], summary: ['by', 'act', 'obj', 'result'] },
};

/** The summary of a payload: the summary keys with a value, "key: value" joined by " · ", or "—". */
export function configSummary(entry: Pick<ConfigEntry, 'summary'> | undefined, payload: unknown): string {
  const p = payload && typeof payload === 'object' ? (payload as Record<string, unknown>) : {};
  const parts = (entry?.summary ?? []).filter((k) => p[k] !== undefined && p[k] !== null && String(p[k]).trim() !== '').map((k) => `${k}: ${String(p[k])}`);
  return parts.join(' · ') || '—';
}
