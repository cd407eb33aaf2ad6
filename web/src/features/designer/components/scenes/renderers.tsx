// The scene previews: a mock phone home page per scene, drawn from `sceneConfig`
// and sample content, in the scene's colours (its custom colour, else the store's
// theme, else the scene's own default).
import '../../editor/designer.css';
import { useEffect, useState, type CSSProperties, type ReactNode } from 'react';
import { isRecord } from '../../../../core/json';
import type { Rec } from '../../model/types';
import { tabOf } from '../basic/panels';
import { CouponSamples } from '../marketing/renderers';
import { Dots, LineIcon, Pic } from '../parts';
import { colourOf, cornersOf, gradientOf, numberOf } from '../preview';
import { sheetCoupons, sheetHead, thresholdText } from './couponSheet';
import type { SceneName } from './defaults';
import { RentMap } from './RentMap';
import { storeTheme, type ThemeColours } from './theme';

const rec = (v: unknown): Rec => (isRecord(v) ? v : {});
const on = (sc: Rec, k: string) => tabOf(sc, k) === 0;
const txt = (v: unknown, fallback: string) => {
  const r = rec(v);
  return (typeof r.value === 'string' && r.value) || (typeof r.val === 'string' && r.val) || (typeof r.place === 'string' && r.place) || fallback;
};
const second = (v: unknown): string | undefined => {
  const c = rec(v).color;
  return Array.isArray(c) && c.length > 1 && typeof (c[1] as Rec)?.item === 'string' ? String((c[1] as Rec).item) : undefined;
};
const row: CSSProperties = { display: 'flex', alignItems: 'center', gap: 8 };
const card: CSSProperties = { background: '#fff', borderRadius: 8, padding: 10, margin: '8px 0' };

function useStoreTheme(): ThemeColours | null {
  const [t, setT] = useState<ThemeColours | null>(null);
  useEffect(() => {
    let live = true;
    void storeTheme().then((x) => live && setT(x));
    return () => { live = false; };
  }, []);
  return t;
}

interface Colours { main: string; second: string }

export function sceneColours(scene: SceneName, sc: Rec, theme: ThemeColours | null): Colours {
  const [toneKey, colourKey] = scene === 'goods_component' ? ['cartToneConfig', 'cartBgColor'] : ['themeToneConfig', 'themeColor'];
  const fallback = scene === 'ec_private_component' ? '#ff3b5c' : '#01CBA9';
  const custom = tabOf(sc, toneKey) === 1;
  const main = custom ? colourOf(sc[colourKey], theme?.theme ?? fallback) : theme?.theme ?? fallback;
  const snd = (custom ? second(sc[colourKey]) : undefined) ?? theme?.assist ?? main;
  return { main, second: snd };
}

const Capsule = ({ title }: { title?: string }) => (
  <div style={{ ...row, justifyContent: 'space-between', padding: '6px 10px', fontSize: 13 }}>
    <b>{title ?? ''}</b>
    <span style={{ border: '1px solid #ddd', borderRadius: 12, padding: '0 10px' }}>··· ◎</span>
  </div>
);

// Dots as the banner block's indicator settings say; with the 常规 tone, white ones that show on
// the gradient as well as on pictures. The ordering scene always shows at least three.
function Banner({ sc, c, minDots = 0 }: { sc: Rec; c: Colours; minDots?: number }) {
  if (!on(sc, 'bannerConfig')) return null;
  const pics = (Array.isArray(rec(sc.bSwiperConfig).list) ? (rec(sc.bSwiperConfig).list as Rec[]) : []).map((p) => String(p.img ?? '')).filter(Boolean);
  const custom = tabOf(sc, 'bToneConfig') === 1;
  return (
    <div style={{ position: 'relative', height: 160, borderRadius: cornersOf(sc.bFilletImg, 0), overflow: 'hidden', background: pics.length ? undefined : `linear-gradient(135deg, ${c.main}, ${c.second})` }}>
      {pics.length > 0 && <Pic url={pics[0]} style={{ height: 160 }} />}
      <Dots
        count={Math.max(pics.length, minDots)}
        style={tabOf(sc, 'bDocConfig')}
        align={isRecord(sc.bDocPosition) ? tabOf(sc, 'bDocPosition') : 1}
        active={custom ? colourOf(sc.bDotColor, c.main) : '#fff'}
        normal={custom ? colourOf(sc.bDotBgColor, '#DDDDDD') : 'rgba(255, 255, 255, 0.5)'}
      />
    </div>
  );
}

