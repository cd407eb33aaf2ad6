import { describe, expect, it } from 'vitest';
import type { Load } from '../core/feature';
import { FEATURES } from './features';

type Kind = 'routes' | 'windows' | 'views' | 'kbPages' | 'accountPages' | 'toolPages' | 'slots';
const keyOf: Record<Kind, (d: any) => string> = {
  routes: (d) => d.path,
  windows: (d) => d.win,
  views: (d) => d.key,
  kbPages: (d) => d.key,
  accountPages: (d) => d.key,
  toolPages: (d) => d.key,
  slots: (d) => d.key,
};
const KINDS = Object.keys(keyOf) as Kind[];

const declared = (kind: Kind) =>
  FEATURES.flatMap((f) => ((f[kind] ?? []) as Array<{ load: Load }>).map((d) => ({ feature: f.name, key: keyOf[kind](d), load: d.load })));

describe('the features\' declarations', () => {
  it('names each feature once', () => {
    const names = FEATURES.map((f) => f.name);
    expect(names.filter((n, i) => names.indexOf(n) !== i)).toEqual([]);
  });

  it.each(KINDS)('%s: no key declared twice', (kind) => {
    const keys = declared(kind).map((d) => d.key);
    expect(keys.filter((k, i) => keys.indexOf(k) !== i)).toEqual([]);
  });

  it.each(KINDS.flatMap((kind) => declared(kind).map((d) => ({ kind, ...d }))))(
    '$kind $key ($feature): the lazy module resolves to a component',
    async ({ load }) => {
      expect(typeof (await load())).toBe('function');
    },
    // A first import transforms the whole module graph; a busy machine needs the room.
    60000,
  );
});
