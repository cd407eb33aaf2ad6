// The account page "检查更新": the running version against the server's newest
// release, "立即更新" with the download's progress from the upgrade events, and
// the update settings (automatic check, channel).
import './upgrade.css';
import { useCallback, useEffect, useRef, useState } from 'react';
import { SettingsRow, SettingsSection, SettingsSwitch } from '../../ui/Settings';
import { getAppVersion, isDesktopShell, openExternal, platformLabel, runningPlatform } from '../../desktop/bridge';
import { getSystem, setSystem } from '../../core/settings';
import type { AccountPageProps } from '../../core/workbench/views';
import { getUpgradeInfo, type UpgradeInfo } from './upgradeCheck';
import { isUpgradeDownloading, lastUpgradeError, lastUpgradeProgress, onUpgradeDone, onUpgradeError, onUpgradeProgress, startUpgradeDownload } from './upgradeService';
import { compareVersions } from './versions';

interface Release { version: string; date: string; notes: string }
interface Progress { percent: number; installing: boolean }

const LOCAL_BUILD = '本地构建';

export function UpdatePage({ toast }: AccountPageProps) {
  const [version, setVersion] = useState('');
  const [checking, setChecking] = useState(false);
  const [info, setInfo] = useState<UpgradeInfo | null>(null);
  const [hasNew, setHasNew] = useState(false);
  const [history, setHistory] = useState<Release[]>([]);
  const [progress, setProgress] = useState<Progress | null>(() =>
    (isUpgradeDownloading() ? { percent: lastUpgradeProgress()?.percent ?? 0, installing: false } : null));
  const [error, setError] = useState(lastUpgradeError);
  const [autoUpdate, setAutoUpdate] = useState(true);
  const [channel, setChannel] = useState('stable');
  const [platform, setPlatform] = useState('');
  const alive = useRef(true);

  const check = useCallback(async () => {
    setChecking(true);
    const running = await getAppVersion();
    setVersion(running);
    try {
      const got = await getUpgradeInfo();
      if (!alive.current) return;
      const newest = typeof got?.version === 'string' ? got.version : '';
      setInfo(got ?? null);
      if (!newest) {
        setHasNew(false);
        setHistory([{ version: running, date: LOCAL_BUILD, notes: '暂未配置更新信息' }]);
      } else {
        setHasNew(compareVersions(newest, running) > 0);
        setHistory([{ version: newest, date: String(got.pub_date ?? ''), notes: String(got.notes ?? '') }]);
      }
    } catch {
      if (!alive.current) return;
      setInfo(null);
      setHasNew(false);
      setHistory([{ version: running, date: LOCAL_BUILD, notes: '当前安装版本' }]);
    } finally {
      if (alive.current) setChecking(false);
    }
  }, []);

  useEffect(() => {
    alive.current = true;
    void runningPlatform().then((p) => alive.current && p && setPlatform(platformLabel(p)));
    void getSystem().then((s) => {
      if (!alive.current) return;
      if (typeof s.autoupdate === 'boolean') setAutoUpdate(s.autoupdate);
      if (typeof s.update_channel === 'string' && s.update_channel) setChannel(s.update_channel);
    }, () => undefined);
    const offs = [
      onUpgradeProgress((p) => setProgress({ percent: Number(p?.percent) || 0, installing: false })),
      onUpgradeDone(() => setProgress({ percent: 100, installing: true })),
      // A failed download stops the progress; "立即更新" is offered again under the error.
      onUpgradeError((m) => {
        setProgress(null);
        setError(m);
      }),
    ];
    void check();
    return () => {
      alive.current = false;
      offs.forEach((off) => off());
    };
  }, [check]);

  const update = async () => {
    const url = typeof info?.download_url === 'string' ? info.download_url : '';
    if (!url) return toast('暂无可用下载地址，请关注官方更新通知', 'warning');
    if (!isDesktopShell()) {
      if (!(await openExternal(url))) toast('无法打开下载地址，请稍后在浏览器访问', 'error');
      return;
    }
    if (isUpgradeDownloading()) return;
    setError('');
    setProgress({ percent: 0, installing: false });
    if (!(await startUpgradeDownload(url))) toast('无法发起更新，请稍后重试', 'error');
  };

  const pickChannel = (c: string) => {
    setChannel(c);
    void setSystem({ update_channel: c });
    void check();
  };
  const newest = history[0];
  const pct = Math.min(100, Math.max(0, Math.floor(progress?.percent ?? 0)));

  // "当前" marks the release that is installed; a newer one offered for download is not it yet.
  const installed = (v: string) => !!version && compareVersions(v, version) === 0;
  return (
    <div className="upd-page">
      <SettingsSection title="版本信息" extra={
        <button type="button" className="upd-btn" disabled={checking} onClick={() => void check()}>{checking ? '检查中…' : '检查更新'}</button>
      }>
        <div className="upd-version">衡岫 Zuzu v{version}</div>
        <div className="upd-build">构建 {LOCAL_BUILD}{platform && ` · ${platform}`}</div>
        {hasNew && newest ? (
          <div className="upd-new">
            <div className="upd-new-title">发现新版本 v{newest.version}</div>
            <div className="upd-new-notes">{newest.date} · {newest.notes}</div>
            {progress ? (
              <div className="upd-progress">
                <div className="upd-bar"><div className="upd-bar-fill" style={{ width: `${progress.installing ? 100 : pct}%` }} /></div>
                <div className="upd-progress-text">{progress.installing ? '正在安装，应用即将重启…' : `下载中 ${pct}%`}</div>
              </div>
            ) : (
              <button type="button" className="upd-btn primary" onClick={() => void update()}>立即更新</button>
            )}
            {error && <div className="upd-error">{error}</div>}
          </div>
        ) : !checking && version ? (
          <div className="upd-latest">已是最新版本（v{version}）</div>
        ) : null}
      </SettingsSection>
      <SettingsSection title="更新设置">
        <SettingsRow title="自动检查更新" desc="启动时检查是否有新版本" right={
          <SettingsSwitch on={autoUpdate} onChange={(on) => {
            setAutoUpdate(on);
            void setSystem({ autoupdate: on });
          }} />
        } />
        <SettingsRow title="更新通道" desc={channel === 'beta' ? 'Beta 版（尝鲜）' : '稳定版（推荐）'} right={
          <span className="upd-seg">
            <button type="button" className={channel === 'stable' ? 'on' : ''} onClick={() => pickChannel('stable')}>稳定版</button>
            <button type="button" className={channel === 'beta' ? 'on' : ''} onClick={() => pickChannel('beta')}>Beta</button>
          </span>
        } />
      </SettingsSection>
      <SettingsSection title="更新记录">
        {history.length === 0 ? <div className="upd-empty">暂无更新记录</div> : history.map((r, i) => (
          <SettingsRow key={`${r.version}-${i}`} title={<>v{r.version} · {r.date}{i === 0 && installed(r.version) && <span className="upd-tag">当前</span>}</>} desc={r.notes} />
        ))}
      </SettingsSection>
    </div>
  );
}