const lift = (sc: Rec) => (on(sc, 'bannerConfig') ? -numberOf(sc.storeUpConfig, 20) : 0);

function StoreCard({ sc, name, children }: { sc: Rec; name: string; children?: ReactNode }) {
  return (
    <div style={{ ...card, position: 'relative', marginTop: lift(sc) }}>
      <div style={row}>
        <span style={{ width: 44, height: 44, borderRadius: 8, background: '#f3f9ff', flexShrink: 0 }} />
        <div style={{ flex: 1 }}><b>{name}</b>{children}</div>
      </div>
    </div>
  );
}

const MemberBar = ({ name, c }: { name: string; c: Colours }) => (
  <div style={{ ...card, ...row, background: `linear-gradient(90deg, ${c.main}22, #fff)` }}>
    <span style={{ flex: 1 }}>{name}会员</span><span style={{ color: c.main }}>立即开通</span>
  </div>
);
const Notice = ({ text }: { text: string }) => <div style={{ ...card, ...row, fontSize: 12 }}><span className="dz-tag">公告</span><span>{text}</span></div>;
const Cards = ({ items }: { items: Array<[string, string, string?]> }) => (
  <div style={{ display: 'flex', gap: 8 }}>
    {items.map(([title, action, hint]) => (
      <div key={title} style={{ ...card, flex: 1, margin: 0, fontSize: 12 }}>
        <b>{title}</b> <span style={{ color: '#999' }}>{action}</span>{hint && <div style={{ color: '#999' }}>{hint}</div>}
      </div>
    ))}
  </div>
);

const TAB_ICONS: Array<[string[], string]> = [[['首页'], 'home'], [['商品', '场地', '服务'], 'good'], [['领券', '券', '专场'], 'coupon'], [['购物车'], 'cart'], [['会员'], 'vip']];
const tabIcon = (name: string) => TAB_ICONS.find(([names]) => names.includes(name))?.[1] ?? 'person';

function TabBar({ sc, c }: { sc: Rec; c: Colours }) {
  if (!on(sc, 'tabBarConfig')) return null;
  const list = Array.isArray(rec(sc.tabBarListConfig).list) ? (rec(sc.tabBarListConfig).list as Rec[]) : [];
  const custom = tabOf(sc, 'tabBarToneConfig') === 1;
  const active = custom ? colourOf(sc.tabBarActiveColor, c.main) : c.main;
  const other = custom ? colourOf(sc.tabBarTextColor, '#1A1A1A') : '#1A1A1A';
  return (
    <div style={{ display: 'flex', background: colourOf(sc.tabBarBgColor, '#fff'), padding: `${numberOf(sc.tabBarPtConfig, 4)}px 0 ${numberOf(sc.tabBarPbConfig, 6)}px`, borderTop: '1px solid #eee' }}>
      {list.map((e, i) => {
        const imgs = Array.isArray(e.imgList) ? (e.imgList as unknown[]).map(String) : [];
        const pic = i === 0 ? imgs[0] : imgs[1];
        const colour = i === 0 ? active : other;
        return (
          <div key={i} style={{ flex: 1, textAlign: 'center', fontSize: 11, color: colour }}>
            {pic ? <Pic url={pic} style={{ width: 22, height: 22, minHeight: 22, margin: '0 auto' }} /> : <LineIcon icon={tabIcon(String(e.name ?? ''))} colour={colour} />}
            <div>{String(e.name ?? '')}</div>
          </div>
        );
      })}
    </div>
  );
}

