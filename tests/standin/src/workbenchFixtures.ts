// Fixture data of the workbench families: alice (uid 1001) has two own stores, a
// partner store and two pending openings; bob (uid 1002) has none.
export interface WorkTask { id: number; title: string; status: string; type: string; ref_code: string; created_at: number }
export interface StoreRow { mer_id: number; mer_name: string; mer_avatar: string; mer_state?: number; staff_name?: string; staff_phone?: string; staff_role?: string }

export interface WorkUserData {
  own: StoreRow[];
  partners: StoreRow[];
  current: number;
  workStores: Array<{ mer_id: number; stage: string; module_title: string }>;
  openOrders: Array<{ open_order_id: number; app_title: string; logo: string; intention_status: number }>;
  tasks: WorkTask[];
  history: Record<number, unknown[]>;
  messages: Array<{ id: number; kind: string; title: string; desc: string; is_read: number; route: string }>;
  memory: Array<{ id: number; content: string; create_time: number }>;
  memoryOn: boolean;
  feedback: Array<Record<string, unknown>>;
  wishes: Array<Record<string, unknown>>;
}

export const WORK_CATEGORIES = [
  { code: 'store', name: '我的店' },
  { code: 'expert', name: '专家' },
  { code: 'kb', name: '资料库' },
  { code: 'plugin', name: '插件' },
  { code: 'app', name: '应用' },
];

export const WORK_MODULES = [
  { id: 1, code: 'channel_mp', name: '公众号', category: 'store', icon: '', description: '微信公众号渠道' },
  { id: 2, code: 'channel_douyin', name: '抖音', category: 'store', icon: '', description: '抖音小店渠道' },
  // The agents behind the experts (chatScripts.ts AGENT_EXPERTS), so a chat with one says its id.
  { id: 3, code: 'expert_ops', name: '运营专家', category: 'expert', icon: '', description: '店铺运营与活动策划', agent_appid: 'app_ops' },
  { id: 4, code: 'expert_cs', name: '客服专家', category: 'expert', icon: '', description: '客户咨询与售后', agent_appid: 'app_cs' },
  { id: 5, code: 'kb_service', name: '智能客服', category: 'kb', icon: '', description: '客服会话' },
  { id: 6, code: 'kb_quickorder', name: 'AI 识图开单', category: 'kb', icon: '', description: '聊天截图生成订单' },
  { id: 7, code: 'kb_note', name: '笔记', category: 'kb', icon: '', description: '私人笔记', badge: '新' },
  { id: 8, code: 'plugin_poster', name: '海报生成', category: 'plugin', icon: '', description: '一键生成活动海报' },
  { id: 9, code: 'scrm_member', name: 'SCRM会员', category: 'app', icon: '', description: '跨店会员运营' },
  { id: 10, code: 'erp_jinxiao', name: '进销存', category: 'app', icon: '', description: 'ERP 进销存' },
  { id: 11, code: 'kb_knowledge', name: '知识库', category: 'kb', icon: '', description: '客服与培训的知识文档' },
  { id: 12, code: 'kb_vision_msg', name: '消息日志', category: 'kb', icon: '', description: '视觉智能体采集的原始消息' },
  { id: 13, code: 'kb_product', name: '商品资料库', category: 'kb', icon: '', description: '商品、规格与推送到店' },
];

interface MenuNode { id: number; title: string; path?: string; icon?: string; children?: MenuNode[] }

// Entries get ids of their own from 20001 on; an entry the back office knows by
// its menu id carries that id instead.
let nextMenuId = 20001;
const entry = (title: string, path?: string, id?: number): MenuNode => ({ id: id ?? nextMenuId++, title, ...(path ? { path } : {}) });
const parent = (title: string, icon: string, children: MenuNode[]): MenuNode => ({ id: nextMenuId++, title, icon, children });
const group = (title: string, icon: string, children: MenuNode[]) => ({ title, icon, children });

/**
 * Store 101's menu as a merchant's back office groups it: every page of the
 * back office, by the route and menu id it is registered under (a few by title
 * alone, as the server sends them). The marketing group nests its entries one
 * level; 公告 comes without children and so becomes its own entry.
 */
