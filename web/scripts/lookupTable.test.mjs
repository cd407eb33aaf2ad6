// The lookup table of docs/architecture.md is the one made from the registries
// now, and every file it names exists. HV_WRITE_LOOKUP=1 (npm run docs:lookup)
// writes it instead.
import fs from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { buildLookup, DOC, filesNamed, loadRegistries, ROOT, spliceTable, tableIn } from './lookupTable.mjs';

describe('the lookup table of docs/architecture.md', async () => {
  const table = buildLookup(await loadRegistries());
  if (process.env.HV_WRITE_LOOKUP) fs.writeFileSync(DOC, spliceTable(fs.readFileSync(DOC, 'utf8'), table));

  it('is the table the registries, page maps, command tables and kernels give now (npm run docs:lookup)', () => {
    expect(tableIn(fs.readFileSync(DOC, 'utf8'))).toBe(table);
  });

  it('names only files that exist, and finds a file for every row', () => {
    const rows = table.split('\n').filter((l) => l.startsWith('| ') && !l.startsWith('| ---'));
    const missing = filesNamed(table).filter((f) => !fs.existsSync(path.join(ROOT, f)));
    expect(missing).toEqual([]);
    // A row without a file is one the generator could not follow: a page map or declaration changed shape.
    const unfound = rows.filter((l) => / — \|$/.test(l) && !l.includes('list page'));
    expect(unfound).toEqual([]);
  });

  it.each([
    ['资金流水', 'web/src/features/backoffice/pages/capitalFlow.page.ts'],
    ['`wx_long_shot`', 'src/lib/commands/longshot.cpp'],
    ['shift kernel', 'src/longshot/shift_measure.h'],
    ['采购订单', 'web/src/features/erp/purchase/PoPage.tsx'],
    ['群日历', 'web/src/features/scrm/ops/calendar'],
  ])('leads from %s to its file in one row', (what, file) => {
    expect(table.split('\n').some((l) => l.includes(what) && l.includes(file))).toBe(true);
  });
});