const CartBar = ({ c, total, count }: { c: Colours; total: string; count: number }) => (
  <div style={{ ...row, margin: 8, padding: '6px 10px', borderRadius: 22, background: '#333', color: '#fff' }}>
    <span style={{ position: 'relative' }}>🛒<sup style={{ background: c.main, borderRadius: 8, padding: '0 4px' }}>{count}</sup></span>
    <span style={{ flex: 1 }}>{total}</span><span style={{ fontSize: 12 }}>查看明细 ˄</span>
    <span style={{ background: c.main, borderRadius: 16, padding: '2px 12px' }}>去结算({count})</span>
  </div>
);

function Page({ sc, c, children }: { sc: Rec; c: Colours; children: ReactNode }) {
  return (
    <div style={{ background: colourOf(sc.moduleColor, '#f5f5f5') }}>
      {children}
      <TabBar sc={sc} c={c} />
    </div>
  );
}

const side = (sc: Rec): CSSProperties => ({ padding: `0 ${numberOf(sc.prConfig, 10) || 10}px` });

function OrderScene({ sc, c }: { sc: Rec; c: Colours }) {
  const [story, setStory] = useState(false);
  const dishes = Math.min(numberOf(sc.numberConfig, 6), 8);
  const cats = ['招牌', '新品', '饮品', '小食'];
  return (
    <Page sc={sc} c={c}>
      <Capsule />
      <Banner sc={sc} c={c} minDots={3} />
      <div style={side(sc)}>
        <StoreCard sc={sc} name="示例门店">
          <div style={{ fontSize: 12, color: '#999' }}>评分 4.7 · 月售 2300+ · 营业时间 10:00-22:00</div>
          <span style={{ position: 'absolute', right: 10, top: 10, color: c.main }}>+ 关注</span>
        </StoreCard>
        {on(sc, 'memberConfig') && <MemberBar name="示例门店" c={c} />}
        <Notice text="本店营业时间 10:00-22:00，节假日不休息～" />
        <Cards items={[['进群福利', '去添加 ›', '添加企微，领新人进群礼包'], ['切换门店', '切换 ›'], ['客服', '']]} />
        <div style={{ ...card, ...row }}><span style={{ flex: 1 }}>新客可领 3 张门店券，下单立减</span><span style={{ color: c.main }}>一键领取</span></div>
        {on(sc, 'couponConfig') && (
          <CouponSamples style={tabOf(sc, 'cStyleConfig')} count={numberOf(sc.cNumberConfig, 5)} spacing={numberOf(sc.cSpacingConfig, 6)} money={c.main}
            button={gradientOf(sc.cBntBgColor, c.main)} background={colourOf(sc.cCouponBgColor, c.main)} module={gradientOf(sc.cModuleColor2, '#fff')} radius={cornersOf(sc.cFillet, 8)} />
        )}
        <div style={{ ...row, gap: 16, padding: '8px 0' }}>
          <button type="button" className="dz-link" style={story ? {} : { fontWeight: 600, borderBottom: `2px solid ${c.main}` }} onClick={() => setStory(false)}>点单</button>
          {on(sc, 'brandStoryConfig') && <button type="button" className="dz-link" style={story ? { fontWeight: 600, borderBottom: `2px solid ${c.main}` } : {}} onClick={() => setStory(true)}>品牌 故事</button>}
          {on(sc, 'modeConfig') && <span style={{ marginLeft: 'auto', fontSize: 12 }}>外送/快递 | 到店 距您293m</span>}
        </div>
        {on(sc, 'searchConfig') && <div style={{ ...card, color: '#999' }}>🔍 {txt(sc.searchTipConfig, '搜索店内商品')}</div>}
        {story && on(sc, 'brandStoryConfig') ? (
          <div style={card}><b>品牌故事</b><div style={{ fontSize: 12, color: '#666' }}>从一家街角小店开始，坚持每一份都现做。</div><b style={{ color: c.main }}>4.7</b><span style={{ fontSize: 12 }}> 分 · 1280人关注</span></div>
        ) : (<>
        <div style={{ ...row, fontSize: 12, overflow: 'hidden' }}>{[...(on(sc, 'showAllConfig') ? ['全部'] : []), '招牌·热卖', '招牌·限定', '新品·当季'].map((s) => <span key={s} className="dz-tag">{s}</span>)}</div>
        <div style={{ display: 'flex', gap: 8 }}>
          <div style={{ width: 70, fontSize: 12 }}>{[...(on(sc, 'showAllConfig') ? ['全部'] : []), ...cats].map((s) => <div key={s} style={{ padding: '6px 0' }}>{s}</div>)}</div>
          <div style={{ flex: 1 }}>
            {Array.from({ length: dishes }, (_, i) => (
              <div key={i} style={{ ...row, ...card, margin: '4px 0' }}>
                <Pic style={{ width: 60, height: 60, minHeight: 60 }} />
                <div style={{ flex: 1, fontSize: 12 }}><b>示例餐品 {i + 1}</b><div style={{ color: '#999' }}>精选食材，现点现做 · 月售 {120 + i * 7}</div>
                  <span style={{ color: c.main }}>¥{(18 + i).toFixed(2)}</span> <span style={{ color: '#999' }}>会员 ¥{(16 + i).toFixed(2)}</span></div>
              </div>
            ))}
          </div>
        </div>
        </>)}
      </div>
      {on(sc, 'cartConfig') && <CartBar c={c} total="¥36.90" count={2} />}
    </Page>
  );
}

