// The add-model dialog: an OpenAI-compatible endpoint of the user's own, its
// connection test and saving. The key lives only in this form's state and in
// the save request; the form is reset after saving.
import '../panel/panel.css';
import './composer.css';
import { useRef, useState } from 'react';
import { emptyForm, saveUserModel, testConnection, type ModelForm } from './models';
import { type ToastKind } from '../../../core/toast';

const IN_PRESETS = ['32K', '64K', '128K', '256K'];
const OUT_PRESETS = ['8K', '16K', '32K', '64K'];

export function AddModelDialog({ onClose, notice }: { onClose(): void; notice(text: string, kind?: ToastKind): void }) {
  const [form, setForm] = useState<ModelForm>(emptyForm);
  const [testing, setTesting] = useState(false);
  const nameBox = useRef<HTMLInputElement | null>(null);
  const patch = (p: Partial<ModelForm>) => setForm((f) => ({ ...f, ...p }));

  const test = async () => {
    setTesting(true);
    try {
      const said = await testConnection(form);
      notice(said, said === '测试连接成功' ? 'success' : said.startsWith('请先') ? 'warning' : 'error');
    } finally {
      setTesting(false);
    }
  };

  const save = async () => {
    if (form.base.trim() === '') return notice('请填写接口地址', 'warning');
    if (form.name.trim() === '') {
      notice('请填写模型名称', 'warning');
      nameBox.current?.focus();
      return;
    }
    const { name, onServer } = await saveUserModel(form);
    setForm(emptyForm());
    onClose();
    notice(onServer ? `已添加模型「${name}」` : `已添加模型「${name}」（未能同步到服务器，仅保存在本机，暂不可用于对话）`, onServer ? 'success' : 'warning');
  };

  const presets = (label: string, values: string[], key: 'inTok' | 'outTok') => (
    <div className="cmp-tok">
      <span>{label}</span>
      {values.map((v) => (
        <button key={v} type="button" className={form[key] === v ? 'on' : ''} onClick={() => patch({ [key]: form[key] === v ? '' : v })}>{v}</button>
      ))}
      <input placeholder="使用提供商默认值" value={form[key]} onChange={(e) => patch({ [key]: e.target.value })} />
    </div>
  );

  const check = (label: string, key: 'tools' | 'img' | 'think' | 'proto') => (
    <label className="cmp-check-box">
      <input type="checkbox" checked={form[key]} onChange={(e) => patch({ [key]: e.target.checked })} />
      {label}
    </label>
  );

  return (
    <div className="ws-dialog-mask">
      <div className="ws-dialog cmp-model-dialog" role="dialog" aria-label="添加模型">
        <div className="ws-dialog-head"><span>添加模型</span></div>
        <label className="cmp-field">供应商（仅支持 OpenAI 兼容协议 API）<input value="自定义" readOnly /></label>
        <label className="cmp-field">接口地址
          <input name="base" placeholder="https://api.openai.com/v1/chat/completions" value={form.base} onChange={(e) => patch({ base: e.target.value })} />
        </label>
        <label className="cmp-field">API Key
          <span className="cmp-key-row">
            <input name="key" type="password" autoComplete="off" placeholder="输入你的 API Key" value={form.key} onChange={(e) => patch({ key: e.target.value })} />
            <button type="button" className="cmp-test" disabled={testing} onClick={() => void test()}>{testing ? '测试中…' : '测试连接'}</button>
          </span>
        </label>
        <label className="cmp-field">模型名称
          <input ref={nameBox} name="model" placeholder="输入模型参数值，例如 gpt-4o 或 openai/gpt-4o" value={form.name} onChange={(e) => patch({ name: e.target.value })} />
        </label>
        <div className="cmp-field">高级配置
          <div className="cmp-checks">{check('工具调用', 'tools')}{check('图片输入', 'img')}{check('思考模式', 'think')}{check('自定义协议', 'proto')}</div>
          {presets('输入', IN_PRESETS, 'inTok')}
          {presets('输出', OUT_PRESETS, 'outTok')}
        </div>
        <div className="cmp-dialog-buttons">
          <button type="button" onClick={() => { setForm(emptyForm()); onClose(); }}>取消</button>
          <button type="button" className="primary" onClick={() => void save()}>保存</button>
        </div>
      </div>
    </div>
  );
}
