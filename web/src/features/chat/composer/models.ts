// The model picker's state: the platform models, the user's own
// OpenAI-compatible models, the chosen name, and the model that chat requests
// carry (ChatStore's modelId / customModelId). An API key only ever travels in
// the save request: entries in memory and in the `ai` settings section hold an
// empty key, and nothing here logs.
import { create } from 'zustand';
import { settingGet, settingSet } from '../../../core/settings';
import { apiRequest } from '../../../core/http';
import { ChatStore } from '../chatController';

export type ModelIcon = 'rocket' | 'check' | 'diamond' | 'magic' | 'cpu' | 'apps' | 'stack';

export interface PlatformModel {
  name: string;
  icon: string;
  serverId?: number;
}

export interface UserModel {
  id: string;
  name: string;
  modelId?: number;
  base: string;
  key: '';
  tools: boolean;
  img: boolean;
  think: boolean;
  proto: boolean;
  inTok: string;
  outTok: string;
}

export const BUILT_IN_MODELS: PlatformModel[] = [
  { name: '快速', icon: 'rocket' }, { name: '均衡', icon: 'check' }, { name: '极致', icon: 'diamond' },
  { name: 'Hy4 preview', icon: 'magic' }, { name: 'Hy3', icon: 'magic' }, { name: 'Deepseek-V4.1-Flash', icon: 'cpu' },
  { name: 'Step-5-Preview', icon: 'apps' }, { name: 'GLM-5.3', icon: 'stack' }, { name: 'GLM-5.3-Flash', icon: 'stack' },
];
export const DEFAULT_MODEL = '均衡';

interface ModelState {
  platform: PlatformModel[];
  custom: UserModel[];
  chosen: string;
  serverLoaded: boolean;
}

const initial = (): ModelState => ({ platform: BUILT_IN_MODELS, custom: [], chosen: DEFAULT_MODEL, serverLoaded: false });
export const ModelStore = create<ModelState>(() => initial());

const bool = (v: unknown) => v === true || v === 1 || v === '1';
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** A user model as kept in memory or settings: never with a key. */
function userModel(x: Record<string, unknown>, fromServer: boolean): UserModel {
  const serverId = Number(fromServer ? x.id : x.modelId);
  return {
    id: text(x.id), name: text(x.name), modelId: Number.isFinite(serverId) && serverId > 0 ? serverId : undefined,
    base: fromServer ? '' : text(x.base), key: '', tools: bool(x.tools), img: bool(x.img), think: bool(x.think), proto: bool(x.proto),
    inTok: text(fromServer ? x.in_tokens : x.inTok), outTok: text(fromServer ? x.out_tokens : x.outTok),
  };
}

const records = (v: unknown) => (Array.isArray(v) ? v.filter((x): x is Record<string, unknown> => !!x && typeof x === 'object') : []);

let loaded = false;
/** Loads the lists once per page: the server's, else the locally kept user models. */
export async function loadModels(): Promise<void> {
  if (loaded) return;
  loaded = true;
  try {
    const reply = await apiRequest<{ platform?: unknown; custom?: unknown }>({ url: '/api/agent/model/lst', method: 'get' });
    const platform = records(reply?.platform).map((p): PlatformModel => {
      const id = Number(p.id);
      return { name: text(p.name), icon: text(p.icon) || 'magic', serverId: Number.isFinite(id) && id > 0 ? id : undefined };
    });
    if (platform.length > 0) {
      const { chosen } = ModelStore.getState();
      ModelStore.setState({ platform, chosen: platform.some((p) => p.name === chosen) ? chosen : platform[0].name });
    }
    if (Array.isArray(reply?.custom)) {
      ModelStore.setState({ custom: records(reply.custom).map((x) => userModel(x, true)), serverLoaded: true });
      return;
    }
  } catch {
    /* the local list below */
  }
  await loadLocalModels();
}

async function loadLocalModels(): Promise<void> {
  try {
    const section = await settingGet<{ custom_models?: unknown }>('ai');
    ModelStore.setState({ custom: records(section?.custom_models).map((x) => userModel(x, false)) });
  } catch {
    /* none kept */
  }
}

/**
 * Chooses a model by name and sets what chat requests carry. A user model
 * without a server id cannot be sent and is refused (false), so the picker
 * never names one model while requests use another.
 */
