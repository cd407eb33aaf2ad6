// The material library's requests under /api/workbench/attachment/: flat
// form-encoded posts, multipart uploads. The store takes them as an interface so
// tests can give it a fake.
import { call } from '../../list/backoffice/api';
import { groupsOf, itemsOf, typeCode, type MediaGroup, type MediaItem, type MediaType } from './core';

export interface ItemQuery {
  page: number;
  limit: number;
  groupId: number;
  type: MediaType;
  name: string;
}

export interface MediaApi {
  items(q: ItemQuery): Promise<{ list: MediaItem[]; count: number }>;
  groups(): Promise<MediaGroup[]>;
  uploadImage(groupId: number, file: File): Promise<unknown>;
  uploadVideo(file: File): Promise<unknown>;
  rename(id: number, name: string): Promise<unknown>;
  move(ids: number[], groupId: number): Promise<unknown>;
  remove(ids: number[]): Promise<unknown>;
  createGroup(name: string, pid: number): Promise<unknown>;
  renameGroup(id: number, name: string): Promise<unknown>;
  removeGroup(id: number): Promise<unknown>;
}

const multipart = (file: File) => {
  const fd = new FormData();
  fd.append('file', file);
  return fd;
};

export const attachmentApi: MediaApi = {
  items: (q) => call('workbench', {
    method: 'get',
    path: 'attachment/lst',
    params: { page: q.page, limit: q.limit, attachment_category_id: q.groupId, attachment_type: typeCode(q.type), attachment_name: q.name },
  }).then(itemsOf),
  groups: () => call('workbench', { method: 'get', path: 'attachment/category/formatLst' }).then(groupsOf),
  uploadImage: (groupId, file) => call('workbench', { method: 'post', path: `attachment/upload/image/${groupId}/file`, body: multipart(file) }),
  uploadVideo: (file) => call('workbench', { method: 'post', path: 'attachment/upload/video', body: multipart(file) }),
  rename: (id, name) => call('workbench', { method: 'post', path: `attachment/update/${id}`, body: { attachment_name: name }, encoding: 'flat' }),
  move: (ids, groupId) => call('workbench', { method: 'post', path: 'attachment/category', body: { ids, attachment_category_id: groupId }, encoding: 'flat' }),
  remove: (ids) => call('workbench', { method: 'delete', path: 'attachment/delete', body: { ids }, encoding: 'flat' }),
  createGroup: (name, pid) => call('workbench', { method: 'post', path: 'attachment/category/create', body: { attachment_category_name: name, pid }, encoding: 'flat' }),
  renameGroup: (id, name) => call('workbench', { method: 'post', path: `attachment/category/update/${id}`, body: { attachment_category_name: name }, encoding: 'flat' }),
  removeGroup: (id) => call('workbench', { method: 'delete', path: `attachment/category/delete/${id}` }),
};
