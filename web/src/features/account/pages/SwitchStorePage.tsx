// 切换商户 / 门店: the user's stores by owner and carrier; a click picks one.
import '../account.css';
import { Tag } from 'antd';
import type { AccountPageProps } from '../../../core/workbench/views';
import type { Site } from '../../../core/stores/siteStore';
import { SettingsRow, SettingsSection } from '../../../ui/Settings';
import { carrierLabel, groupSites, type GroupableSite } from '../storeGroups';

type ShownSite = Site & GroupableSite & { role?: string; d?: string };

export function SwitchStorePage({ sites, current, pickSite }: AccountPageProps) {
  const list = sites as ShownSite[];
  const { owners, blocks } = groupSites(list);
  return (
    <div className="acc-page">
      <SettingsSection title="我的店" desc={`共 ${list.length} 个 · 先按归属、再按载体`}>
        {blocks.map((b) => (
          <div key={b.key} className="acc-owner">
            {owners && <div className="acc-group-h acc-owner-h">{b.title}<span>{b.count} 个载体</span></div>}
            {b.carriers.map((c) => (
              <div key={c.key} className="acc-carrier">
                <div className="acc-group-h">{c.title}<span>{c.items.length}</span></div>
                {c.items.map(({ site, index }) => (
                  <SettingsRow key={index} onClick={() => pickSite(index)}
                    icon={site.logo ? <img className="acc-store-pic" src={site.logo} alt="" /> : <span className="acc-store-pic" />}
                    title={<>{site.n}{site.role ? <Tag className="acc-role">{site.role}</Tag> : null}</>}
                    desc={[carrierLabel(site.pz ?? ''), site.d].filter(Boolean).join(' · ')}
                    right={index === current ? <Tag color="green">当前</Tag> : <Tag>切换</Tag>} />
                ))}
              </div>
            ))}
          </div>
        ))}
      </SettingsSection>
      <SettingsSection title="连锁门店" desc="同商户下多门店">
        <SettingsRow title="示例连锁 · 总店" desc="总店 · 主账号可见全部门店" right={<Tag>总店</Tag>} />
      </SettingsSection>
    </div>
  );
}