export const STORE_101_MENU = [
  group('首页', 'icontongji', [entry('店铺首页', '/dashboard'), entry('商品统计', '/statistic/product'), entry('订单统计', '/statistic/order')]),
  group('商品', 'iconshangpinliebiao', [
    entry('商品列表', '/product/list'), entry('商品分类', '/product/classify'), entry('商品规格', '/product/attr'), entry('商品参数', '/product/specs'),
    entry('商品单位', '/product/unit'), entry('商品标签', '/product/label'), entry('服务模板', '/config/guarantee'), entry('卡密', '/product/cdkey'),
    entry('商品评价', '/product/reviews'), entry('预约设置', '/product/reservation'),
  ]),
  group('订单', 'icondingdan', [
    entry('订单管理', '/order/list'), entry('退款订单', '/order/refund'), entry('预约服务', '/order/reservation'),
    entry('核销记录', '/order/cancellation'), entry('会员订单', '/order/member'), entry('代客下单', '/order/customer'),
  ]),
  group('营销', 'iconyouhuiquan', [
    parent('优惠券', 'iconyouhuiquan', [entry('优惠券列表', '/marketing/coupon/list'), entry('领取记录', '/marketing/coupon/user'), entry('发送记录', '/marketing/coupon/send')]),
    parent('直播', 'iconzhibo', [entry('直播间管理', '/marketing/studio/list'), entry('直播商品管理', '/marketing/broadcast/list'), entry('直播助手', '/marketing/studio/assistant')]),
    parent('秒杀', 'iconmiaosha', [entry('秒杀商品', '/marketing/seckill/product/list'), entry('秒杀活动', '/marketing/seckill/store_seckill/list')]),
    entry('预售', '/marketing/presell'),
    parent('助力', 'iconzhuli', [entry('助力商品', undefined, 1100), entry('助力活动', '/marketing/assist/list', 10040)]),
    parent('拼团', 'iconpintuan', [entry('拼团商品列表', '/marketing/combination/combination_goods'), entry('拼团活动列表', '/marketing/combination/combination_list')]),
    parent('积分', 'iconjifen', [
      entry('积分订单', '/marketing/integral/order'), entry('积分商品', '/marketing/integral/goods'), entry('积分分类', '/marketing/integral/category'),
      entry('积分配置', '/marketing/integral/config'), entry('积分日志', '/marketing/integral/log'),
    ]),
    parent('专场', 'iconzhuanchang', [entry('专场列表'), entry('专场列表', '/group/topic/94', 1470), entry('专场列表', '/group/topic/95', 1471)]),
    entry('优惠套餐', '/marketing/discounts/list'), entry('逛逛社区', '/community/list'),
  ]),
  group('分销', '🤝', [
    entry('分销员列表', '/promoter/user'), entry('分销订单', '/promoter/order'), entry('佣金流水', '/promoter/bill'), entry('分销等级', '/promoter/level'),
    entry('分销特权', '/promoter/privilege', 685), entry('分销海报', '/promoter/poster', 686), entry('分销礼包', '/promoter/gift'),
    entry('分销配置', '/promoter/config'), entry('佣金说明', '/promoter/commission'), entry('分销说明', '/promoter/retail'),
  ]),
  group('财务', 'iconcaiwuguanli', [
    entry('资金流水', '/accounts/capitalFlow'), entry('发票管理', '/order/invoice'), entry('转账记录', '/accounts/transferRecord'),
    entry('收款方式', '/accounts/payType'), entry('账单管理', '/accounts/statement'), entry('分账管理', '/merchant/applyList'),
    entry('申请分账商户', '/systemForm/applyments'),
  ]),
  group('用户', 'iconyonghuguanli1', [
    entry('用户管理', '/user/list'), entry('手动标签', '/user/label'), entry('自动标签', '/user/maticlabel'), entry('搜索记录', '/user/searchRecord'),
    entry('付费会员', '/user/svip'), entry('付费会员配置', '/systemForm/Basics/svip'),
  ]),
  group('客服', 'iconkefu', [
    entry('店员列表'), entry('店员配置', '/systemForm/Basics/mer_service_switch'), entry('客服列表', '/config/service'),
    entry('自动回复', '/admin/app/wechat/reply'), entry('服务人员', '/config/service_staff'), entry('服务统计', '/config/service_statistic'),
  ]),
  group('装修', 'iconbrush', [
    entry('装修', '/theme'), entry('分类页样式', '/devise/diy/product_category'), entry('素材管理', '/config/picture'), entry('系统表单', '/systemForm/form_list'),
  ]),
  group('设置', 'iconxitongshezhi1', [
    entry('店铺信息', '/systemForm/modifyStoreInfo'), entry('店铺配置', '/systemForm/Basics/mer_base'), entry('配置管理', '/config/setting'),
    entry('开放账户', '/systemForm/openAuth/list'), entry('权限管理', '/setting'), entry('管理员管理', '/setting/systemAdmin'),
    entry('操作日志', '/setting/systemLog'), entry('打印配置', '/setting/printer'), entry('打印设置', '/systemForm/Basics/printer_tabs'),
    entry('一号通', '/serve'), entry('自有一号通', '/setting/sms/sms_account/index'), entry('一号通设置', '/setting/sms/dumpConfig'),
  ]),
  group('配送', '🚚', [
    entry('快递配送', '/city'), entry('运费模板', '/config/freight/shippingTemplates'), entry('物流公司', '/config/freight/express'),
    entry('配送门店', '/delivery'), entry('配送记录', '/delivery/usage_record'), entry('配送设置', '/setting/delivery'),
    entry('配送员管理', '/delivery/personnel_manage'), entry('配送统计', '/delivery/delivice_statistic'),
  ]),
  group('公告', '📢', []),
];