export function chooseModel(name: string): boolean {
  const { platform, custom } = ModelStore.getState();
  const local = !platform.some((m) => m.name === name) && custom.find((m) => m.name === name && !m.modelId);
  if (local) return false;
  ModelStore.setState({ chosen: name });
  const p = platform.find((m) => m.name === name);
  if (p?.serverId) {
    ChatStore.setState({ modelId: p.serverId, customModelId: 0 });
    return true;
  }
  const u = p ? undefined : custom.find((m) => m.name === name);
  if (u?.modelId) ChatStore.setState({ modelId: 0, customModelId: u.modelId });
  return true;
}

export interface ModelForm {
  base: string;
  key: string;
  name: string;
  tools: boolean;
  img: boolean;
  think: boolean;
  proto: boolean;
  inTok: string;
  outTok: string;
}

export const emptyForm = (): ModelForm => ({ base: '', key: '', name: '', tools: true, img: false, think: false, proto: false, inTok: '', outTok: '' });

const withEntry = (list: UserModel[], entry: UserModel) => [...list.filter((m) => m.name !== entry.name), entry];

/** The list as written to the `ai` section: every field but the key. */
function keptForm(list: UserModel[]): Array<Omit<UserModel, 'key'>> {
  return list.map(({ key: _key, ...rest }) => rest);
}

/**
 * Saves a user model on the server, or locally when that fails. Returns whether
 * the model can be used: a model only kept locally has no server id, so the
 * request keeps carrying the previous model; the caller says so.
 */
export async function saveUserModel(form: ModelForm): Promise<{ name: string; onServer: boolean }> {
  const name = form.name.trim();
  const base = form.base.trim();
  const flags = { tools: form.tools, img: form.img, think: form.think, proto: form.proto };
  let entry: UserModel;
  let onServer = false;
  try {
    const reply = await apiRequest<{ id?: unknown }>({
      url: '/api/agent/model/custom_save', method: 'post',
      data: {
        name, base_url: base, api_key: form.key.trim(), model: name,
        tools: form.tools ? 1 : 0, img: form.img ? 1 : 0, think: form.think ? 1 : 0, proto: form.proto ? 1 : 0,
        in_tokens: form.inTok, out_tokens: form.outTok,
      },
    });
    const id = Number(reply?.id);
    if (!Number.isFinite(id) || id <= 0) throw new Error('no id');
    entry = { id: String(id), name, modelId: id, base: '', key: '', ...flags, inTok: form.inTok, outTok: form.outTok };
    ModelStore.setState((s) => ({ custom: withEntry(s.custom, entry), serverLoaded: true }));
    onServer = true;
  } catch {
    entry = { id: `cm_${Date.now()}`, name, base, key: '', ...flags, inTok: form.inTok, outTok: form.outTok };
    const list = withEntry(ModelStore.getState().custom, entry);
    ModelStore.setState({ custom: list });
    try {
      const section = (await settingGet<Record<string, unknown>>('ai')) ?? {};
      await settingSet('ai', { ...section, custom_models: keptForm(list) });
    } catch {
      /* kept in memory for this page */
    }
  }
  // A model kept only here cannot be sent, so it is not shown as the choice.
  if (onServer) chooseModel(name);
  return { name, onServer };
}

/** Deletes a synced user model; false for one kept only on this machine. A refused delete rejects with the request's error. */
export async function deleteUserModel(m: UserModel): Promise<boolean> {
  if (!m.modelId) return false;
  await apiRequest({ url: '/api/agent/model/custom_delete', method: 'post', data: { id: m.modelId } });
  ModelStore.setState((s) => ({ custom: s.custom.filter((x) => x.id !== m.id) }));
  if (ModelStore.getState().chosen === m.name) chooseModel(DEFAULT_MODEL);
  return true;
}

export const TEST_TIMEOUT_MS = 15000;

/** The connection test of the add-model dialog; the notice to show. */
export async function testConnection(form: ModelForm, fetcher: typeof fetch = fetch): Promise<string> {
  const url = form.base.trim();
  const key = form.key.trim();
  if (!url || !key) return '请先填写接口地址与 API Key';
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(new Error('timeout')), TEST_TIMEOUT_MS);
  try {
    const res = await fetcher(url, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${key}` },
      body: JSON.stringify({ model: form.name.trim() || 'gpt-4o', messages: [{ role: 'user', content: 'ping' }], max_tokens: 1 }),
      signal: abort.signal,
    });
    return res.ok ? '测试连接成功' : `测试连接失败（HTTP ${res.status}）`;
  } catch (e) {
    return `测试连接失败：${e instanceof Error ? e.message : String(e)}`;
  } finally {
    clearTimeout(timer);
  }
}

/** For tests: a fresh picker. */
export function resetModelsForTests(): void {
  loaded = false;
  ModelStore.setState(initial(), true);
}
