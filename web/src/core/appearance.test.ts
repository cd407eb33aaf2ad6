import { afterEach, describe, expect, it, vi } from 'vitest';
import { applyAppearance, applyStoredAppearance, brandVariables, mixColour, readAppearance, saveAppearance, APPEARANCE_KEY } from './appearance';
import { LOCAL_PREFIX } from './localStore';

describe('colour mixing', () => {
  it.each([
    { name: 'a three-digit colour is expanded first', colour: '#abc', target: '#000000', amount: 0, out: '#aabbcc' },
    { name: '12 % towards black', colour: '#01CBA9', target: '#000000', amount: 0.12, out: '#01b395' },
    { name: '86 % towards white', colour: '#01CBA9', target: '#ffffff', amount: 0.86, out: '#dbf8f3' },
    { name: 'a three-digit colour mixed', colour: '#f00', target: '#ffffff', amount: 0.5, out: '#ff8080' },
    { name: 'amounts past the ends are clamped', colour: '#808080', target: '#ffffff', amount: 2, out: '#ffffff' },
    { name: 'no colour stays as it is', colour: 'red', target: '#ffffff', amount: 0.5, out: 'red' },
  ])('$name', ({ colour, target, amount, out }) => {
    expect(mixColour(colour, target, amount)).toBe(out);
  });

  it('gives the light and dark brand variables', () => {
    expect(brandVariables('#2D7FF9', false)).toEqual({ '--b': '#2D7FF9', '--bd': '#2870db', '--bl': '#e2edfe', '--b-glow': 'rgba(45, 127, 249, 0.45)' });
    expect(brandVariables('#2D7FF9', true)?.['--bl']).toBe('rgba(45, 127, 249, 0.16)');
    expect(brandVariables(null, false)).toBeNull();
  });
});

type Listener = (e: { matches: boolean }) => void;

function fakeSystem(dark: boolean) {
  const listeners = new Set<Listener>();
  const mq = {
    matches: dark,
    addEventListener: (_: string, fn: Listener) => listeners.add(fn),
    removeEventListener: (_: string, fn: Listener) => listeners.delete(fn),
  };
  vi.stubGlobal('matchMedia', () => mq);
  return {
    listeners,
    flip(to: boolean) {
      mq.matches = to;
      for (const fn of [...listeners]) fn({ matches: to });
    },
  };
}

describe('applying the appearance', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    applyAppearance(readAppearance(null));
  });
  const root = () => document.documentElement;

  it('follows a later system switch with auto, and stops when another theme is chosen', () => {
    const sys = fakeSystem(false);
    applyAppearance({ theme: 'auto', compact: true, brand: null });
    expect(root().getAttribute('data-theme')).toBe('light');
    expect(root().getAttribute('data-density')).toBe('compact');
    sys.flip(true);
    expect(root().getAttribute('data-theme')).toBe('dark');
    applyAppearance({ theme: 'light', compact: false, brand: null });
    expect(sys.listeners.size).toBe(0);
    sys.flip(true);
    expect(root().getAttribute('data-theme')).toBe('light');
  });

  it('sets the brand variables and removes them for the default', () => {
    fakeSystem(false);
    applyAppearance({ theme: 'dark', compact: false, brand: '#7C5CFF' });
    expect(root().style.getPropertyValue('--bl')).toBe('rgba(124, 92, 255, 0.16)');
    applyAppearance({ theme: 'dark', compact: false, brand: null });
    expect(root().style.getPropertyValue('--b')).toBe('');
  });

  it('stores the whole appearance, and another window applies it from the storage event', () => {
    fakeSystem(false);
    applyStoredAppearance();
    saveAppearance({ theme: 'dark', compact: false, brand: '#F5455C' });
    expect(JSON.parse(window.localStorage.getItem(LOCAL_PREFIX + APPEARANCE_KEY)!)).toEqual({ theme: 'dark', compact: false, brand: '#F5455C' });
    // What another window does: its stored value changes, then the event arrives.
    window.localStorage.setItem(LOCAL_PREFIX + APPEARANCE_KEY, JSON.stringify({ theme: 'light', compact: true, brand: null }));
    window.dispatchEvent(new StorageEvent('storage', { key: LOCAL_PREFIX + APPEARANCE_KEY }));
    expect(root().getAttribute('data-theme')).toBe('light');
    expect(root().getAttribute('data-density')).toBe('compact');
  });

  it.each([
    { raw: null, out: { theme: 'light', compact: false, brand: null } },
    { raw: { theme: 'neon', compact: 'yes', brand: 'blue' }, out: { theme: 'light', compact: false, brand: null } },
    { raw: { theme: 'auto', compact: true, brand: '#abc' }, out: { theme: 'auto', compact: true, brand: '#abc' } },
  ])('reads $raw leniently', ({ raw, out }) => {
    expect(readAppearance(raw)).toEqual(out);
  });
});