function DistributionScene({ sc, c }: { sc: Rec; c: Colours }) {
  const [sheet, setSheet] = useState(false);
  const coupons = sheetCoupons(sc);
  return (
    <Page sc={sc} c={c}>
      <Capsule title="经销商城" />
      <Banner sc={sc} c={c} />
      <div style={side(sc)}>
        <StoreCard sc={sc} name="示例经销店">
          <div style={{ ...row, fontSize: 12, marginTop: 4 }}>
            <span>角色 <b>{txt(sc.roleConfig, '2+1 老板')}</b></span><span>账期 <b>{txt(sc.periodConfig, '30天')}</b></span><span>授信余额 <b>12.0万</b></span>
          </div>
        </StoreCard>
        {on(sc, 'memberConfig') && <MemberBar name="示例经销店" c={c} />}
        <Notice text={txt(sc.noticeConfig, '本店营业时间 10:00-22:00，节假日不休息～')} />
        <Cards items={[...(on(sc, 'welfareConfig') ? [['进福利群', '›'] as [string, string]] : []), ...(on(sc, 'centerConfig') ? [['经销中心', '去查看 ›', '查看商品 / 订单 / 我的授信'] as [string, string, string]] : []), ['客服', '']]} />
        {on(sc, 'couponConfig') && (
          <div style={{ ...card, ...row }}>
            <span style={{ flex: 1 }}>{sheetHead(coupons)}</span>
            <button type="button" className="dz-link" onClick={() => setSheet((s) => !s)}>去领取 ›</button>
          </div>
        )}
        {sheet && (
          <div style={card}>
            <div style={{ fontSize: 12, color: '#999' }}>{sheetHead(coupons)}</div>
            {coupons.map((x, i) => (
              <div key={i} style={{ ...row, padding: 4 }}><span style={{ flex: 1 }}>{thresholdText(x)}</span><span>{x.got ? '已领取' : '领取'}</span></div>
            ))}
          </div>
        )}
        {on(sc, 'searchConfig') && <div style={{ ...card, color: '#999' }}>🔍 搜索商品/货号</div>}
        <div style={{ display: tabOf(sc, 'categoryMode') === 0 ? 'flex' : 'block', gap: 8 }}>
          <div style={{ display: 'flex', flexDirection: tabOf(sc, 'categoryMode') === 0 ? 'column' : 'row', gap: 8, fontSize: 12 }}>{['酒水', '粮油', '日化'].map((s) => <span key={s}>{s}</span>)}</div>
          <div style={{ flex: 1 }}>
            {on(sc, 'subCateSwitch') && <div style={{ fontSize: 12, color: '#999' }}>全部 · 白酒 · 啤酒</div>}
            {Array.from({ length: numberOf(sc.numberConfig, 6) }, (_, i) => (
              <div key={i} style={{ ...card, margin: '4px 0', fontSize: 12 }}>
                <b>示例批发商品 {i + 1}</b>
                <div style={{ color: c.main }}>¥{(120 + i * 10).toFixed(2)}{on(sc, 'showUnitSwitch') ? '/箱' : ''}</div>
                {on(sc, 'showLadderPrice') && <div style={{ color: '#999' }}>10箱起 ¥{(115 + i * 10).toFixed(2)}</div>}
                {on(sc, 'showMoq') && <span>起订 2箱 </span>}{on(sc, 'showStock') && <span>库存 {300 - i * 20}</span>}
              </div>
            ))}
          </div>
        </div>
      </div>
      {on(sc, 'cartConfig') && <CartBar c={c} total="¥860.00" count={3} />}
    </Page>
  );
}

