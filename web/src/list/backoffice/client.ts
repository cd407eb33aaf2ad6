// The back office's side of a declared list page: the fields its declarations
// name their requests by (a request family, endpoint paths or a REST
// resource), the requests those make, and the reading of its list replies.
import { call, type Encoding, type Family } from './api';
import { toListPage } from '../read';
import { restResource, type ResourceDef } from '../rest';
import type { Endpoints, ListClient, ListPageDef } from '../definePage';
import type { Row, Values } from '../listCore';

declare module '../definePage' {
  interface ClientFields {
    family?: Family;
    /** Endpoints by path; pages on a REST family give `resource` instead. */
    api?: {
      list: string | ((query: Values) => Promise<unknown>);
      create?: string;
      /** Followed by the id. */
      update?: string;
      remove?: string;
      status?: string;
      /** Body encoding of create, update and status posts. */
      encoding?: Encoding;
      /** Body key of a switch post. */
      statusKey?: string;
    };
    resource?: ResourceDef;
  }
}

function endpoints(def: ListPageDef): Endpoints {
  if (def.resource) {
    const r = restResource({ family: def.family, ...def.resource });
    return {
      list: r.list,
      create: r.has('create') ? (body) => r.create(body) : undefined,
      update: r.has('update') ? (id, body) => r.update(id, body) : undefined,
      remove: r.has('remove') ? (id) => r.remove(id) : undefined,
      setStatus: r.has('status') ? (id, next) => r.setStatus(id, next) : undefined,
    };
  }
  const api = def.api ?? { list: '' };
  const family = def.family ?? 'workbench';
  const enc = api.encoding ?? 'json';
  const { list } = api;
  return {
    list: (params) => (typeof list === 'function' ? list(params) : call(family, { method: 'get', path: list, params })),
    create: api.create ? (body) => call(family, { method: 'post', path: api.create!, body, encoding: enc }) : undefined,
    update: api.update ? (id, body) => call(family, { method: 'post', path: `${api.update}${id}`, body, encoding: enc }) : undefined,
    remove: api.remove ? (id) => call(family, { method: 'delete', path: `${api.remove}${id}` }) : undefined,
    setStatus: api.status
      ? (id, next) => call(family, { method: 'post', path: `${api.status}${id}`, body: { [api.statusKey ?? 'status']: next }, encoding: enc })
      : undefined,
  };
}

export const backOfficeClient: ListClient = {
  endpoints,
  read: (reply, def) => toListPage<Row>(reply, def.loose),
};
