// Previews of the basic components: sample renderings for the canvas, drawn from
// the settings with the shared rules (colours, corners, shadows, the card band).
import '../../editor/designer.css';
import type { CSSProperties, ReactNode } from 'react';
import { isRecord } from '../../../../core/json';
import type { Rec } from '../../model/types';
import { readableOn } from '../../../../list/backoffice/tag';
import { cssUrl, Dots, LineIcon, Pic, Stars } from '../parts';
import { bandStyle, choiceStyle, colourOf, cornersOf, gradientOf, numberOf, shadowOf } from '../preview';
import { shows, tabOf } from './panels';

type R = (cfg: Rec) => ReactNode;
const rec = (v: unknown): Rec => (isRecord(v) ? v : {});
const items = (v: unknown): Rec[] => (Array.isArray(rec(v).list) ? (rec(v).list as Rec[]) : []);
const str = (v: unknown) => (typeof v === 'string' ? v : '');
const firstWord = (v: unknown) => items(v).map((w) => str(w.val)).find((w) => w) ?? '';
const row: CSSProperties = { display: 'flex', alignItems: 'center', gap: 8 };

const SearchIcon = ({ colour = '#999' }: { colour?: string }) => (
  <svg width="14" height="14" viewBox="0 0 24 24" fill="none" stroke={colour} strokeWidth="2" aria-hidden="true"><circle cx="11" cy="11" r="7" /><path d="M16 16 L21 21" /></svg>
);

const storeHeaderSerch: R = (cfg) => {
  const style = tabOf(cfg, 'styleConfig');
  const kind = style === 2 ? tabOf(cfg, 'displaySearchStyleConfig') : 0;
  const custom = tabOf(cfg, 'toneConfig') === 1;
  const word = custom ? colourOf(cfg.searchBtnColor, '#fff') : kind === 1 ? '#fff' : '#E93323';
  const hint = firstWord(cfg.hotWords) || str(rec(cfg.tipConfig).value) || '搜索商品';
  const box = (
    <div style={{ ...row, flex: 1, height: 32, padding: '0 10px', borderRadius: 16, background: colourOf(cfg.searchBoxColor, '#f5f5f5'), boxShadow: shadowOf(cfg.searchBoxShadowConfig), position: 'relative' }}>
      <SearchIcon />
      <span style={{ color: readableOn(colourOf(cfg.tipColor, '#CCCCCC'), colourOf(cfg.searchBoxColor, '#f5f5f5'), 3), fontSize: 13 }}>{hint}</span>
      {kind === 1 && <span style={{ position: 'absolute', right: 3, padding: '2px 12px', borderRadius: 13, background: '#E93323', color: word, fontSize: 12 }}>搜索</span>}
    </div>
  );
  return (
    <div style={bandStyle(cfg, '#fff')}>
      <div style={{ ...row, padding: '8px 10px', background: gradientOf(cfg.moduleColor, '#fff'), borderRadius: cornersOf(cfg.fillet, 0) }}>
        {style === 0 && <Pic url={rec(cfg.logoConfig).url} style={{ width: 72, height: 22, minHeight: 22 }} />}
        {style === 1 && <span style={{ fontWeight: 600 }}>{str(rec(cfg.titleConfig).value) || '标题'}</span>}
        {box}
        {kind === 2 && <span style={{ color: word }}>搜索</span>}
      </div>
    </div>
  );
};

