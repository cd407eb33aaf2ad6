import { beforeEach, describe, expect, it, vi } from 'vitest';
import { confirmIntent, forgetAllDrafts, forgetDraft, type ConfirmDeps } from './confirmFlow';
import { parseExtractRow, type IntentEdits } from './visionModel';

const x = parseExtractRow({ id: 5, label: 'order', extract_status: 1, status: 1, extract: { customer: '王', items: [{ name: '茶', qty: 1, price: 9 }] } })!;
const edits = (address: string): IntentEdits => ({ customer: '王', phone: '139', address, warehouse: '杭州总仓', items: x.extract.items });

/** A fake agent server: drafts numbered from 1, confirmations answered from `outcomes` in turn. */
function server(outcomes: Array<'ok' | 'fail'>, makeFails = 0) {
  let next = 0;
  let makeFailures = makeFails;
  const deps = {
    edit: vi.fn<ConfirmDeps['edit']>(async () => x.extract),
    makeDraft: vi.fn<ConfirmDeps['makeDraft']>(async () => {
      if (makeFailures-- > 0) throw new Error('make failed');
      next += 1;
      return { draft_id: next, signature: `sig-${next}` };
    }),
    confirmDraft: vi.fn<ConfirmDeps['confirmDraft']>(async () => {
      if (outcomes.shift() === 'fail') throw new Error('库存不足');
      return { order_id: 77, msg: '' };
    }),
    cancelDraft: vi.fn<ConfirmDeps['cancelDraft']>(async () => undefined),
  };
  return deps;
}

async function attempts(deps: ConfirmDeps, list: IntentEdits[]) {
  const results: string[] = [];
  for (const e of list) results.push(await confirmIntent(x, 101, e, deps).then(() => 'ok', (err: Error) => err.message));
  return results;
}

describe('confirm flow', () => {
  beforeEach(() => forgetAllDrafts());

  it.each([
    {
      name: 'a retry after a failed draft confirmation reuses the draft',
      outcomes: ['fail', 'ok'] as const, makeFails: 0, tries: ['西湖区', '西湖区'],
      want: { results: ['库存不足', 'ok'], made: 1, confirmedDrafts: [1, 1], cancelled: [], edits: 1 },
    },
    {
      name: 'two failed confirmations still make one draft',
      outcomes: ['fail', 'fail', 'ok'] as const, makeFails: 0, tries: ['西湖区', '西湖区', '西湖区'],
      want: { results: ['库存不足', '库存不足', 'ok'], made: 1, confirmedDrafts: [1, 1, 1], cancelled: [], edits: 1 },
    },
    {
      name: 'changed edits cancel the stale draft before a new one',
      outcomes: ['fail', 'ok'] as const, makeFails: 0, tries: ['西湖区', '滨江区'],
      want: { results: ['库存不足', 'ok'], made: 2, confirmedDrafts: [1, 2], cancelled: [1], edits: 2 },
    },
    {
      name: 'a failed make leaves nothing to reuse',
      outcomes: ['ok'] as const, makeFails: 1, tries: ['西湖区', '西湖区'],
      want: { results: ['make failed', 'ok'], made: 2, confirmedDrafts: [1], cancelled: [], edits: 2 },
    },
    {
      name: 'a confirmed draft is not reused for the next confirmation',
      outcomes: ['ok', 'ok'] as const, makeFails: 0, tries: ['西湖区', '西湖区'],
      want: { results: ['ok', 'ok'], made: 2, confirmedDrafts: [1, 2], cancelled: [], edits: 2 },
    },
  ])('$name', async ({ outcomes, makeFails, tries, want }) => {
    const deps = server([...outcomes], makeFails);
    expect(await attempts(deps, tries.map(edits))).toEqual(want.results);
    expect(deps.makeDraft).toHaveBeenCalledTimes(want.made);
    expect(deps.confirmDraft.mock.calls.map((c) => c[1].draft_id)).toEqual(want.confirmedDrafts);
    expect(deps.cancelDraft.mock.calls.map((c) => c[1])).toEqual(want.cancelled);
    expect(deps.edit).toHaveBeenCalledTimes(want.edits);
  });

  it('a draft cancelled elsewhere is forgotten, so the retry makes a new one', async () => {
    const deps = server(['fail', 'ok']);
    await attempts(deps, [edits('西湖区')]);
    forgetDraft(1);
    expect(await attempts(deps, [edits('西湖区')])).toEqual(['ok']);
    expect(deps.makeDraft).toHaveBeenCalledTimes(2);
  });

  it('a failed cancellation of a stale draft stops before a second draft', async () => {
    const deps = server(['fail', 'ok']);
    deps.cancelDraft.mockRejectedValueOnce(new Error('作废失败'));
    expect(await attempts(deps, [edits('西湖区'), edits('滨江区')])).toEqual(['库存不足', '作废失败']);
    expect(deps.makeDraft).toHaveBeenCalledTimes(1);
  });
});
