// The pages' HTTP client: base URL php_base, 15000 ms, the login header and the
// two reply envelopes ({status,msg,data} with 200, {code,message,data} with
// 20000). The toasts and the forced logout arrive with the login page.
import axios, { type AxiosRequestConfig, type AxiosResponse } from 'axios';
import { getSessionToken } from './session';
import { phpBase } from './serverBases';

export const apiClient = axios.create({ timeout: 15000 });

apiClient.interceptors.request.use((config) => {
  config.baseURL = phpBase();
  const token = getSessionToken();
  if (token) config.headers.set('X-Token', `Bearer ${token}`);
  return config;
});

// The reply interceptor hands back the unwrapped body in place of the response.
apiClient.interceptors.response.use(((reply: AxiosResponse) => {
  const body = reply.data as Record<string, unknown> | unknown;
  if (body && typeof body === 'object') {
    const b = body as Record<string, unknown>;
    if (typeof b.status === 'number') {
      if (b.status !== 200) throw new Error(String(b.msg || b.message || 'Error'));
      return b.data !== undefined ? b.data : b;
    }
    if (typeof b.code === 'number') {
      if (b.code !== 20000) throw new Error(String(b.message || b.msg || 'Error'));
      return b.data !== undefined ? b.data : b;
    }
  }
  return body;
}) as unknown as (r: AxiosResponse) => AxiosResponse);

export function apiRequest<T = unknown>(config: AxiosRequestConfig): Promise<T> {
  return apiClient.request(config) as unknown as Promise<T>;
}
