// The account view's pages, one per key of the view (update is the upgrade
// feature's; team lives in team/).
import type { Feature } from '../../core/feature';
import './account.css';
// The settings rows are styled from the start, as the account's sheet is.
import '../../ui/settings.css';

export const accountFeature: Feature = {
  name: 'account',
  accountPages: [
    { key: 'account', load: () => import('./pages/AccountPage').then((m) => m.AccountPage) },
    { key: 'messages', load: () => import('./pages/MessagesPage').then((m) => m.MessagesPage) },
    { key: 'switchStore', load: () => import('./pages/SwitchStorePage').then((m) => m.SwitchStorePage) },
    { key: 'system', load: () => import('./pages/SystemPage').then((m) => m.SystemPage) },
    { key: 'appearance', load: () => import('./pages/AppearancePage').then((m) => m.AppearancePage) },
    { key: 'memory', load: () => import('./pages/MemoryPage').then((m) => m.MemoryPage) },
    { key: 'feedback', load: () => import('./pages/FeedbackPage').then((m) => m.FeedbackPage) },
    { key: 'wish', load: () => import('./pages/WishPage').then((m) => m.WishPage) },
    { key: 'team', load: () => import('./team/TeamPage').then((m) => m.TeamPage) },
    { key: 'logout', load: () => import('./pages/LogoutPage').then((m) => m.LogoutPage) },
  ],
};