const store_head: R = (cfg) => {
  const pics = items(cfg.swiperConfig).map((p) => str(p.img)).filter(Boolean);
  const custom = tabOf(cfg, 'docToneConfig') === 1;
  const side = tabOf(cfg, 'swiperStyle') === 2;
  const gap = numberOf(cfg.imgGap, 10);
  const radius = cornersOf(cfg.fillet, 10);
  const hint = firstWord(cfg.searchHotWord) || str(rec(cfg.searchTipConfig).value) || str(rec(cfg.searchTipConfig).place) || '请输入搜索内容';
  // Without a banner picture the header is drawn on light grey: the white the server
  // names for its texts (meant over the picture) is darkened there to stay readable.
  const onGrey = (colour: string, ratio: number) => (pics[0] ? colour : readableOn(colour, '#f2f2f2', ratio));
  return (
    <div style={{ background: pics[0] ? `center / cover no-repeat ${cssUrl(pics[0])}` : '#e9e9e9', padding: '10px 0' }}>
      <div style={{ ...row, margin: '0 10px', height: 30, padding: '0 10px', borderRadius: 15, background: colourOf(cfg.searchBoxColor, 'rgba(255, 255, 255, 0.4)') }}>
        <SearchIcon colour="#fff" /><span style={{ color: onGrey(colourOf(cfg.tipColor, '#fff'), 3), fontSize: 13 }}>{hint}</span>
      </div>
      <div style={{ ...row, margin: '10px', color: onGrey(colourOf(cfg.storeNameColor, '#fff'), 4.5) }}>
        <span style={{ width: 36, height: 36, borderRadius: '50%', background: '#fff' }} />
        <span style={{ flex: 1 }}>
          <span>示例店铺 ›</span>
          <span style={{ display: 'block', fontSize: 11 }}>
            {shows(cfg, 'storeHeadVisible', 0) && <><span className="dz-tag">自营</span> <span className="dz-tag">旗舰店</span> </>}
            {shows(cfg, 'storeHeadVisible', 1) && <Stars />}
          </span>
        </span>
        {shows(cfg, 'storeHeadVisible', 2) && <span style={{ padding: '2px 10px', borderRadius: 12, border: '1px solid #fff', background: gradientOf(cfg.followBtnColor, 'transparent') }}>关注</span>}
      </div>
      {pics.length > 0 && (
        <div style={{ position: 'relative', display: 'flex', alignItems: 'center', padding: `0 ${side ? gap + 16 : 10}px` }}>
          {side && <img src={pics[1] ?? pics[0]} alt="" style={{ position: 'absolute', left: -130, width: 144, top: 24, bottom: 24, height: 'calc(100% - 48px)', objectFit: 'cover' }} />}
          <img src={pics[0]} alt="" style={{ width: '100%', height: 150, objectFit: 'cover', borderRadius: radius, boxShadow: shadowOf(cfg.imgShadowConfig) }} />
          {side && <img src={pics[pics.length - 1]} alt="" style={{ position: 'absolute', right: -130, width: 144, top: 24, height: 'calc(100% - 48px)', objectFit: 'cover' }} />}
          <Dots count={pics.length} style={tabOf(cfg, 'docConfig')} align={tabOf(cfg, 'docPosition')} active={custom ? colourOf(cfg.docActiveColor, '#01cba9') : '#01cba9'} normal={custom ? colourOf(cfg.docNormalColor, '#dcdcdc') : '#dcdcdc'} />
        </div>
      )}
    </div>
  );
};

const store_info: R = (cfg) => (
  <div style={{ background: colourOf(cfg.bottomBg, '#fff'), padding: `${numberOf(cfg.mtConfig, 0)}px ${numberOf(cfg.mlConfig, 0)}px ${numberOf(cfg.mbConfig, 0)}px`, marginTop: numberOf(cfg.pageTopConfig, 0) + numberOf(cfg.compOffsetY, 0) }}>
    <div style={{ ...row, padding: 12, background: '#fff', borderRadius: 8 }}>
      <span style={{ width: 44, height: 44, borderRadius: 8, background: '#f3f9ff' }} />
      <span style={{ flex: 1 }}>
        <span className="dz-tag">自营</span> 示例店铺
        <span style={{ display: 'block' }}><Stars /></span>
        <span style={{ display: 'block', fontSize: 12, color: '#999' }}>营业时间：8:00-18:00</span>
      </span>
      <span aria-hidden="true">💬</span>
      <span style={{ padding: '2px 10px', borderRadius: 12, background: '#01cba9', color: '#fff' }}>关注</span>
    </div>
  </div>
);

