// A group's overview page: four figures over the group's facts, then the
// module-centre cards (click, Enter or Space opens the module) and the note.
import { useEffect, useState } from 'react';
import { Card, Note, pressable, StatGrid } from '../../list/erp/kit';
import { loadFacts, type CardTarget, type Facts, type Overview } from './overviews';

export function GroupOverview({ overview, open }: { overview: Overview; open(target: CardTarget): void }) {
  const [facts, setFacts] = useState<Facts | null>(null);
  useEffect(() => {
    let live = true;
    void loadFacts(overview.sources).then((f) => live && setFacts(f));
    return () => { live = false; };
  }, [overview]);
  return (
    <div className="erp-overview">
      <h2 className="erp-ov-title">{overview.title}</h2>
      <div className="erp-card-sub">{overview.sub}</div>
      <StatGrid columns={4} stats={overview.figures.map((f) => ({ label: f.label, value: facts ? f.value(facts) : 0, note: f.note }))} />
      <Card title="模块中心" sub="点卡片进入对应功能">
        <div className="erp-ov-cards">
          {overview.cards.map((c) => (
            <div key={c.title} className="erp-ov-card erp-click" {...pressable(() => open(c.target))}>
              <div className="erp-card-title">{c.title}</div>
              <div className="erp-card-sub">{c.desc}</div>
            </div>
          ))}
        </div>
        <Note>{overview.note}</Note>
      </Card>
    </div>
  );
}
