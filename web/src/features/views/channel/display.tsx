// Small display pieces the channel pages share: labels, badges, counters, the stat card.
// The logos are our own drawings in place of the maker's pictures.
import './channel.css';
import type { ReactNode } from 'react';
import { platformLogos } from '../../../assets';

const LABELS: Record<string, string> = { wechat: '微信公众号', douyin: '抖音小店', xhs: '小红书店铺', wecom: '企业微信' };
/** The channel view's label of a platform; an unknown platform shows its code. */
export const platformLabel = (p: string) => LABELS[p] ?? p;

interface Badge { logo: string; short: string; color: string; name: string }
export const BADGES: Record<string, Badge> = {
  wechat: { logo: platformLogos.wechat, short: '微', color: '#07c160', name: '微信公众号' },
  douyin: { logo: platformLogos.douyin, short: '抖', color: '#1f2329', name: '抖音小店' },
  xhs: { logo: platformLogos.xhs, short: '红', color: '#ff2442', name: '小红书' },
  kuaishou: { logo: platformLogos.kuaishou, short: '快', color: '#fe3666', name: '快手小店' },
};
export const badgeOf = (p: string): Badge => BADGES[p] ?? { logo: '', short: '?', color: '#9aa4b2', name: p };

export function PlatformBadges({ platform, size = 28 }: { platform: string; size?: number }) {
  const b = badgeOf(platform);
  return (
    <span className="cn-badge" style={{ width: size, height: size, lineHeight: `${size}px`, background: b.color }} data-platform={platform}>
      {b.logo ? <img src={b.logo} alt="" width={size} height={size} /> : b.short}
    </span>
  );
}

export const formatCount = (n: number | undefined | null) => (Number(n) || 0).toLocaleString('zh-CN');

export function formatBytes(n: number | undefined | null): string {
  const v = Number(n) || 0;
  if (v >= 1024 ** 3) return `${(v / 1024 ** 3).toFixed(1)}GB`;
  if (v >= 1024 ** 2) return `${(v / 1024 ** 2).toFixed(1)}MB`;
  if (v >= 1024) return `${(v / 1024).toFixed(0)}KB`;
  if (v > 0) return `${v}B`;
  return '0';
}

export function StatCard({ title, value, unit, desc, onClick }: { title: ReactNode; value: ReactNode; unit?: ReactNode; desc?: ReactNode; onClick?(): void }) {
  return (
    <div className={`cn-stat${onClick ? ' clickable' : ''}`} onClick={onClick}>
      <div className="cn-stat-title"><i className="cn-stat-dot" />{title}</div>
      <div className="cn-stat-value">{value}{unit !== undefined && unit !== '' && <small>{unit}</small>}</div>
      {desc !== undefined && desc !== '' && <div className="cn-stat-desc">{desc}</div>}
    </div>
  );
}
