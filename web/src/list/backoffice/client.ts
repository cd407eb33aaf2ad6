// The back office's side of a declared list page: the fields of its `list`
// request (a request family, endpoint paths or a REST resource), the requests
// those make, and the reading of its list replies.
import { call, type Encoding, type Family } from './api';
import { toListPage } from '../read';
import { restResource, type ResourceDef } from '../rest';
import type { Endpoints, ListClient, ListPageDef } from '../definePage';
import type { Row, Values } from '../listCore';

declare module '../definePage' {
  /** A page's `list`: its request family, and its requests by path or as a REST resource. */
  interface ListRequest {
    family?: Family;
    /** The list's path (or the request itself); pages on a REST family give `resource` instead. */
    path?: string | ((query: Values) => Promise<unknown>);
    create?: string;
    /** Followed by the id. */
    update?: string;
    remove?: string;
    status?: string;
    /** Body encoding of create, update and status posts. */
    encoding?: Encoding;
    /** Body key of a switch post. */
    statusKey?: string;
    resource?: ResourceDef;
  }
}

function endpoints(def: ListPageDef): Endpoints {
  const req = def.list;
  if (req.resource) {
    const r = restResource({ family: req.family, ...req.resource });
    return {
      list: r.list,
      create: r.has('create') ? (body) => r.create(body) : undefined,
      update: r.has('update') ? (id, body) => r.update(id, body) : undefined,
      remove: r.has('remove') ? (id) => r.remove(id) : undefined,
      setStatus: r.has('status') ? (id, next) => r.setStatus(id, next) : undefined,
    };
  }
  const family = req.family ?? 'workbench';
  const enc = req.encoding ?? 'json';
  const list = req.path ?? '';
  return {
    list: (params) => (typeof list === 'function' ? list(params) : call(family, { method: 'get', path: list, params })),
    create: req.create ? (body) => call(family, { method: 'post', path: req.create!, body, encoding: enc }) : undefined,
    update: req.update ? (id, body) => call(family, { method: 'post', path: `${req.update}${id}`, body, encoding: enc }) : undefined,
    remove: req.remove ? (id) => call(family, { method: 'delete', path: `${req.remove}${id}` }) : undefined,
    setStatus: req.status
      ? (id, next) => call(family, { method: 'post', path: `${req.status}${id}`, body: { [req.statusKey ?? 'status']: next }, encoding: enc })
      : undefined,
  };
}

export const backOfficeClient: ListClient = {
  endpoints,
  read: (reply, def) => toListPage<Row>(reply, def.loose),
};
