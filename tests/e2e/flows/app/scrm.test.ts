// The real program against the stand-in: the SCRM console's WeCom mapping
// merges an unmerged contact and reloads; the sidebar card window opened with
// a token in its address uses it for its own requests and leaves the desktop
// user's stored login as it was.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { appBinaryPresent, ipc, openWorkbench, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { clickText, standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

describe('real app: SCRM', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  const calls = (path: string) => standin.log.entries.filter((e) => e.path === path);

  it('未归并, then merging a contact to a member reloads the mapping', { skip }, async () => {
    const page = await openWorkbench(app);
    await page.waitForSelector('.rail-row[data-code="scrm_member"]', { timeout: 20000 });
    await page.click('.rail-row[data-code="scrm_member"]');
    await page.waitForSelector('.scrm-head', { timeout: 20000 });
    await clickText(page, '.scrm-head button', '会员管理');
    await clickText(page, '.scrm-subtabs button', '企微映射');
    await waitFor('the contacts', async () => (await texts(page, '.scrm-table tbody tr')).length === 4);
    await clickText(page, '.scrm-tabs button', '未归并');
    await waitFor('the unmerged contacts', async () => (await texts(page, '.scrm-table tbody tr')).length === 3);
    assert.deepEqual(calls('/api/admin/scrm_member/wecom_lst').at(-1)?.query, { page: '1', limit: '20', merged: '0' });

    const before = calls('/api/admin/scrm_member/wecom_lst').length;
    await clickText(page, '.scrm-table .scrm-link', '归并');
    await page.waitForSelector('.scrm-sheet input');
    await page.type('.scrm-sheet input', '12');
    await clickText(page, '.scrm-sheet-foot button', '确认归并');
    await waitFor('the merge', () => calls('/api/admin/scrm_member/confirm_merge').length === 1);
    assert.deepEqual(calls('/api/admin/scrm_member/confirm_merge')[0].body, { mer_id: 101, id: 2, from_uid: 0, to_uid: 12 });
    await waitFor('the list again, one fewer unmerged', async () =>
      calls('/api/admin/scrm_member/wecom_lst').length > before && (await texts(page, '.scrm-table tbody tr')).length === 2);
    assert.equal(await page.$('.scrm-sheet'), null);
  });

  it('the sidebar window uses the address token for itself only', { skip }, async () => {
    await ipc(app.main, 'webview.create_webview_window', {
      label: 'scrm_sidebar', url: 'index.html?win=scrm_sidebar&mer_id=101&uid=7&token=standin-token-bob', width: 420, height: 640,
    });
    const side = await app.page((u) => u.includes('win=scrm_sidebar'));
    await waitFor('the card', async () => (await texts(side, '.scrm-sb-name')).join() === '小明', 20000);
    const detail = calls('/api/admin/scrm_member/101/detail/7').at(-1);
    assert.equal(detail?.token, 'standin-token-bob');
    assert.equal(await side.evaluate('location.search'), '?win=scrm_sidebar&mer_id=101&uid=7');
    assert.equal(await ipc(app.main, 'credential_get', { key: 'auth_token' }), 'standin-token-alice');
  });
});
