// Previews of the marketing components: sample coupons, live rooms and the
// activity family's header and goods.
import '../../editor/designer.css';
import type { CSSProperties, ReactNode } from 'react';
import { isRecord } from '../../../../core/json';
import type { Rec } from '../../model/types';
import { shows, tabOf } from '../basic/panels';
import { Pic } from '../parts';
import { choiceStyle, colourOf, cornersOf, gradientOf, numberOf, shadowOf } from '../preview';
import { MEMBERS, type Member } from './activity';

type R = (cfg: Rec) => ReactNode;
const value = (v: unknown) => (isRecord(v) && typeof v.value === 'string' ? v.value : '');

function band(cfg: Rec, children: ReactNode): ReactNode {
  return (
    <div style={{
      background: colourOf(cfg.bottomBgColor, '#f5f5f5'), marginTop: numberOf(cfg.mbConfig, 10) + numberOf(cfg.offsetYConfig, 0),
      padding: `${numberOf(cfg.topConfig, 0)}px ${numberOf(cfg.prConfig, 10)}px ${numberOf(cfg.bottomConfig, 0)}px`, boxShadow: shadowOf(cfg.shadowConfig),
    }}>{children}</div>
  );
}

/** The coupon styles drawn with the given colours; shared with the scenes' coupon block. */
export function CouponSamples({ style, count, spacing, money, button, background, module, shadow, radius }: {
  style: number; count: number; spacing: number; money: string; button: string; background: string; module: string; shadow?: string; radius: string;
}) {
  const n = Math.max(1, count);
  const box: CSSProperties = { display: 'flex', gap: spacing, overflow: 'hidden', padding: 10, background: module, borderRadius: radius };
  const ticket: CSSProperties = { flex: '0 0 auto', boxShadow: shadow, borderRadius: 6 };
  if (style === 1) {
    return <div style={box}>{Array.from({ length: n }, (_, i) => (
      <div key={i} style={{ ...ticket, width: 150, display: 'flex', background: '#fff5f4' }}>
        <div style={{ padding: 6, flex: 1 }}><div style={{ fontSize: 11 }}>品类券</div><div style={{ color: money, fontWeight: 600 }}>¥50</div><div style={{ fontSize: 11, color: '#999' }}>满500元可用</div></div>
        <div style={{ background: button, color: '#fff', writingMode: 'vertical-rl', padding: 4, fontSize: 12 }}>去领取</div>
      </div>
    ))}</div>;
  }
  if (style === 2) {
    return <div style={box}>{Array.from({ length: n }, (_, i) => (
      <div key={i} style={{ ...ticket, width: 137, height: 75, background: '#fff', border: `1px solid ${money}`, textAlign: 'center', color: money }}>
        <div><span style={{ fontSize: 12 }}>￥</span><b style={{ fontSize: 20 }}>50</b></div>
        <div style={{ fontSize: 11 }}>满100元可用</div>
        <div style={{ borderTop: `1px dashed ${money}`, fontSize: 11 }}>立即领取</div>
      </div>
    ))}</div>;
  }
  if (style === 3) {
    return (
      <div style={{ ...box, alignItems: 'stretch' }}>
        <div style={{ flex: '0 0 100px', background: button, color: '#fff', borderRadius: 6, padding: 8, fontSize: 12 }}>
          <b>先领券 再购物</b><div>领券下单·享购物优惠</div><div style={{ background: '#fff', color: money, borderRadius: 10, textAlign: 'center', marginTop: 4 }}>立即领取</div>
        </div>
        <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: spacing, flex: 1 }}>
          {Array.from({ length: Math.min(n, 4) }, (_, i) => (
            <div key={i} style={{ ...ticket, background: '#fff', padding: 4, fontSize: 11 }}><div>通用券</div><b style={{ color: money }}>¥50</b> 满5000可用</div>
          ))}
        </div>
      </div>
    );
  }
  if (style === 4) {
    return <div style={box}>{Array.from({ length: n }, (_, i) => (
      <div key={i} style={{ ...ticket, width: 110, background: background, color: '#fff', padding: 6, textAlign: 'center' }}>
        <b style={{ fontSize: 18 }}>¥50</b><div style={{ fontSize: 11 }}>满5000可用</div>
        <div style={{ background: '#fff', color: money, borderRadius: 10, fontSize: 12 }}>领取</div>
      </div>
    ))}</div>;
  }
  return <div style={box}>{Array.from({ length: n }, (_, i) => (
    <div key={i} style={{ ...ticket, width: 120, background, color: '#fff', padding: 8 }}>
      <span style={{ fontSize: 12 }}>¥</span><b style={{ fontSize: 22 }}>70</b>
      <div style={{ fontSize: 11 }}>{i % 2 === 0 ? '满5000可用' : '满200可用'}</div>
    </div>
  ))}</div>;
}

