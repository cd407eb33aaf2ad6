// Desktop notifications through the shell.
import { invoke } from './ipc';

export type Permission = 'granted' | 'denied' | 'default';

export function isPermissionGranted(): Promise<boolean> {
  return invoke<boolean>('notification.is_permission_granted');
}

export function requestPermission(): Promise<Permission> {
  return invoke<Permission>('notification.request_permission');
}

export function sendNotification(options: { title: string; body?: string }): Promise<void> {
  return invoke<void>('notification.notify', options);
}
