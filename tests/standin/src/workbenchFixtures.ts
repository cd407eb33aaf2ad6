// Fixture data of the workbench families: alice (uid 1001) has two own stores, a
// partner store and two pending openings; bob (uid 1002) has none.
export interface WorkTask { id: number; title: string; status: string; type: string; ref_code: string; created_at: number }
export interface StoreRow { mer_id: number; mer_name: string; mer_avatar: string; staff_name?: string; staff_phone?: string; staff_role?: string }

export interface WorkUserData {
  own: StoreRow[];
  partners: StoreRow[];
  current: number;
  workStores: Array<{ mer_id: number; stage: string; module_title: string }>;
  openOrders: Array<{ open_order_id: number; app_title: string; logo: string; intention_status: number }>;
  tasks: WorkTask[];
  history: Record<number, unknown[]>;
  messages: Array<{ id: number; title: string; read: boolean }>;
  memory: Array<{ id: number; content: string; created_at: number }>;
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
  { id: 3, code: 'expert_ops', name: '运营专家', category: 'expert', icon: '', description: '店铺运营与活动策划' },
  { id: 4, code: 'expert_cs', name: '客服专家', category: 'expert', icon: '', description: '客户咨询与售后' },
  { id: 5, code: 'kb_service', name: '智能客服', category: 'kb', icon: '', description: '客服会话' },
  { id: 6, code: 'kb_quickorder', name: 'AI 识图开单', category: 'kb', icon: '', description: '聊天截图生成订单' },
  { id: 7, code: 'kb_note', name: '笔记', category: 'kb', icon: '', description: '私人笔记', badge: '新' },
  { id: 8, code: 'plugin_poster', name: '海报生成', category: 'plugin', icon: '', description: '一键生成活动海报' },
  { id: 9, code: 'scrm_member', name: 'SCRM会员', category: 'app', icon: '', description: '跨店会员运营' },
  { id: 10, code: 'erp_jinxiao', name: '进销存', category: 'app', icon: '', description: 'ERP 进销存' },
];

const menuEntry = (id: number, title: string, path: string) => ({ id, title, path });

/** Server store menus by mer_id; other stores answer an empty list (the pages then use their built-in menu). */
export const STORE_MENUS: Record<number, unknown[]> = {
  101: [
    { title: '经营', icon: 'icontongji', children: [menuEntry(1, '工作台', '/dashboard'), menuEntry(2, '经营看板', '/board')] },
    {
      title: '交易', icon: 'iconjiaoyijine', children: [
        { id: 3, title: '商品', icon: 'iconshangpinliebiao', children: [menuEntry(31, '商品列表', '/product/list'), menuEntry(32, '分类管理', '/product/cate')] },
        { id: 4, title: '订单', icon: 'icondingdan', children: [menuEntry(41, '订单列表', '/order/list'), menuEntry(42, '退款售后', '/order/refund')] },
      ],
    },
    { title: '营销中心', icon: 'iconyouhuiquan', children: [] },
  ],
};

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
      { mer_id: 101, mer_name: '衡岫旗舰店', mer_avatar: '' },
      { mer_id: 102, mer_name: '衡岫跨境店', mer_avatar: '' },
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
      { id: 1, title: '欢迎使用衡岫 Zuzu', read: false },
      { id: 2, title: '店铺资料已提交', read: false },
    ],
    memory: [{ id: 1, content: '主营女装，客单价 200 元左右', created_at: now - 86400 }],
    memoryOn: true,
    feedback: [],
    wishes: [],
  };
}