function VenueScene({ sc, c }: { sc: Rec; c: Colours }) {
  const courts = ['1号羽毛球场', '篮球全场'];
  return (
    <Page sc={sc} c={c}>
      <Capsule />
      <Banner sc={sc} c={c} />
      <div style={{ padding: '0 10px' }}>
        <StoreCard sc={sc} name="示例球馆" />
        <MemberBar name="示例球馆" c={c} />
        <Notice text="本店营业时间 10:00-22:00，节假日不休息～" />
        <Cards items={[['进福利群', '›'], ['会员中心', '去开通 ›', '开通会员，享专属折扣与积分'], ['客服', '']]} />
        {on(sc, 'courtConfig') && (
          <div style={{ ...card, background: colourOf(sc.courtBgColor, '#f7f8fa'), borderRadius: numberOf(sc.courtRadius, 8) }}>
            <b>场地预订</b> <span style={{ fontSize: 12, color: '#999' }}>点场地进详情 · 选日期时段下单</span>
            {on(sc, 'courtTypeConfig') && <div style={{ ...row, fontSize: 12 }}>{['全部', '羽毛球', '篮球', '网球', '乒乓球'].map((t) => <span key={t}>{t}</span>)}</div>}
            {courts.map((n) => (
              <div key={n} style={{ ...row, fontSize: 12, padding: '4px 0' }}>
                <span style={{ flex: 1 }}>{n} · 可容纳 4 人 · 1F {on(sc, 'facilityTagConfig') && <span className="dz-tag">空调</span>}</span>
                {on(sc, 'cardPriceConfig') && <span style={{ color: c.main }}>¥60起</span>}<span>年售 1200</span>
                <span style={{ background: c.main, color: '#fff', borderRadius: 10, padding: '0 8px' }}>立即预订</span>
              </div>
            ))}
          </div>
        )}
        <div style={{ ...card, background: colourOf(sc.goodsBgColor, '#f7f8fa'), borderRadius: numberOf(sc.goodsRadius, 8) }}>
          <b>场馆商品</b> <span style={{ fontSize: 12, color: '#999' }}>售卖 · 租赁 一目了然</span>
          <div style={{ ...row, fontSize: 12 }}>{on(sc, 'goodsConfig') && <span>售卖</span>}{on(sc, 'rentalConfig') && <span>租赁</span>}</div>
          <div style={{ fontSize: 12 }}>{on(sc, 'goodsConfig') ? '运动饮料 ¥6 · 羽毛球 ¥45' : ''}{on(sc, 'rentalConfig') ? ' · 球拍 ¥20/次 · 球鞋 ¥15/次 · 护具 ¥10/次' : ''}</div>
        </div>
      </div>
    </Page>
  );
}