const coupon: R = (cfg) => {
  const custom = tabOf(cfg, 'toneConfig') === 1;
  const style = tabOf(cfg, 'styleConfig');
  return band(cfg, (
    <CouponSamples
      style={style} count={numberOf(cfg.numberConfig, 5)} spacing={numberOf(cfg.spacingConfig, 6)}
      money={custom ? colourOf(cfg.couponMoneyColor, '#E93323') : '#E93323'}
      button={custom ? gradientOf(cfg.bntBgColor, '#E93323') : 'linear-gradient(90deg, #E93323 0%, #FF7931 100%)'}
      background={custom ? colourOf(cfg.couponBgColor, '#E93323') : '#E93323'}
      module={gradientOf(style === 1 ? cfg.moduleColor : cfg.moduleColor2, '#fff')}
      shadow={shadowOf(cfg.couponShadowConfig)} radius={cornersOf(cfg.fillet, 8)}
    />
  ));
};

const LIVE_STATES = [{ label: '直播中', bg: '#E93323' }, { label: '预告', bg: '#1890ff', when: '08月08日 20:00' }, { label: '回放', bg: '#666' }];

const liveBroadcast: R = (cfg) => {
  const style = tabOf(cfg, 'styleConfig');
  const n = Math.max(1, numberOf(cfg.numberConfig, 3));
  const radius = cornersOf(cfg.filletImg, 8);
  const room = (i: number) => {
    const s = LIVE_STATES[i % 3];
    const tag = <span style={{ position: 'absolute', left: 6, top: 6, background: s.bg, color: '#fff', fontSize: 11, padding: '0 6px', borderRadius: 8 }}>{s.label}{s.when ? ` ${s.when}` : ''}</span>;
    const words = (
      <>
        {shows(cfg, 'checkboxInfo', 0) && <div>示例直播间</div>}
        {shows(cfg, 'checkboxInfo', 1) && <div style={{ fontSize: 12, color: '#999' }}>主播：示例主播</div>}
      </>
    );
    if (style === 1) {
      return (
        <div key={i} style={{ display: 'flex', gap: 8, boxShadow: shadowOf(cfg.liveShadowConfig) }}>
          <div style={{ position: 'relative', width: 120 }}><Pic radius={radius} style={{ height: 120 }} />{tag}</div>
          <div style={{ flex: 1 }}>{shows(cfg, 'checkboxInfo', 0) && <div>示例直播间</div>}
            <div style={{ display: 'flex', gap: 4, fontSize: 11 }}><span>￥199</span><span>￥199</span><span>+5</span></div></div>
        </div>
      );
    }
    return (
      <div key={i} style={{ boxShadow: shadowOf(cfg.liveShadowConfig) }}>
        <div style={{ position: 'relative' }}><Pic radius={radius} style={{ height: style === 2 ? 150 : 200 }} />{tag}</div>
        {words}
      </div>
    );
  };
  return band(cfg, (
    <div style={{ background: gradientOf(cfg.moduleColor, '#fff'), padding: 10, borderRadius: cornersOf(cfg.fillet, 8), display: 'grid', gridTemplateColumns: style === 2 ? 'repeat(3, 1fr)' : '1fr', gap: numberOf(cfg.liveConfig, 10) }}>
      {Array.from({ length: n }, (_, i) => room(i))}
    </div>
  ));
};

const EXTRA_LINE: Record<string, ReactNode> = {
  seckill: <span style={{ fontSize: 11, color: '#E93323' }}>已抢33%</span>,
  pink: <span style={{ fontSize: 11 }}><span className="dz-tag">2人团</span> 已拼148份</span>,
  bargain: <span style={{ fontSize: 11, color: '#E93323' }}>🔥1223人正在参与</span>,
};

