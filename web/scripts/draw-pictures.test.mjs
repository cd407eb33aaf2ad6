import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { drawnFiles } from './draw-pictures.mjs';

const assets = join(dirname(fileURLToPath(import.meta.url)), '../src/assets');

describe('drawn pictures', () => {
  it('are the files the drawing script writes (run node scripts/draw-pictures.mjs)', () => {
    const stale = Object.entries(drawnFiles()).filter(([file, body]) => {
      try {
        return readFileSync(join(assets, file), 'utf8') !== body;
      } catch {
        return true;
      }
    });
    expect(stale.map(([file]) => file)).toEqual([]);
  });
});
