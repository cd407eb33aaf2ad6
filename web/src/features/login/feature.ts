// The login: the "/login" route (password, SMS and QR code login, registration).
import type { Feature } from '../../core/feature';

export const loginFeature: Feature = {
  name: 'login',
  routes: [{ path: '/login', title: '登录', auth: false, load: () => import('./LoginPage').then((m) => m.LoginPage) }],
};
