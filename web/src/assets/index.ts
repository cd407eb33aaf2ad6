// The program's own pictures: brand, login, platform logos, category-page
// layouts and the page designer's footer icons, all drawn for this program
// (foot/ and cate/ by scripts/draw-pictures.mjs). Every picture here is
// bundled, so each address below is an entry of the embedded asset table.
// The number font lives in assets.css.
const files = import.meta.glob<string>('./**/*.svg', { eager: true, query: '?url', import: 'default' });

function picture(file: string): string {
  const url = files[`./${file}`];
  if (!url) throw new Error(`missing picture ${file}`);
  return url;
}

export const loginLogo = picture('brand/logo-m1-z.svg');

export const loginPictures = {
  city: picture('login/login-city.svg'),
  bot: picture('login/ai-bot.svg'),
  nodes: picture('login/ai-nodes.svg'),
  scene: picture('login/ai-scene.svg'),
};

/** The trades the login card names under "开什么店都能用", with their pictures. */
export const loginScenes = [
  { name: '商城', src: picture('login/scene-mall.svg') },
  { name: '租赁', src: picture('login/scene-rental.svg') },
  { name: '球馆', src: picture('login/scene-venue.svg') },
  { name: '批发', src: picture('login/scene-wholesale.svg') },
];

export type Platform = 'wechat' | 'douyin' | 'xhs' | 'kuaishou' | 'wecom';

export const platformLogos: Record<Platform, string> = {
  wechat: picture('platform/logo-wechat.svg'),
  douyin: picture('platform/logo-douyin.svg'),
  xhs: picture('platform/logo-xhs.svg'),
  kuaishou: picture('platform/logo-kuaishou.svg'),
  wecom: picture('platform/wecom.svg'),
};

/** The six category-page styles, in template order (index 0 is "模板 1"). */
/** The page designer's palette icons: one SVG sheet of `iconzujian-*` symbols. */
export const designerIconSheet = picture('designer/icons.svg');

export const categoryStylePictures = [1, 2, 3, 4, 5, 6].map((n) => picture(`cate/cate-${n}.svg`));

const DIY_PREFIX = '/static/diy/';

// Stored footer names whose drawing has a file name of its own.
const FOOT_ALIASES: Record<string, string> = {
  'foot-mer-special': 'foot-mer-star',
  'foot-mer-special-active': 'foot-mer-star-active',
};

/**
 * Where a stored page-designer picture path is shown from: "/static/diy/" and
 * a packaged picture's file name ("foot-mer-home-active.png", "wecom.png")
 * stand for our drawing of it; any other path is used unchanged.
 */
export function diyPicture(path: string): string {
  if (!path.startsWith(DIY_PREFIX)) return path;
  const stem = path.slice(DIY_PREFIX.length).replace(/\.(png|jpe?g|svg)$/i, '');
  if (stem === 'wecom') return platformLogos.wecom;
  return files[`./foot/${FOOT_ALIASES[stem] ?? stem}.svg`] ?? path;
}