function activity(m: Member): R {
  return (cfg) => {
    const pictureHeader = tabOf(cfg, 'styleConfig') === 1;
    const textTitle = tabOf(cfg, 'titleConfig') === 1;
    const g = tabOf(cfg, 'goodStyleConfig');
    const custom = tabOf(cfg, 'toneConfig') === 1;
    const price = custom ? colourOf(cfg[m.prices[0]], '#E93323') : '#E93323';
    const buy = tabOf(cfg, m.button[0]) === 0;
    const bnt = isRecord(cfg.goodsBntColor) && Array.isArray(cfg.goodsBntColor.color)
      ? (m.kind === 'presale' ? gradientOf({ color: [...(cfg.goodsBntColor.color as Rec[])].reverse() }, '#E93323') : gradientOf(cfg.goodsBntColor, '#E93323'))
      : '#E93323';
    const bg = pictureHeader ? { background: isRecord(cfg.imgBgConfig) && cfg.imgBgConfig.url ? `center / 100% 100% url("${String(cfg.imgBgConfig.url).replace(/["\\]/g, '')}")` : '#f3f9ff' } : { background: gradientOf(cfg.headerBgColor, '#fff') };
    const titleStyle: CSSProperties = { color: colourOf(cfg.titleColor, '#282828'), fontSize: numberOf(cfg.titleNumber, 16) };
    const ts = choiceStyle(cfg.titleText, 'bold');
    if (ts === 'italic') titleStyle.fontStyle = 'italic';
    else titleStyle.fontWeight = ts === 'bold' ? 'bold' : 'normal';
    const tip = value(cfg.tipTxtConfig);
    const n = Math.max(1, numberOf(cfg.numberConfig, 3));
    const cols = g === 1 ? 2 : g === 2 ? 3 : 1;
    const shown = (id: number) => shows(cfg, 'checkboxInfo', id);
    return band(cfg, (
      <div style={{ borderRadius: cornersOf(cfg.fillet, 8), overflow: 'hidden' }}>
        <div style={{ display: 'flex', alignItems: 'center', gap: 8, padding: '10px 12px', ...bg }}>
          {textTitle ? <span style={titleStyle}>{value(cfg.titleTxtConfig) || m.words.title}</span>
            : <Pic url={isRecord(pictureHeader ? cfg.imgConfig : cfg.imgColorConfig) ? (pictureHeader ? (cfg.imgConfig as Rec).url : (cfg.imgColorConfig as Rec).url) : ''} style={{ width: 70, height: 16, minHeight: 16 }} />}
          <span style={{ flex: 1, fontSize: 12, color: pictureHeader ? colourOf(cfg.tipsColor, '#fff') : colourOf(cfg.tipsColor2, '#999') }}>
            {m.kind === 'seckill' ? <>距离结束 <b>17 : 32 : 45</b></> : m.kind === 'pink' ? <>👤 {tip || '134人参与'}</> : tip || (m.kind === 'bargain' ? '低至0元免费拿' : '火热预定中')}
          </span>
          <span style={{ fontSize: numberOf(cfg.bntNumber, 12), color: pictureHeader ? colourOf(cfg.headerBntColor, '#fff') : colourOf(cfg.headerBntColor2, '#999') }}>{value(cfg.rightBntConfig) || '更多'}›</span>
        </div>
        <div style={{ background: gradientOf(cfg.moduleColor, '#fff'), padding: 10, display: g === 3 ? 'flex' : 'grid', gridTemplateColumns: `repeat(${cols}, 1fr)`, gap: 8, overflow: 'hidden' }}>
          {Array.from({ length: n }, (_, i) => (
            <div key={i} style={{ display: g === 0 ? 'flex' : 'block', gap: 8, flex: g === 3 ? '0 0 112px' : undefined, boxShadow: shadowOf(cfg[m.kind === 'seckill' || m.kind === 'presale' ? 'goodsShadowConfig' : 'goodShadowConfig']) }}>
              <Pic radius={cornersOf(cfg.filletImg, 8)} style={{ width: g === 0 ? 110 : '100%', height: g === 1 ? 162 : g === 0 ? 110 : 100, minHeight: 0, flexShrink: 0 }} />
              <div style={{ flex: 1, fontSize: 12 }}>
                {shown(0) && <div style={{ color: colourOf(cfg.goodsNameColor, '#333333'), fontWeight: choiceStyle(cfg.goodsName, 'normal') as CSSProperties['fontWeight'] }}>示例商品</div>}
                {m.kind !== 'presale' && shown(1) && EXTRA_LINE[m.kind]}
                {m.kind === 'presale' && shown(1) && shown(2) && <div style={{ color: price }}>预售 ¥3200</div>}
                {shown(2) && <div style={{ color: price }}>{m.words.price} <b>¥2999</b></div>}
                {shown(3) && <s style={{ display: 'block', color: colourOf(cfg.goodsPriceColor, '#999999') }}>¥3699.00</s>}
                {buy && <span style={{ display: 'inline-block', background: bnt, color: colourOf(cfg.goodsBntTxtColor, '#fff'), borderRadius: 12, padding: '1px 10px', marginTop: 4, whiteSpace: 'nowrap' }}>{m.words.buy}</span>}
              </div>
            </div>
          ))}
        </div>
      </div>
    ));
  };
}

export const marketingRenderers: Readonly<Record<string, R>> = {
  coupon,
  liveBroadcast,
  ...Object.fromEntries(Object.entries(MEMBERS).map(([k, m]) => [k, activity(m)])),
};