function EcScene({ sc, c }: { sc: Rec; c: Colours }) {
  const kk = Array.isArray(rec(sc.kingkongListConfig).list) ? (rec(sc.kingkongListConfig).list as Rec[]).slice(0, 5) : [];
  const assure = Array.isArray(sc.assureItems) ? (sc.assureItems as Rec[]) : [];
  return (
    <Page sc={sc} c={c}>
      <Capsule />
      <Banner sc={sc} c={c} />
      <div style={{ padding: '0 10px' }}>
        {on(sc, 'storeHeadConfig') && <StoreCard sc={sc} name="示例好物店" />}
        {on(sc, 'noticeSwitch') && <Notice text={txt(sc.noticeConfig, '欢迎光临本店，私域专享好物～')} />}
        {on(sc, 'couponSwitch') && <div style={{ ...card, ...row }}><span>新人专享</span><span className="dz-tag">满100减10</span><span className="dz-tag">满50减5</span></div>}
        <Cards items={[...(on(sc, 'welfareConfig') ? [['进福利群', '›'] as [string, string]] : []), ...(on(sc, 'centerConfig') ? [['会员中心', '›'] as [string, string]] : []), ['客服', '']]} />
        {on(sc, 'assureSwitch') && <div style={{ ...card, ...row, fontSize: 12 }}>{assure.map((a, i) => <span key={i}>{String(a.name ?? '')} {String(a.score ?? '')}</span>)}</div>}
        {(on(sc, 'kingkongSwitch' in sc ? 'kingkongSwitch' : 'kingkongConfig')) && (
          <div style={{ ...card, display: 'flex' }}>{kk.map((k, i) => <div key={i} style={{ flex: 1, textAlign: 'center', fontSize: 12 }}><Pic url={k.img} style={{ width: 36, height: 36, minHeight: 36, margin: '0 auto', borderRadius: 18 }} />{String(k.name ?? '')}</div>)}</div>
        )}
        {on(sc, 'rebuyConfig') && (
          <div style={{ ...card, background: colourOf(sc.rebuyBgColor, '#fff'), borderRadius: numberOf(sc.rebuyRadius, 10) }}>
            <b>常买 · 一键复购</b> <span style={{ fontSize: 12, color: '#999' }}>按月自动提醒</span>
            <div style={{ display: 'flex', gap: 6 }}>{[0, 1, 2].map((i) => <Pic key={i} style={{ flex: 1, height: 60, minHeight: 60 }} />)}</div>
          </div>
        )}
        {on(sc, 'goodsConfig') && (
          <div style={{ ...card, background: colourOf(sc.goodsBgColor, '#f7f8fa'), borderRadius: numberOf(sc.goodsRadius, 8) }}>
            <b>{txt(sc.goodsTitleConfig, '好物推荐')}</b> <span style={{ fontSize: 12, color: '#999' }}>好物 · 优惠 一目了然</span>
            <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 6 }}>
              {[0, 1, 2, 3].map((i) => <div key={i} style={{ fontSize: 12 }}><Pic style={{ height: 90 }} />示例好物 <span style={{ color: c.main }}>¥{59 + i * 10}</span> <span style={{ color: '#999' }}>会员 ¥{49 + i * 10}</span></div>)}
            </div>
          </div>
        )}
      </div>
      {on(sc, 'cartConfig') && <CartBar c={c} total="¥118.00" count={2} />}
    </Page>
  );
}

