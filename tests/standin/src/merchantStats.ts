// The merchant statistics and analytics families (GET under /api/workbench/),
// with figures for store 101 to draw every chart; other stores get zeros and
// empty lists. Periods are checked: `date` is one of lately7, lately30, month, year.
import { BadRequest, ok, type Handler, type Req, type Reply } from './http.ts';
import { queryStore } from './backoffice.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

const PERIODS = ['lately7', 'lately30', 'month', 'year'];
const DAYS: Record<string, number> = { lately7: 7, lately30: 30, month: 26, year: 12 };

function period(req: Req, dflt: string): string {
  const d = req.query.date ?? dflt;
  if (!PERIODS.includes(d)) throw new BadRequest(400, `date must be one of ${PERIODS.join(', ')}`);
  return d;
}

const day = (i: number) => `05-${String(i + 1).padStart(2, '0')}`;
const product = (id: number, name: string) => ({ product_id: id, image: '', store_name: name });

function figures(tail: string, req: Req, seeded: boolean): unknown {
  switch (tail) {
    case 'merchant/statistics/main': {
      const zero = { payPrice: 0, payUser: 0, visitNum: 0, likeStore: 0, fans: 0 };
      if (!seeded) return { today: zero, yesterday: zero, month: zero, lastWeekRate: zero };
      return {
        today: { payPrice: 1288.5, payUser: 23, visitNum: 310, likeStore: 12, fans: 40 },
        yesterday: { payPrice: 990, payUser: 18, visitNum: 280, likeStore: 9, fans: 38 },
        month: { payPrice: 30210.75, payUser: 402, visitNum: 8120, likeStore: 150, fans: 620 },
        lastWeekRate: { payPrice: 0.1234, payUser: -0.05, visitNum: 0, likeStore: 0.2, fans: 0.01 },
      };
    }
    case 'merchant/statistics/get_merchant_count':
      return seeded ? [{ title: '待发货', count: 5, icon: 'icondaifahuo2' }, { title: '退款订单', count: 2, icon: '' }, { title: '商品评价', count: 0, icon: '' }] : [];
    case 'merchant/statistics/get_product_sales_price_top':
      period(req, 'lately7');
      return seeded ? { list: [{ product_id: 11, product: { image: '', store_name: '纯棉T恤' }, number: '1200.00', count: 40 }, { product_id: 12, product: { image: '', store_name: '云南咖啡' }, number: '860.50', count: 21 }] } : { list: [] };
    case 'merchant/statistics/order': {
      const n = DAYS[period(req, 'lately30')];
      return seeded ? Array.from({ length: n }, (_, i) => ({ day: day(i), total: (i * 7) % 13 + 1, user: (i * 5) % 9 + 1, pay_price: ((i * 37) % 50) * 10 + 100 })) : [];
    }
    case 'merchant/statistics/user':
      period(req, 'lately30');
      return seeded ? { orderRate: 0.3456, payOrderRate: 0.8, visitUser: 300, orderUser: 104, orderPrice: 5400, payOrderUser: 83, payOrderPrice: 4800, userRate: 57.83 } : {};
    case 'merchant/statistics/user_rate':
      period(req, 'lately30');
      return seeded ? { newUser: 40, oldUser: 60, newTotalPrice: 1800, oldTotalPrice: 3000 } : {};
    case 'merchant/statistics/product':
      period(req, 'year');
      return seeded ? [{ product_id: 11, total: 40, cart_info: { product: { image: '', store_name: '纯棉T恤' } } }] : [];
    case 'merchant/statistics/product_visit':
      period(req, 'year');
      return seeded ? [{ ...product(11, '纯棉T恤'), total: 310 }, { ...product(12, '云南咖啡'), total: 120 }] : [];
    case 'merchant/statistics/product_cart':
      period(req, 'year');
      return seeded ? [{ ...product(12, '云南咖啡'), total: 18 }] : [];
    case 'analytics/product/top':
    case 'analytics/order/top':
      period(req, 'lately7');
      return seeded ? [{ title: '浏览量', count: 820, statistic: 12.5 }, { title: '支付件数', count: 61, statistic: -3.2 }] : [];
    case 'analytics/product/line_chart': {
      const n = DAYS[period(req, 'lately7')];
      return seeded ? Array.from({ length: n }, (_, i) => ({ xaxis: day(i), visit: 100 + i * 9, relation: i % 5, total_num: 10 + i, paid_num: 8 + i })) : [];
    }
    case 'analytics/order/line_chart': {
      const n = DAYS[period(req, 'lately7')];
      return seeded ? { data: Array.from({ length: n }, (_, i) => ({ xaxis: day(i), pay_price: 500 + i * 40, refund_price: i * 5, order_num: 12 + i, refund_num: i % 3 })) } : { data: [] };
    }
    default: {
      const pie = /^analytics\/(product|order)\/pie_chart\/([01])$/.exec(tail);
      if (!pie) return undefined;
      if (!seeded) return [];
      return pie[1] === 'product'
        ? (pie[2] === '1' ? [{ name: '服装', value: 30 }, { name: '食品', value: 20 }] : [{ name: '普通商品', value: 45 }, { name: '虚拟商品', value: 5 }])
        : (pie[2] === '0' ? [{ name: '普通订单', value: 70 }, { name: '拼团订单', value: 10 }] : [{ name: '快递', value: 60 }, { name: '自提', value: 20 }]);
    }
  }
}

/** The handler of a statistics call, or null when the path is not one of these families. */
export function merchantStatsRoute(authed: Authed, req: Req): Handler | null {
  if (req.method !== 'GET' || !req.path.startsWith('/api/workbench/')) return null;
  const tail = req.path.slice('/api/workbench/'.length);
  if (!/^(merchant\/statistics|analytics\/(product|order))\//.test(tail)) return null;
  return authed((q) => {
    const data = figures(tail, q, queryStore(q) === 101);
    return data === undefined ? { status: 404, json: { status: 404, msg: 'not found' } } : ok(data);
  });
}
