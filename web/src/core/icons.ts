// The glyphs behind the icon-font class names that menus, records and the page
// designer's palette carry ("icontongji", "#iconzujian-lunbotu"). We ship no
// icon font: each name maps to a Remix Icon drawing, so a name draws the same
// wherever it appears. Drawing the icon (and what an unknown name shows) is
// the caller's: see app/workbench/icons.tsx.
import type { ComponentType } from 'react';
import {
  RiAlignCenter, RiAlignLeft, RiAlignRight, RiArticleLine, RiBarChartBoxLine, RiBrushLine,
  RiCalendarScheduleLine, RiCashLine, RiCheckboxBlankLine, RiCompass3Line, RiCopperCoinLine, RiCoupon3Line,
  RiCustomerService2Line, RiExchangeDollarLine, RiExchangeFundsLine, RiFileList3Line, RiFileTextLine, RiFlashlightLine, RiFocus3Line,
  RiGiftLine, RiGroupLine, RiHandHeartLine, RiHeading, RiHtml5Line, RiLayoutBottomLine, RiLayoutGridLine,
  RiLayoutMasonryLine, RiLayoutTopLine, RiLinksLine, RiListUnordered, RiLiveLine, RiMegaphoneLine, RiMessage3Line,
  RiMiniProgramLine, RiMoneyCnyBoxLine, RiPriceTag3Line, RiRoundedCorner, RiScissorsCutLine, RiSearchLine,
  RiSeparator, RiSettings3Line, RiShoppingBag3Line, RiSlideshowLine, RiSpace, RiStackLine, RiStore2Line,
  RiStore3Line, RiStoreLine, RiAddCircleLine, RiTruckLine, RiUser3Line, RiUserSettingsLine, RiVideoLine,
} from '@remixicon/react';

export type IconComponent = ComponentType<{ size?: number | string; className?: string }>;

export const ICON_FONT_MAP: Record<string, IconComponent> = {
  // store menus and store records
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
  // back-office home to-dos
  icondaifahuo2: RiTruckLine,
  // store home quick tiles
  iconshangpin: RiShoppingBag3Line,
  iconyonghu: RiUser3Line,
  iconcaiwu: RiMoneyCnyBoxLine,
  iconyihaotong: RiMessage3Line,
  iconshezhi: RiSettings3Line,
  iconzhuanzhang: RiExchangeFundsLine,
  // page designer: alignment and corner settings
  icondoc_left: RiAlignLeft,
  icondoc_center: RiAlignCenter,
  icondoc_right: RiAlignRight,
  'iconcaozuo-zhengti': RiCheckboxBlankLine,
  'iconcaozuo-bianjiao': RiRoundedCorner,
  // page designer: component palette
  'iconzujian-biaoti': RiHeading,
  'iconzujian-daohangzu': RiCompass3Line,
  'iconzujian-dianpujie': RiStore3Line,
  'iconzujian-dibucaidan': RiLayoutBottomLine,
  'iconzujian-fuwenben': RiFileTextLine,
  'iconzujian-fuzhukongbai': RiSpace,
  'iconzujian-fuzhuxian': RiSeparator,
  'iconzujian-kanjia': RiScissorsCutLine,
  'iconzujian-lunbotu': RiSlideshowLine,
  'iconzujian-miaosha': RiFlashlightLine,
  'iconzujian-pintuan': RiGroupLine,
  'iconzujian-requ': RiFocus3Line,
  'iconzujian-shangpinliebiao': RiShoppingBag3Line,
  'iconzujian-shipin': RiVideoLine,
  'iconzujian-sousuokuang': RiSearchLine,
  'iconzujian-tupianmofang': RiLayoutMasonryLine,
  'iconzujian-xiaochengxuzhibo': RiLiveLine,
  'iconzujian-xuanfuanniu': RiAddCircleLine,
  'iconzujian-xuanxiangka1': RiLayoutTopLine,
  'iconzujian-youhuiquan': RiCoupon3Line,
  'iconzujian-yushou': RiCalendarScheduleLine,
  'iconzujian-zuhezujian': RiStackLine,
};

/**
 * The glyph for an icon-font name as records carry it: a bare class
 * ("icontongji"), a symbol reference ("#iconzujian-lunbotu") or the class list
 * of the font ("iconfont icontongji"). undefined for a name we have no glyph for.
 */
export function iconGlyph(name: string | undefined): IconComponent | undefined {
  const classes = (name ?? '').trim().replace(/^#/, '').split(/\s+/);
  const cls = classes.find((c) => c.startsWith('icon') && c !== 'iconfont');
  return cls && Object.prototype.hasOwnProperty.call(ICON_FONT_MAP, cls) ? ICON_FONT_MAP[cls] : undefined;
}
