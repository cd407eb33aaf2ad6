// 配置管理: the store's configuration groups as cards; the page changes nothing.
import { useEffect, useState } from 'react';
import { isRecord } from '../../../core/json';
import { toListPage } from '../../../list/backoffice/format';
import { loadConfigGroups } from './api';
import './store.css';

type Rec = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** The configuration pages by the key they edit: the tag names the page a merchant opens, not the key. */
export const CONFIG_KEY_PAGES: Record<string, string> = {
  mer_base: '店铺配置', printer_tabs: '打印配置', svip: '付费会员配置', mer_service_switch: '店员配置',
};
export const keyTag = (key: string) => CONFIG_KEY_PAGES[key] ?? key;

export function ConfigGroupsPage() {
  const [groups, setGroups] = useState<Rec[] | null>(null);
  useEffect(() => {
    loadConfigGroups().then((r) => setGroups(toListPage<Rec>(r).list.filter(isRecord)), () => setGroups([]));
  }, []);
  return (
    <div className="bo-page" data-page="configSetting">
      <div className="bo-page-title">配置管理</div>
      {groups === null ? <div className="st-note">加载中…</div> : groups.length === 0 ? <div className="st-note">暂无配置分组</div> : (
        <div className="st-cards">
          {groups.map((g, i) => (
            <div className="st-card" key={text(g.config_classify_id) || i}>
              <div className="st-card-title">{text(g.classify_name)}</div>
              <div className="st-card-info">{text(g.info) || '—'}</div>
              {text(g.classify_key) ? <span className="st-tag" title={text(g.classify_key)}>{keyTag(text(g.classify_key))}</span> : null}
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
