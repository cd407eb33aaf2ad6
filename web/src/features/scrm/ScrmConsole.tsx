// The SCRM console (workbench view `scrm`): the eight-group menu, the page of
// the current tab, the authorisation link with its floating panel, and the
// 360° member card.
import { useCallback, useState, type ReactNode } from 'react';
import { currentStoreId } from '../../core/stores';
import { ScrmListPage } from '../../list/scrm/ScrmListPage';
import type { ScrmPageDef } from '../../list/scrm/define';
import type { ViewProps } from '../../core/workbench/views';
import { AuthPanel } from './AuthPanel';
import { Member360 } from './Member360';
import { activeGroup, entryTarget, MENU, normaliseTab, pageOf, type PageKind } from './nav';
import { calendarPage } from './ops/calendar';
import { chatArchivePage } from './ops/chatArchive';
import { configPage } from './ops/config';
import { goodsAliasPage } from './ops/goodsAlias';
import { groupsPage } from './ops/groups';
import { liveCodesPage } from './ops/liveCodes';
import { massSendPage } from './ops/massSend';
import { sensitivePage } from './ops/sensitive';
import { sopPage } from './ops/sop';
import { Stats } from './ops/Stats';
import { CrossMembers } from './pages/CrossMembers';
import { CustomerList } from './pages/CustomerList';
import { Overview } from './pages/Overview';
import { TagManager } from './pages/TagManager';
import { WecomMapping } from './pages/WecomMapping';
import type { ScrmViewProps } from './props';
import '../../list/scrm/scrm.css';

const DEFS: Partial<Record<PageKind, ScrmPageDef>> = {
  session: chatArchivePage, group: groupsPage, qrcode: liveCodesPage, sop: sopPage, task: massSendPage,
  calendar: calendarPage, sensitive: sensitivePage, goods_alias: goodsAliasPage,
};

const configDefs = new Map<string, ScrmPageDef>();
const configDef = (key: string) => {
  let d = configDefs.get(key);
  if (!d) configDefs.set(key, (d = configPage(key)));
  return d;
};

function Body({ kind, props }: { kind: PageKind; props: ScrmViewProps }): ReactNode {
  switch (kind) {
    case 'overview': return <Overview {...props} />;
    case 'member': return <CrossMembers {...props} />;
    case 'wecom': return <WecomMapping {...props} />;
    case 'cm_list': return <CustomerList {...props} />;
    case 'cm_tag': return <TagManager {...props} />;
    case 'stats': return <Stats />;
    case 'config': return <ScrmListPage key={props.tab} def={configDef(props.tab)} toast={props.toast} storeId={props.storeId} />;
    default: {
      const def = DEFS[kind]!;
      return <ScrmListPage key={def.key} def={def} toast={props.toast} storeId={props.storeId} />;
    }
  }
}

export function ScrmFrame({ tab, toast, go, storeId }: ScrmViewProps) {
  const current = normaliseTab(tab);
  const group = activeGroup(current);
  const kind = pageOf(tab);
  const [floating, setFloating] = useState(false);
  const props: ScrmViewProps = { tab: current, toast, go, storeId };
  return (
    <div className="scrm-console">
      <nav className="scrm-head">
        {MENU.map((g) => (
          <button key={g.key} type="button" className={g.key === group.key ? 'on' : ''} onClick={() => go(entryTarget(g.entries[0]))}>{g.label}</button>
        ))}
      </nav>
      {group.key !== MENU[0].key && (
        <nav className="scrm-subtabs">
          {group.entries.map((x) => (
            <button key={x.label} type="button" className={!x.alias && x.key === current ? 'on' : ''} aria-current={!x.alias && x.key === current ? 'page' : undefined}
              onClick={() => go(entryTarget(x))}>{x.label}</button>
          ))}
        </nav>
      )}
      {kind === 'auth' ? <AuthPanel storeId={storeId} toast={toast} /> : (
        <>
          <Body kind={kind} props={props} />
          <div className="scrm-auth-link">
            <button type="button" className="scrm-link" onClick={() => setFloating((x) => !x)}>企微未授权？去绑定 ↗</button>
            {floating && <div className="scrm-auth-float"><AuthPanel storeId={storeId} toast={toast} compact /></div>}
          </div>
        </>
      )}
      <Member360 />
    </div>
  );
}

export function ScrmConsole({ view, toast, nav }: ViewProps<'scrm'>) {
  const go = useCallback((t: string) => nav.setView({ type: 'scrm', tab: t }), [nav]);
  return <ScrmFrame tab={view.tab ?? ''} toast={toast} go={go} storeId={currentStoreId} />;
}
