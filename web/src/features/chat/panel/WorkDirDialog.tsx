// The work-directory dialog: an illustrative listing of local and cloud files
// (sample content, nothing here reads a disk).
import { useEffect, useState } from 'react';
import { type ToastKind } from '../../../core/toast';

interface Item { icon: string; name: string; size: string; action: string }
interface Group { title: string; items: Item[] }

const LISTING: Record<'local' | 'cloud', { note: string; groups: Group[] }> = {
  local: {
    note: '本地文件只在这台电脑上读取，不会上传。',
    groups: [
      { title: '经营报表', items: [{ icon: '📊', name: '本周经营周报.xlsx', size: '48 KB', action: '打开' }, { icon: '📊', name: '月度销售汇总.xlsx', size: '112 KB', action: '打开' }] },
      { title: '商品资料', items: [{ icon: '📄', name: '新品上架说明.docx', size: '36 KB', action: '打开' }] },
    ],
  },
  cloud: {
    note: '工作目录中的文件可在多台设备间同步。',
    groups: [
      { title: '共享资料', items: [{ icon: '📁', name: '门店活动方案.pdf', size: '1.2 MB', action: '查看' }] },
      { title: '导出记录', items: [{ icon: '📄', name: '会员名单.csv', size: '8 KB', action: '查看' }] },
    ],
  },
};

export function WorkDirDialog({ onClose, notice }: { onClose(): void; notice(text: string, kind?: ToastKind): void }) {
  const [scope, setScope] = useState<'local' | 'cloud'>('local');
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => e.key === 'Escape' && onClose();
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onClose]);
  const data = LISTING[scope];
  return (
    <div className="ws-dialog-mask" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div className="ws-dialog" role="dialog" aria-label="📂 工作目录">
        <div className="ws-dialog-head">
          <span>📂 工作目录</span>
          <button type="button" className={scope === 'local' ? 'on' : ''} onClick={() => setScope('local')}>在本地</button>
          <button type="button" className={scope === 'cloud' ? 'on' : ''} onClick={() => setScope('cloud')}>工作目录</button>
          <button type="button" aria-label="关闭" onClick={onClose}>✕</button>
        </div>
        <p>{data.note}</p>
        <div className="ws-dialog-cols">
          {data.groups.map((g) => (
            <div key={g.title} className="ws-dialog-group">
              <div>{g.title} <span>{g.items.length}</span></div>
              {g.items.map((it) => (
                <button key={it.name} type="button" onClick={() => notice(`${it.name} → ${scope === 'local' ? '本地执行' : '云端读取'}`, 'info')}>
                  <span>{it.icon}</span> {it.name} <span>{it.size}</span> <span>{it.action}</span>
                </button>
              ))}
            </div>
          ))}
        </div>
      </div>
    </div>
  );
}
