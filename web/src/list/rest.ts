// A REST resource of the back office: the endpoint family of one base path
// (list `lst`, `detail/:id`, `create`, `update/:id`, `delete/:id`, `status/:id`,
// `create/form`, `update/form/:id`), with per-page overrides for the families
// that bend it: another path (":id" marks where the id goes, else it is
// appended), or null for an endpoint the family does not have.
import { call, type Encoding, type Family } from './backoffice/api';

export type Verb = 'list' | 'detail' | 'create' | 'update' | 'remove' | 'status' | 'createForm' | 'updateForm';

export interface ResourceDef {
  /** The path below the family's prefix, e.g. "role" for /api/workbench/role/... */
  base: string;
  family?: Family;
  /** Body encoding of create, update and status posts (default JSON). */
  encoding?: Encoding;
  /** Body key of a status post (default `status`). */
  statusKey?: string;
  paths?: Partial<Record<Verb, string | null>>;
}

type Rec = Record<string, unknown>;

const DEFAULTS: Record<Verb, string> = {
  list: 'lst',
  detail: 'detail/:id',
  create: 'create',
  update: 'update/:id',
  remove: 'delete/:id',
  status: 'status/:id',
  createForm: 'create/form',
  updateForm: 'update/form/:id',
};

/** The path of a verb for an id (none for a verb the resource does not have). */
export function restPath(def: ResourceDef, verb: Verb, id?: string | number): string | undefined {
  const own = def.paths?.[verb];
  if (own === null) return undefined;
  const tpl = own ?? `${def.base.replace(/\/+$/, '')}/${DEFAULTS[verb]}`;
  if (id === undefined) return tpl.replace(/\/?:id$/, '');
  const safe = encodeURIComponent(String(id));
  return tpl.includes(':id') ? tpl.replace(':id', safe) : `${tpl.replace(/\/+$/, '')}/${safe}`;
}

export interface Resource {
  def: ResourceDef;
  has(verb: Verb): boolean;
  list(params: Rec): Promise<unknown>;
  detail(id: string | number): Promise<unknown>;
  create(body: Rec): Promise<unknown>;
  update(id: string | number, body: Rec): Promise<unknown>;
  remove(id: string | number): Promise<unknown>;
  setStatus(id: string | number, next: unknown): Promise<unknown>;
  createForm(): Promise<unknown>;
  updateForm(id: string | number): Promise<unknown>;
}

export function restResource(def: ResourceDef): Resource {
  const family = def.family ?? 'workbench';
  const encoding = def.encoding ?? 'json';
  const at = (verb: Verb, id?: string | number) => {
    const p = restPath(def, verb, id);
    if (p === undefined) return Promise.reject(new Error(`${def.base}: no ${verb} endpoint`));
    return Promise.resolve(p);
  };
  const get = (verb: Verb, id?: string | number, params?: Rec) => at(verb, id).then((path) => call(family, { method: 'get', path, params }));
  const post = (verb: Verb, id: string | number | undefined, body: Rec) => at(verb, id).then((path) => call(family, { method: 'post', path, body, encoding }));
  return {
    def,
    has: (verb) => restPath(def, verb) !== undefined,
    list: (params) => get('list', undefined, params),
    detail: (id) => get('detail', id),
    create: (body) => post('create', undefined, body),
    update: (id, body) => post('update', id, body),
    remove: (id) => at('remove', id).then((path) => call(family, { method: 'delete', path })),
    setStatus: (id, next) => post('status', id, { [def.statusKey ?? 'status']: next }),
    createForm: () => get('createForm'),
    updateForm: (id) => get('updateForm', id),
  };
}
