// The range chips "近 7 天" … "近 90 天" under "统计范围".
import '../../../list/erp/erp.css';
export const RANGES = [7, 14, 30, 90] as const;

export function RangeChips({ days, onChange }: { days: number; onChange(d: number): void }) {
  return (
    <span className="erp-chips" role="group" aria-label="统计范围">
      <span className="erp-hint">统计范围</span>
      {RANGES.map((d) => (
        <button type="button" key={d} className={d === days ? 'on' : ''} aria-pressed={d === days} onClick={() => onChange(d)}>{`近 ${d} 天`}</button>
      ))}
    </span>
  );
}
