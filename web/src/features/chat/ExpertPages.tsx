// The expert page and the plug-in page of a module.
import './chat.css';
import type { ModuleRecord } from '../../core/stores/moduleStore';
import { moduleDescription } from '../../core/stores/moduleStore';
import { AppPanel } from '../../ui/AppPanel';
import type { ToastKind } from '../../core/toast';

export function ExpertPage({ module, onClose, onChat }: { module: ModuleRecord | undefined; onClose(): void; onChat(): void; toast?(t: string, kind?: ToastKind): void }) {
  if (!module) return <AppPanel title="专家" onClose={onClose}><div className="app-panel-empty">该专家暂不可用</div></AppPanel>;
  const desc = moduleDescription(module);
  return (
    <AppPanel
      title={<><span className="expert-avatar">{[...module.name][0]}</span>{module.name}</>}
      sub={desc || '经营专家服务'}
      onClose={onClose}
      actions={<button type="button" className="app-panel-primary" onClick={onChat}>直接对话</button>}
    >
      <section className="app-section">
        <div className="app-section-h">服务说明<span className="app-section-note">AI 专家，按需对话执行</span></div>
        <p>{desc || '该专家基于真实经营数据给出判断与可执行建议，写操作均需你确认后执行。'}</p>
      </section>
      <div className="expert-foot">
        🛡️ {module.name}只有<b>只读</b>权限。任何写操作（发券、改价、同步、部署）都会先生成草稿，需要你确认后才执行。
      </div>
    </AppPanel>
  );
}

export function PluginPage({ module, onClose, toast }: { module: ModuleRecord | undefined; onClose(): void; toast(t: string, kind?: ToastKind): void }) {
  if (!module) return <AppPanel title="插件" onClose={onClose}><div className="app-panel-empty">该插件暂不可用</div></AppPanel>;
  const desc = moduleDescription(module);
  return (
    <AppPanel title={module.name} sub={desc || '工具插件'} onClose={onClose}>
      <section className="app-section">
        <div className="app-section-h">这个插件做什么</div>
        <p>{desc || '这个插件为工作台扩展一项工具能力，可在左侧栏的插件分组里随时打开使用。'}</p>
      </section>
      <section className="app-section">
        <div className="app-section-h">操作</div>
        <button type="button" onClick={() => toast(`查看「${module.name}」完整日志`, 'info')}>完整日志</button>
      </section>
    </AppPanel>
  );
}
