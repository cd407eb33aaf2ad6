import { beforeEach, describe, expect, it } from 'vitest';
import { installFakeIpc } from '../test/fakeIpc';
import { platformLabel, resetPlatformForTests, runningPlatform } from './platform';

describe('platformLabel', () => {
  it.each([
    { os: 'linux', arch: 'x86_64', want: 'Linux x64' },
    { os: 'winnt', arch: 'x86_64', want: 'Windows x64' },
    { os: 'darwin', arch: 'arm64', want: 'macOS arm64' },
    { os: 'winnt', arch: 'i386', want: 'Windows x86' },
    { os: 'haiku', arch: 'sparc64', want: 'haiku sparc64' },
    { os: 'linux', arch: '', want: 'Linux' },
  ])('$os $arch', ({ os, arch, want }) => {
    expect(platformLabel({ os, arch })).toBe(want);
  });
});

describe('runningPlatform', () => {
  beforeEach(() => resetPlatformForTests());

  it('asks the shell once', async () => {
    const ipc = installFakeIpc({ 'app.platform': () => ({ os: 'linux', arch: 'x86_64' }) });
    expect(await runningPlatform()).toEqual({ os: 'linux', arch: 'x86_64' });
    expect(await runningPlatform()).toEqual({ os: 'linux', arch: 'x86_64' });
    expect(ipc.calls.filter((c) => c.cmd === 'app.platform')).toHaveLength(1);
  });

  it.each([
    { name: 'a failure', answer: () => Promise.reject('unknown operation') },
    { name: 'an answer of another shape', answer: () => 'linux' },
    { name: 'an empty system name', answer: () => ({ os: '', arch: 'x86_64' }) },
  ])('is null for $name', async ({ answer }) => {
    installFakeIpc({ 'app.platform': answer });
    expect(await runningPlatform()).toBeNull();
  });
});
