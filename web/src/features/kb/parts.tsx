// Small display pieces shared by the knowledge tabs.
import '../../assets/assets.css';
import './kb.css';
export function Figures({ items }: { items: Array<[string, number | string, string]> }) {
  return (
    <div className="kb-figures">
      {items.map(([label, value, sub]) => (
        <div key={label} className="kb-figure" data-figure={label}>
          <div className="kb-muted">{label}</div>
          <div className="kb-figure-n hv-num">{value}</div>
          <div className="kb-muted">{sub}</div>
        </div>
      ))}
    </div>
  );
}