const swiperBg: R = (cfg) => {
  const pics = items(cfg.swiperConfig).map((p) => str(p.img));
  const style = tabOf(cfg, 'styleConfig');
  const custom = tabOf(cfg, 'toneConfig') === 1;
  const radius = cornersOf(cfg.filletImg, 6);
  const main = <Pic url={pics[0]} radius={radius} style={{ height: 160, boxShadow: shadowOf(cfg.imgShadowConfig) }} />;
  const dots = <Dots count={Math.max(pics.length, 3)} style={tabOf(cfg, 'docConfig')} align={tabOf(cfg, 'docPosition')} active={custom ? colourOf(cfg.dotColor, '#01cba9') : '#01cba9'} normal={custom ? colourOf(cfg.dotBgColor, '#ddd') : '#ddd'} />;
  return (
    <div style={bandStyle(cfg, '#fff')}>
      <div style={{ position: 'relative', ...(style === 1 ? { padding: '16px 10px 0', background: `linear-gradient(180deg, ${colourOf(cfg.bgColor, '#F62C2C')} 50%, transparent 50%)` } : {}) }}>
        {style === 2 ? (
          <div style={{ display: 'flex', gap: numberOf(cfg.imgConfig, 1), alignItems: 'center' }}>
            <Pic url={pics[1]} style={{ flex: 1, height: 130 }} />
            <div style={{ flex: 3 }}>{main}</div>
            <Pic url={pics[2]} style={{ flex: 1, height: 130 }} />
          </div>
        ) : main}
        {dots}
      </div>
    </div>
  );
};

const menus: R = (cfg) => {
  const all = items(cfg.menuConfig).filter((m) => m.show !== false);
  const per = [3, 4, 5][tabOf(cfg, 'number')] ?? 4;
  const paged = tabOf(cfg, 'showConfig') === 1;
  const shown = paged ? all.slice(0, (tabOf(cfg, 'rowsNum') + 1) * per) : all;
  const style = tabOf(cfg, 'menuStyleConfig');
  const custom = tabOf(cfg, 'toneConfig') === 1;
  return (
    <div style={{ background: colourOf(cfg.bottomBgColor, '#fff'), marginTop: numberOf(cfg.mbConfig, 10) + numberOf(cfg.offsetYConfig, 0), padding: `${numberOf(cfg.topConfig, 0)}px ${numberOf(cfg.prConfig, 0)}px ${numberOf(cfg.bottomConfig, 0)}px` }}>
      <div style={{ display: 'flex', flexWrap: 'wrap', padding: '8px 0', background: gradientOf(cfg.bgColor, '#fff'), borderRadius: cornersOf(cfg.fillet, 0), boxShadow: shadowOf(cfg.shadowConfig) }}>
        {shown.map((m, i) => (
          <div key={i} style={{ width: `${100 / per}%`, textAlign: 'center', padding: '4px 0' }}>
            {style !== 2 && <Pic url={m.img} radius={cornersOf(cfg.filletImg, 0)} style={{ width: 44, height: 44, minHeight: 44, margin: '0 auto', boxShadow: shadowOf(cfg.imgShadowConfig) }} />}
            {style !== 1 && <div style={{ fontSize: 12, color: colourOf(cfg.textColor, '#333') }}>{str(rec((m.info as Rec[] | undefined)?.[0]).value) || '标题'}</div>}
          </div>
        ))}
      </div>
      {paged && (
        <div style={{ display: 'flex', justifyContent: 'center', gap: 4, padding: 4 }}>
          {[0, 1, 2].map((i) => <span key={i} style={{ width: 6, height: 6, borderRadius: 3, background: i === 0 ? (custom ? colourOf(cfg.pointerColor, '#01cba9') : '#01cba9') : (custom ? colourOf(cfg.pointerBgColor, '#ddd') : '#ddd') }} />)}
        </div>
      )}
    </div>
  );
};

const GOODS_LAYOUT: Array<{ cols: number; pic: number; side?: boolean; scroll?: boolean }> = [
  { cols: 1, pic: 112, side: true }, { cols: 2, pic: 173 }, { cols: 3, pic: 110 }, { cols: 2, pic: 72, side: true }, { cols: 1, pic: 180 }, { cols: 3, pic: 100, scroll: true },
];

