// DriveApi: the REST server's cloud-drive calls. The page works on the top
// level of a space, so every list, folder and upload goes with parent 0.
import { apiRequest } from '../../../core/http';
import type { Space } from './driveModel';

export const DriveApi = {
  workspace: (space: Space) => apiRequest<{ cards?: unknown } | null>({ url: '/api/work/drive/workspace', method: 'get', params: { space } }),
  items: (space: Space, kw: string) =>
    apiRequest<unknown>({ url: '/api/work/drive/items', method: 'get', params: { space, parent_id: 0, type: '', kw } }),
  folder: (space: Space, name: string) => apiRequest({ url: '/api/work/drive/folder', method: 'post', data: { space, parent_id: 0, name } }),
  rename: (id: number, name: string) => apiRequest({ url: '/api/work/drive/item/rename', method: 'post', data: { id, name } }),
  remove: (id: number) => apiRequest({ url: '/api/work/drive/item/delete', method: 'post', data: { id } }),
  share: (id: number) => apiRequest<{ url?: string } | null>({ url: '/api/work/drive/item/share', method: 'post', data: { id, expire_hours: 24 } }),
  upload: (space: Space, file: File) => {
    const form = new FormData();
    form.append('space', space);
    form.append('parent_id', '0');
    form.append('file', file);
    return apiRequest({ url: '/api/work/drive/upload', method: 'post', data: form });
  },
};