function RentScene({ sc, c }: { sc: Rec; c: Colours }) {
  const assure = Array.isArray(sc.assureItems) ? (sc.assureItems as Rec[]).slice(0, 3) : [];
  return (
    <Page sc={sc} c={c}>
      <Capsule title="自助租赁" />
      <Banner sc={sc} c={c} />
      <div style={side(sc)}>
        <StoreCard sc={sc} name="示例租赁点" />
        {on(sc, 'noticeSwitch') && <Notice text={txt(sc.noticeConfig, '欢迎使用自助租赁，设备随借随还～')} />}
        {on(sc, 'couponSwitch') && <div style={{ ...card, color: c.main }}>新客可领门店券，租赁下单立减</div>}
        {on(sc, 'assureSwitch') && <div style={{ ...card, ...row, fontSize: 12 }}><span className="dz-tag">安心租</span>{assure.map((a, i) => <span key={i}>{String(a.name ?? '')} {String(a.score ?? '')} {String(a.desc ?? '')}</span>)}</div>}
        {on(sc, 'mapConfig') && (
          <div style={{ ...card, padding: 0, overflow: 'hidden', borderRadius: numberOf(sc.mapRadius, 16) }}>
            <RentMap height={numberOf(sc.mapHeightConfig, 130)} lat={numberOf(sc.mapLat, 23.1291)} lng={numberOf(sc.mapLng, 113.2644)} zoom={numberOf(sc.mapScale, 16)} />
            <div style={{ ...row, padding: 8 }}>
              {['附近门店', '扫码租赁'].map((b) => <span key={b} style={{ flex: 1, textAlign: 'center', background: colourOf(sc.mapBgColor, '#01CBA9'), color: '#fff', borderRadius: 16, padding: 4 }}>{b}</span>)}
            </div>
          </div>
        )}
        {on(sc, 'ongoingConfig') && (
          <div style={{ ...card, ...row, background: colourOf(sc.ongoingBgColor, '#fff') }}>
            <span className="dz-tag">租赁中</span>
            <span style={{ flex: 1, fontSize: 12 }}>{txt(sc.ongoingNameConfig, '索尼 A7M4 机身')} · 已用 2小时 · 计费 {txt(sc.ongoingFeeConfig, '¥39')}</span>
            <span style={{ background: c.main, color: '#fff', borderRadius: 12, padding: '0 10px' }}>{txt(sc.ongoingBtn1Config, '归还')}</span>
          </div>
        )}
        {on(sc, 'goodsConfig') && (
          <div style={{ ...card, background: colourOf(sc.goodsBgColor, '#f7f8fa'), borderRadius: numberOf(sc.goodsRadius, 8) }}>
            <b>{txt(sc.goodsTitleConfig, '热门可租')}</b>
            <div style={{ ...row, fontSize: 12 }}><span>全部设备</span><span>客户供给</span></div>
            {[0, 1].map((i) => (
              <div key={i} style={{ ...row, fontSize: 12, padding: '4px 0' }}>
                <Pic style={{ width: 50, height: 50, minHeight: 50 }} />
                <span style={{ flex: 1 }}>示例设备 {i + 1} <span style={{ color: c.main }}>¥{39 + i * 20}/天</span>{on(sc, 'showDeposit') && <span style={{ color: '#999' }}> 押金 ¥{500 + i * 500}</span>} <span style={{ color: '#999' }}>会员 ¥{35 + i * 20}/天</span></span>
                <span style={{ background: c.main, color: '#fff', borderRadius: 10, padding: '0 8px' }}>立即租赁</span>
              </div>
            ))}
          </div>
        )}
      </div>
    </Page>
  );
}

const SCENE_PAGES: Record<SceneName, (p: { sc: Rec; c: Colours }) => ReactNode> = {
  goods_component: OrderScene, distribution_component: DistributionScene, venue_component: VenueScene, ec_private_component: EcScene, rent_scan_component: RentScene,
};

function ScenePreview({ scene, cfg }: { scene: SceneName; cfg: Rec }) {
  const theme = useStoreTheme();
  const sc = rec(cfg.sceneConfig);
  const Draw = SCENE_PAGES[scene];
  return <Draw sc={sc} c={sceneColours(scene, sc, theme)} />;
}

export const sceneRenderers: Readonly<Record<string, (cfg: Rec) => ReactNode>> = Object.fromEntries(
  (Object.keys(SCENE_PAGES) as SceneName[]).map((s) => [s, (cfg: Rec) => <ScenePreview scene={s} cfg={cfg} />]),
);