/** Server store menus by mer_id; other stores answer an empty list (the pages then use their built-in menu). */
export const STORE_MENUS: Record<number, unknown[]> = { 101: STORE_101_MENU };

export function workFixture(uid: number): WorkUserData {
  const now = Math.floor(Date.now() / 1000);
  if (uid !== 1001) {
    return {
      own: [], partners: [], current: 0, workStores: [], openOrders: [], tasks: [], history: {}, messages: [],
      memory: [], memoryOn: true, feedback: [], wishes: [],
    };
  }
  return {
    own: [
      { mer_id: 101, mer_name: '衡岫旗舰店', mer_avatar: '', mer_state: 1 },
      { mer_id: 102, mer_name: '衡岫跨境店', mer_avatar: '', mer_state: 1 },
    ],
    partners: [{ mer_id: 201, mer_name: '合作伙伴店', mer_avatar: '', staff_name: '王小二', staff_phone: '13900000000', staff_role: '店长' }],
    current: 101,
    workStores: [
      { mer_id: 101, stage: 'open', module_title: '我的店' },
      { mer_id: 102, stage: 'reviewing', module_title: '跨境电商' },
    ],
    openOrders: [
      { open_order_id: 501, app_title: '新开小程序', logo: '', intention_status: 0 },
      { open_order_id: 502, app_title: '待补资料店', logo: '', intention_status: 2 },
    ],
    tasks: [
      { id: 1, title: '整理本周订单', status: 'ok', type: 'new_task', ref_code: '', created_at: now - 120 },
      { id: 2, title: '生成营销文案', status: 'run', type: 'expert_summon', ref_code: 'expert_ops', created_at: now - 7200 },
    ],
    history: {},
    messages: [
      { id: 1, kind: 'update', title: '欢迎使用衡岫 Zuzu', desc: '新版本带来了外观设置', is_read: 0, route: '' },
      { id: 2, kind: 'service', title: '店铺资料已提交', desc: '平台正在审核', is_read: 0, route: '/store' },
    ],
    memory: [{ id: 1, content: '主营女装，客单价 200 元左右', create_time: now - 86400 }],
    memoryOn: true,
    feedback: [],
    wishes: [{ id: 1, title: '快捷键唤起', content: '按快捷键打开 AI 对话', vote_count: 12, status: 1, status_text: '已采纳' }],
  };
}