const goodList: R = (cfg) => {
  const style = tabOf(cfg, 'styleConfig');
  const layout = GOODS_LAYOUT[style] ?? GOODS_LAYOUT[0];
  const chosen = items(cfg.goodsList).slice(0, numberOf(cfg.numberConfig, 3));
  const goods: Rec[] = chosen.length ? chosen : [{}, {}, {}, {}];
  const custom = tabOf(cfg, 'toneConfig') === 1;
  const gap = numberOf(cfg.gapConfig, 10);
  const name = { color: custom ? colourOf(cfg.goodsNameColor, '#333') : '#333', fontWeight: choiceStyle(cfg.goodsName, 'normal') as CSSProperties['fontWeight'] };
  const price = custom ? colourOf(cfg.goodsPriceColor, '#01cba9') : '#01cba9';
  const grey = (k: string) => (custom ? colourOf(cfg[k], '#999') : '#999');
  const cartBg = tabOf(cfg, 'toneCartConfig') === 1 ? gradientOf(cfg.bntBgColor, '#01cba9') : 'linear-gradient(90deg, #01cba9 0%, #00c2a8 100%)';
  const btn = tabOf(cfg, 'bntStyleConfig');
  const cardBg = [0, 1, 4].includes(style) ? { background: gradientOf(cfg.moduleColor, '#fff'), boxShadow: shadowOf(cfg.shadowConfig) } : {};
  return (
    <div style={{ background: colourOf(cfg.bottomBgColor, '#f5f5f5'), marginTop: numberOf(cfg.mbConfig, 10) + numberOf(cfg.ptConfig, 0), padding: `0 ${numberOf(cfg.prConfig, 10)}px ${numberOf(cfg.bottomConfig, 10)}px` }}>
      {tabOf(cfg, 'filterConfig') === 0 && <div style={{ display: 'flex', justifyContent: 'space-around', padding: 8 }}><span>综合</span><span>销量</span><span>价格</span></div>}
      <div style={{ display: layout.scroll ? 'flex' : 'grid', gridTemplateColumns: `repeat(${layout.cols}, 1fr)`, gap, overflow: 'hidden' }}>
        {goods.map((g, i) => (
          <div key={i} style={{ display: layout.side ? 'flex' : 'block', gap: 8, borderRadius: cornersOf(cfg.fillet, 8), overflow: 'hidden', flex: layout.scroll ? '0 0 100px' : undefined, ...cardBg, ...([1, 2].includes(style) ? { boxShadow: shadowOf(cfg.goodShadowConfig) } : {}) }}>
            <Pic url={g.image} radius={cornersOf(cfg.filletImg, 0)} style={{ width: layout.side ? layout.pic : '100%', height: layout.pic, minHeight: 0, flexShrink: 0 }} />
            <div style={{ padding: 6, flex: 1 }}>
              {shows(cfg, 'checkboxInfo', 0) && <div style={name}>{str(g.store_name) || '示例商品'}</div>}
              {shows(cfg, 'checkboxInfo', 1) && <div>{['自营', '领券', '包邮', '到店'].map((t) => <span key={t} className="dz-tag">{t}</span>)}</div>}
              <div style={{ ...row, justifyContent: 'space-between' }}>
                {shows(cfg, 'checkboxInfo', 2) && <span style={{ color: price }}>￥{str(g.price) || '99.00'}</span>}
                {tabOf(cfg, 'cartConfig') !== 1 && (
                  <span style={{ background: cartBg, color: '#fff', borderRadius: 12, padding: btn === 0 ? '1px 8px' : '1px 5px', fontSize: 12 }}>{btn === 0 ? '购买' : btn === 1 ? '＋' : '🛒'}</span>
                )}
              </div>
              {shows(cfg, 'checkboxInfo', 4) && <span style={{ color: grey('scoreColor'), fontSize: 12 }}>评分 0 </span>}
              {shows(cfg, 'checkboxInfo', 3) && <span style={{ color: grey('soldNumColor'), fontSize: 12 }}>已售0件</span>}
            </div>
          </div>
        ))}
      </div>
    </div>
  );
};

