import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from './backoffice/store';
import { restPath, restResource, type ResourceDef, type Verb } from './rest';

const apiRequest = vi.hoisted(() => vi.fn(async (_c: unknown) => null));
vi.mock('../core/http', () => ({ apiRequest }));

describe('restPath', () => {
  const role: ResourceDef = { base: 'role' };
  const unit: ResourceDef = { base: 'product/unit', paths: { list: 'product/unit/list', detail: null } };
  const odd: ResourceDef = { base: 'printer', paths: { update: 'printer/:id/edit' } };
  it.each<{ name: string; def: ResourceDef; verb: Verb; id?: string | number; want: string | undefined }>([
    { name: 'list', def: role, verb: 'list', want: 'role/lst' },
    { name: 'detail by id', def: role, verb: 'detail', id: 3, want: 'role/detail/3' },
    { name: 'create', def: role, verb: 'create', want: 'role/create' },
    { name: 'update by id', def: role, verb: 'update', id: 3, want: 'role/update/3' },
    { name: 'delete by id', def: role, verb: 'remove', id: 3, want: 'role/delete/3' },
    { name: 'status by id', def: role, verb: 'status', id: 3, want: 'role/status/3' },
    { name: 'server form for a new record', def: role, verb: 'createForm', want: 'role/create/form' },
    { name: 'server form of a record', def: role, verb: 'updateForm', id: 3, want: 'role/update/form/3' },
    { name: 'a bent list path', def: unit, verb: 'list', want: 'product/unit/list' },
    { name: 'an endpoint the family lacks', def: unit, verb: 'detail', id: 1, want: undefined },
    { name: 'the id inside a bent path', def: odd, verb: 'update', id: 9, want: 'printer/9/edit' },
    { name: 'an id is escaped', def: role, verb: 'remove', id: '1/../x', want: 'role/delete/1%2F..%2Fx' },
  ])('$name', ({ def, verb, id, want }) => {
    expect(restPath(def, verb, id)).toBe(want);
  });
});

describe('restResource', () => {
  beforeEach(() => {
    apiRequest.mockClear();
    setFallbackStoreId(101);
  });
  it.each([
    { name: 'list with the store', run: (r: ReturnType<typeof restResource>) => r.list({ page: 1 }), want: { url: '/api/workbench/role/lst', method: 'get', params: { page: 1, mer_id: 101 } } },
    { name: 'form-encoded update', run: (r: ReturnType<typeof restResource>) => r.update(4, { role_name: 'a', rules: [1, 2] }), want: { url: '/api/workbench/role/update/4', method: 'post', headers: { 'Content-Type': 'application/x-www-form-urlencoded' } } },
    { name: 'status under its key', run: (r: ReturnType<typeof restResource>) => r.setStatus(4, 0), want: { url: '/api/workbench/role/status/4' } },
    { name: 'delete', run: (r: ReturnType<typeof restResource>) => r.remove(4), want: { url: '/api/workbench/role/delete/4', method: 'delete' } },
  ])('$name', async ({ run, want }) => {
    await run(restResource({ base: 'role', encoding: 'form' }));
    expect(apiRequest.mock.calls[0][0]).toMatchObject(want);
  });

  it('form bodies list the ids as name[]', async () => {
    await restResource({ base: 'role', encoding: 'form' }).create({ role_name: 'a', rules: [1, 2], status: 1 });
    expect(String((apiRequest.mock.calls[0][0] as { data: URLSearchParams }).data)).toBe('role_name=a&rules%5B%5D=1&rules%5B%5D=2&status=1');
  });

  it('a missing endpoint rejects without a request', async () => {
    await expect(restResource({ base: 'admin', paths: { create: null } }).create({})).rejects.toThrow('admin: no create endpoint');
    expect(apiRequest).not.toHaveBeenCalled();
  });
});
