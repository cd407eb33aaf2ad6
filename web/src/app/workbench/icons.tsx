// Icons of the frame. Menus and records name their icons by icon-font class
// ("icontongji") or give an emoji; the class names map to Remix Icon here, an
// emoji is shown as it is, and anything else gets the fallback glyph.
import type { ComponentType } from 'react';
import {
  RiArticleLine, RiBarChartBoxLine, RiBrushLine, RiCalendarScheduleLine, RiCashLine, RiCopperCoinLine, RiCoupon3Line,
  RiCustomerService2Line, RiExchangeDollarLine, RiFileList3Line, RiFlashlightLine, RiGiftLine, RiGroupLine,
  RiHandHeartLine, RiHtml5Line, RiLayoutGridLine, RiLinksLine, RiListUnordered, RiLiveLine, RiMegaphoneLine,
  RiMiniProgramLine, RiMoneyCnyBoxLine, RiPriceTag3Line, RiSettings3Line, RiStore2Line, RiStoreLine, RiUser3Line,
  RiUserSettingsLine,
} from '@remixicon/react';

type IconComponent = ComponentType<{ size?: number | string; className?: string }>;

export const ICON_FONT_MAP: Record<string, IconComponent> = {
  icontongji: RiBarChartBoxLine,
  iconjiaoyijine: RiExchangeDollarLine,
  iconshangpinliebiao: RiListUnordered,
  icondingdan: RiFileList3Line,
  iconyouhuiquan: RiCoupon3Line,
  iconzhibo: RiLiveLine,
  iconmiaosha: RiFlashlightLine,
  iconyushou: RiCalendarScheduleLine,
  iconzhuli: RiHandHeartLine,
  iconpintuan: RiGroupLine,
  iconjifen: RiCopperCoinLine,
  iconzhuanchang: RiLayoutGridLine,
  icontaocan: RiGiftLine,
  icongonggao: RiMegaphoneLine,
  iconcaiwuguanli: RiMoneyCnyBoxLine,
  iconyonghuguanli1: RiUserSettingsLine,
  iconyonghuming: RiUser3Line,
  iconkefu: RiCustomerService2Line,
  iconicon_cash: RiCashLine,
  iconmendian: RiStore2Line,
  iconicon_Link: RiLinksLine,
  iconbrush: RiBrushLine,
  iconxitongshezhi1: RiSettings3Line,
  iconyingxiaozhongxin: RiPriceTag3Line,
  iconwenzhangliebiao: RiArticleLine,
  iconh5: RiHtml5Line,
  iconxiaochengxu: RiMiniProgramLine,
  iconstore: RiStoreLine,
};

export const FALLBACK_GLYPH = '·';

export type IconKind = 'font' | 'emoji' | 'fallback';

/** How a menu icon name is drawn: a mapped icon-font class, an emoji, or the fallback. */
export function iconKind(name: string | undefined): IconKind {
  const n = (name ?? '').trim();
  if (n.startsWith('icon')) return ICON_FONT_MAP[n] ? 'font' : 'fallback';
  if (n && /\p{Extended_Pictographic}/u.test(n)) return 'emoji';
  return 'fallback';
}

export function MenuIcon({ name, size = 16, className }: { name?: string; size?: number; className?: string }) {
  const n = (name ?? '').trim();
  const kind = iconKind(n);
  const cls = `wb-icon${className ? ` ${className}` : ''}`;
  if (kind === 'font') {
    const Icon = ICON_FONT_MAP[n];
    return <Icon size={size} className={cls} />;
  }
  return (
    <span className={cls} style={{ fontSize: size * 0.9, width: size, display: 'inline-block', textAlign: 'center' }} aria-hidden>
      {kind === 'emoji' ? n : FALLBACK_GLYPH}
    </span>
  );
}