const hotspot: R = (cfg) => (
  <div style={{ ...bandStyle(cfg, '#F5F5F5') }}>
    <Pic url={rec(cfg.picStyle).url} radius={cornersOf(cfg.fillet, 0)} style={{ ...(rec(cfg.picStyle).url ? {} : { height: 379 }), boxShadow: shadowOf(cfg.imgShadowConfig) }} />
  </div>
);

const tabNav: R = (cfg) => {
  const style = tabOf(cfg, 'styleConfig');
  const custom = tabOf(cfg, 'toneConfig') === 1;
  const names = ['首页', ...items(cfg.tabListConfig).slice(0, 20).map((t) => str(rec(t.text).val) || '标题')];
  const grad = custom ? gradientOf(cfg.decorateColor, '#01cba9') : 'linear-gradient(90deg, #01cba9 0%, #00c2a8 100%)';
  const chosen: CSSProperties = style === 0
    ? { color: custom ? colourOf(cfg.textColor, '#333') : '#333', fontWeight: 600, borderBottom: '3px solid', borderImage: `${grad} 1` }
    : style === 1
      ? { color: custom ? colourOf(cfg.textColor2, '#01cba9') : '#01cba9', borderBottom: `2px solid ${custom ? colourOf(cfg.decorateColor2, '#01cba9') : '#01cba9'}`, borderRadius: '0 0 50% 50%' }
      : { color: custom ? colourOf(cfg.textColor3, '#fff') : '#fff', background: grad, borderRadius: 14 };
  return (
    <div style={{ background: colourOf(cfg.bottomBgColor, '#fff'), marginTop: numberOf(cfg.mbConfig, 10) + numberOf(cfg.ptConfig, 0), padding: `${numberOf(cfg.topConfig, 0)}px ${numberOf(cfg.prConfig, 0)}px ${numberOf(cfg.bottomConfig, 0)}px` }}>
      <div style={{ display: 'flex', gap: 14, padding: '8px 10px', overflow: 'hidden', whiteSpace: 'nowrap', background: gradientOf(cfg.moduleColor, '#fff'), borderRadius: cornersOf(cfg.fillet, 0) }}>
        {names.map((n, i) => <span key={i} style={{ padding: '2px 8px', ...(i === 0 ? chosen : {}) }}>{n}</span>)}
      </div>
    </div>
  );
};

const FOOT_ICONS: Record<string, string> = { 首页: 'home', 分类: 'cate', 商品: 'good', 领券: 'coupon', 专场: 'coupon', 生活: 'life', 我的: 'my' };

const pages_foot: R = (cfg) => {
  const list = items(cfg.menuList);
  const entries: Rec[] = list.length ? list : [{}, {}, {}, {}, {}];
  const style = tabOf(cfg, 'navStyleConfig');
  const custom = tabOf(cfg, 'toneConfig') === 1;
  const active = custom ? colourOf(cfg.activeTxtColor, '#01cba9') : '#01cba9';
  const other = colourOf(cfg.txtColor, '#1A1A1A');
  const bg = tabOf(cfg, 'navConfig') === 1 ? cfg.bgColor2 : cfg.bgColor;
  return (
    <div style={{ display: 'flex', padding: `${numberOf(cfg.topConfig, 0)}px 0 ${numberOf(cfg.bottomConfig, 0)}px`, borderRadius: cornersOf(cfg.fillet, 0), background: gradientOf(bg, '#fff'), boxShadow: shadowOf(cfg.shadowConfig) }}>
      {entries.map((e, i) => {
        const imgs = Array.isArray(e.imgList) ? (e.imgList as unknown[]).map(str) : [];
        const pic = i === 0 ? imgs[0] : imgs[1];
        const colour = i === 0 ? active : other;
        return (
          <div key={i} style={{ flex: 1, textAlign: 'center', fontSize: 11, color: colour }}>
            {style !== 1 && (pic ? <Pic url={pic} style={{ width: 22, height: 22, minHeight: 22, margin: '0 auto' }} /> : <LineIcon icon={FOOT_ICONS[str(e.name)] ?? ''} colour={i === 0 ? active : '#999999'} />)}
            {style !== 2 && <div>{str(e.name) || '自定义'}</div>}
          </div>
        );
      })}
    </div>
  );
};

