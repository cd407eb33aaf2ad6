// Which control of the property panel edits a setting, from the setting's value
// (a panel entry may name its control instead). The checks run in a fixed order;
// the first that holds wins.
import { isRecord } from '../../../core/json';

export type Control =
  | 'footerMenu' | 'iconMenu' | 'hotWords' | 'tabList' | 'imageList' | 'tabStrip'
  | 'heading' | 'shadow' | 'radius' | 'colour' | 'radio' | 'checkList' | 'choiceList'
  | 'hotspot' | 'number' | 'image' | 'text' | 'generic' | 'stylePicker' | 'chosenGoods' | 'scene' | 'slider' | 'sceneText';

/** The controls a panel entry may name. */
export type NamedControl = 'footerMenu' | 'iconMenu' | 'hotWords' | 'tabList' | 'imageList' | 'tabStrip' | 'stylePicker' | 'chosenGoods' | 'scene' | 'slider';

const HEADING_EXCLUDES = ['tabList', 'color', 'list', 'activeValue', 'val', 'value', 'url', 'info'];
const isNum = (v: unknown) => typeof v === 'number' && Number.isFinite(v);

/** Where the setting is edited: a scene's texts are read by `val` as well as `value`. */
export type PanelPlace = 'component' | 'scene';

export function controlFor(key: string, value: unknown, named?: NamedControl, place: PanelPlace = 'component'): Control {
  const c = resolve(key, value, named);
  return c === 'text' && place === 'scene' ? 'sceneText' : c;
}

function resolve(key: string, value: unknown, named?: NamedControl): Control {
  if (named) return named;
  if (typeof value === 'string') return 'heading';
  if (!isRecord(value)) return 'generic';
  const v = value;
  const has = (k: string) => k in v;
  const list = Array.isArray(v.list) ? (v.list as unknown[]) : null;
  const first = list && isRecord(list[0]) ? list[0] : null;
  const firstHas = (k: string) => first !== null && k in first;
  if (typeof v.title === 'string' && !HEADING_EXCLUDES.some(has) && !Array.isArray(v.type)) return 'heading';
  if (has('blur') && has('spread') && has('visible')) return 'shadow';
  if (Array.isArray(v.valList) && isNum(v.type)) return 'radius';
  if (key === 'tabConfig' && Array.isArray(v.tabList)) return 'tabStrip';
  if (Array.isArray(v.color)) return 'colour';
  if (Array.isArray(v.tabList)) return 'radio';
  if (Array.isArray(v.type)) return 'checkList';
  if (has('activeValue') && list) return 'choiceList';
  if (has('url') && list) return 'hotspot';
  if (list && (has('info') || firstHas('img') || firstHas('url'))) return 'imageList';
  if (list && firstHas('imgList')) return 'footerMenu';
  if (list && firstHas('text') && firstHas('dataType')) return 'tabList';
  if (list && firstHas('img') && firstHas('text')) return 'iconMenu';
  if (list && first && typeof first.val === 'string' && !firstHas('img') && !firstHas('text')) return 'hotWords';
  if (isNum(v.val) && has('title')) return 'number';
  if (has('url') && !list && !Array.isArray(v.info)) return 'image';
  if (has('value') || (has('val') && !isNum(v.val)) || has('place') || has('max')) return 'text';
  if (list && has('maxList') && !firstHas('imgList')) return 'imageList';
  return 'generic';
}
