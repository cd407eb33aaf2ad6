// The store's logo as a round picture, or a pale-green disc with a picture sketch.
export function StoreSiteAvatar({ site, size = 32, className }: { site: { logo?: unknown; n?: unknown } | undefined; size?: number; className?: string }) {
  const logo = typeof site?.logo === 'string' ? site.logo : '';
  const cls = `bo-store-avatar${className ? ` ${className}` : ''}`;
  if (logo) return <img className={cls} src={logo} alt={String(site?.n ?? '')} width={size} height={size} style={{ borderRadius: size / 2 }} />;
  const s = size * 0.6;
  return (
    <span className={cls} style={{ width: size, height: size, borderRadius: size / 2, background: '#e6f9f6', color: '#01cba9', display: 'inline-flex', alignItems: 'center', justifyContent: 'center' }}>
      <svg viewBox="0 0 24 24" width={s} height={s} aria-hidden="true">
        <path fill="none" stroke="currentColor" strokeWidth="1.8" d="M4 5h16v14H4zM4 16l5-5 4 4 3-3 4 4" />
        <circle cx="15.5" cy="9" r="1.5" fill="currentColor" />
      </svg>
    </span>
  );
}