/** Cube cells per style: rows of cell counts (flex weights), the last row of style 0 and others a single picture. */
const CUBE: Record<number, number[][]> = {
  0: [[1]], 1: [[1, 1]], 2: [[1, 1, 1]], 3: [[1, 1], [1]], 4: [[1, 1]], 5: [[1, 1], [1]], 6: [[1, 1], [1]], 7: [[1, 1, 1], [1, 1, 1]], 8: [[1, 1], [1, 1, 1]], 9: [[1, 1], [1]],
};

/** The rows to draw: a one-cell layout without pictures shows two empty cells, so the slot reads as a cube. */
function cubeRows(style: number, hasPictures: boolean): number[][] {
  const rows = CUBE[style] ?? CUBE[0];
  return !hasPictures && rows.length === 1 && rows[0].length === 1 ? [[1, 1]] : rows;
}

const pictureCube: R = (cfg) => {
  const ps = rec(cfg.picStyle);
  // The panel writes `list` entries {img}; older pages hold `picList` entries {image}.
  const list = Array.isArray(ps.list) && ps.list.length ? (ps.list as Rec[]).map((p) => str(p.img)) : Array.isArray(ps.picList) ? (ps.picList as Rec[]).map((p) => str(p.image)) : [];
  const pics = list.length ? list : ['', ''];
  const style = tabOf(cfg, 'styleConfig');
  const rows = cubeRows(style, list.length > 0);
  const gap = numberOf(cfg.imgConfig, 1);
  const radius = cornersOf(cfg.filletImg, 8);
  let n = 0;
  const stacked = style === 4 || style === 9;
  return (
    <div style={bandStyle(cfg, '#F5F5F5')}>
      <div style={{ display: 'flex', flexDirection: 'column', gap, background: colourOf(cfg.bottomBgColor, '#F5F5F5') }}>
        {stacked ? (
          <div style={{ display: 'flex', gap, height: 170 }}>
            <Pic url={pics[n++]} radius={radius} style={{ flex: 1, height: '100%' }} />
            <div style={{ flex: 1, display: 'flex', flexDirection: 'column', gap }}>
              <Pic url={pics[n++]} radius={radius} style={{ flex: 1, minHeight: 0 }} />
              <Pic url={pics[n++]} radius={radius} style={{ flex: 1, minHeight: 0 }} />
            </div>
          </div>
        ) : null}
        {(stacked ? rows.slice(1) : rows).map((r, i) => (
          <div key={i} style={{ display: 'flex', gap, height: style === 0 ? undefined : 170 }}>
            {r.map((_, j) => <Pic key={j} url={pics[n++]} radius={radius} style={{ flex: 1, height: style === 0 ? undefined : '100%', boxShadow: shadowOf(cfg.imgShadowConfig) }} />)}
          </div>
        ))}
      </div>
    </div>
  );
};

const videos: R = (cfg) => {
  const h = [213, 284, 379][tabOf(cfg, 'scaleConfig')] ?? 213;
  const cover = str(rec(cfg.imgConfig).url);
  return (
    <div style={{ ...bandStyle(cfg, '#F5F5F5'), marginTop: numberOf(cfg.mbConfig, 10) + numberOf(cfg.offsetY, 0) }}>
      <div style={{ position: 'relative', height: h, borderRadius: cornersOf(cfg.fillet, 8), overflow: 'hidden', background: cover ? `center / cover ${cssUrl(cover)}` : '#3a3a3a' }}>
        <span style={{ position: 'absolute', left: '50%', top: '50%', transform: 'translate(-50%, -50%)', color: '#fff', fontSize: 36 }}>▶</span>
      </div>
    </div>
  );
};

export const basicRenderers: Readonly<Record<string, R>> = {
  storeHeaderSerch, store_head, store_info, swiperBg, menus, goodList, hotspot, tabNav, pages_foot, pictureCube, videos,
};
