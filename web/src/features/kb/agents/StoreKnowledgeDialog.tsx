// The store knowledge dialog: per store, the documents and rules of every space
// its AI customer service may retrieve.
import { Button, Checkbox, Modal } from 'antd';
import { useEffect, useState } from 'react';
import { phpBase } from '../../../core/serverBases';
import { KbApi, type KbSpace } from '../kbApi';
import { itemsOf, keysOf, knowledgeKey, type KnowledgeKind } from '../kbModel';
import type { ToastKind } from '../../../core/toast';

interface Shop { mer_id: number; mer_name: string; mer_avatar: string }
interface Entry { kbId: number; space: string; id: number; name: string; kind: KnowledgeKind }

const avatarUrl = (a: string) => (/^https?:\/\//i.test(a) ? a : a.startsWith('/') ? phpBase() + a : '');
const sameSet = (a: Set<string>, b: Set<string>) => a.size === b.size && [...a].every((k) => b.has(k));

export function StoreKnowledgeDialog({ toast, onClose }: { toast(t: string, kind?: ToastKind): void; onClose(): void }) {
  const [spaces, setSpaces] = useState<KbSpace[]>([]);
  const [entries, setEntries] = useState<Entry[]>([]);
  const [shops, setShops] = useState<Shop[]>([]);
  const [loading, setLoading] = useState(true);
  const [shop, setShop] = useState<Shop | null>(null);
  const [chosen, setChosen] = useState<Set<string>>(new Set());
  const [saved, setSaved] = useState<Set<string>>(new Set());
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    void (async () => {
      const sp = await KbApi.spaces().catch(() => []);
      setSpaces(sp);
      const cats = await Promise.all(sp.map((s) => KbApi.catalog(s.id).catch(() => [])));
      setEntries(sp.flatMap((s, i) => cats[i].map((c) => ({ kbId: s.id, space: s.name, id: c.id, name: c.name, kind: (c.type === 'qa' ? 'qa' : 'doc') as KnowledgeKind }))));
      const list = sp.length ? await KbApi.spaceShops(sp[0].id).catch(() => []) : [];
      setShops(list);
      setLoading(false);
      if (list[0]) void choose(list[0]);
    })();
  }, []);

  async function choose(s: Shop) {
    setShop(s);
    const keys = keysOf(await KbApi.shopKnowledge(s.mer_id).catch(() => []));
    setChosen(keys);
    setSaved(new Set(keys));
  }
  const pick = (s: Shop) => {
    if (shop?.mer_id === s.mer_id) return;
    if (sameSet(chosen, saved)) { void choose(s); return; }
    Modal.confirm({
      title: '放弃未保存的勾选？', content: `「${shop?.mer_name ?? ''}」的勾选还没有保存，切换店铺后将丢失。`, okText: '切换', cancelText: '取消',
      onOk: () => void choose(s),
    });
  };
  const toggle = (k: string) => setChosen((c) => { const n = new Set(c); if (n.has(k)) n.delete(k); else n.add(k); return n; });
  const save = async () => {
    if (!shop) { toast('请先选择一个店铺', 'warning'); return; }
    setSaving(true);
    const items = itemsOf(chosen);
    try {
      await KbApi.saveShopKnowledge(shop.mer_id, items);
      setSaved(new Set(chosen));
      toast(`已保存：该店可用 ${items.length} 条知识`, 'success');
    } catch { /* the client has shown the refusal; the ticks stay */ }
    setSaving(false);
  };

  const section = (kind: KnowledgeKind, title: string) => {
    const list = entries.filter((e) => e.kind === kind);
    const n = list.filter((e) => chosen.has(knowledgeKey(e.kbId, kind, e.id))).length;
    return (
      <div className="kb-sk-section" data-section={kind}>
        <div className="kb-card-head"><b>{title}</b><span className="kb-muted">{`${n}/${list.length} 已选`}</span></div>
        {list.length === 0 && <div className="kb-muted">{`暂无${title}内容，请先在「${title}」中添加`}</div>}
        {list.map((e) => {
          const k = knowledgeKey(e.kbId, kind, e.id);
          return (
            <div key={k} className="kb-sk-item">
              <Checkbox checked={chosen.has(k)} data-key={k} onChange={() => toggle(k)}>{e.name}</Checkbox>
              {spaces.length > 1 && <span className="kb-muted">{e.space}</span>}
            </div>
          );
        })}
      </div>
    );
  };

  return (
    <Modal open width={940} title="店铺知识搭配" onCancel={onClose} footer={[
      <span key="n" className="kb-muted">{`共 ${chosen.size} 条知识将对该店生效`}</span>,
      <Button key="s" type="primary" disabled={!shop || saving} onClick={() => void save()}>{saving ? '保存中…' : '保存配置'}</Button>,
    ]}>
      <div className="kb-tip">每个店单独配置：只有勾选的知识才会被该店 AI 客服检索到。默认不关联任何知识；关闭/异常店铺不可选。</div>
      <div className="kb-sk">
        <div className="kb-sk-shops">
          <div className="kb-form-label">{`选择店铺（${shops.length}）`}</div>
          {loading && <div className="kb-muted">加载中…</div>}
          {!loading && shops.length === 0 && <div className="kb-muted">名下暂无可选店铺</div>}
          {shops.map((s) => (
            <div key={s.mer_id} data-shop={s.mer_id} className={`kb-sk-shop${shop?.mer_id === s.mer_id ? ' on' : ''}`} onClick={() => pick(s)}>
              {avatarUrl(s.mer_avatar) ? <img src={avatarUrl(s.mer_avatar)} alt="" /> : <span className="kb-sk-initial">{s.mer_name.slice(0, 1)}</span>}
              <span>{s.mer_name}</span>
            </div>
          ))}
        </div>
        <div className="kb-sk-body">
          {!shop ? (
            <div><div className="kb-form-label">请先在左侧选择店铺</div><div className="kb-muted">选择店铺后，在这里勾选它能用的知识库与规则库</div></div>
          ) : (
            <>
              <div className="kb-form-label">{`配置知识 · ${shop.mer_name}（已选 ${chosen.size} 条）`}</div>
              {spaces.length === 0 ? <div className="kb-muted">暂无知识库，请先在知识库里创建并准备内容</div> : <>{section('doc', '知识库')}{section('qa', '规则库')}</>}
            </>
          )}
        </div>
      </div>
    </Modal>
  );
}
