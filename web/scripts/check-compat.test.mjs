import { describe, expect, it } from 'vitest';
import { checkScript, checkStyle } from './check-compat.mjs';

describe('compatibility check against Chromium 102', () => {
  it.each([
    { name: 'ES2022 class features pass', src: 'class A { #x = 1; static { this.y = 2; } get x() { return this.#x; } }', bad: false },
    { name: 'optional chaining and ??= pass', src: 'let a = {}; a.b ??= a?.c?.d;', bad: false },
    { name: 'Object.hasOwn and at pass', src: 'Object.hasOwn({}, "a"); [1].at(-1);', bad: false },
    { name: 'regex v flag is newer syntax', src: 'const r = /[\\p{L}--[a-z]]/v;', bad: true },
    { name: 'toSorted is newer', src: '[3, 1].toSorted();', bad: true },
    { name: 'Object.groupBy is newer', src: 'Object.groupBy([], (x) => x);', bad: true },
    { name: 'Promise.withResolvers is newer', src: 'Promise.withResolvers();', bad: true },
    { name: 'a Set union is newer', src: 'new Set([1]).union(new Set([2]));', bad: true },
    { name: 'a union the script defines is its own', src: 'function R() {} R.prototype.union = function (o) { return o; }; new R().union(1);', bad: false },
    { name: 'a class method union is its own', src: 'class R { union(o) { return o; } } new R().union(1);', bad: false },
    { name: 'hasOwnProperty is old', src: '({}).hasOwnProperty("a"); (1).toString();', bad: false },
  ])('script: $name', ({ src, bad }) => {
    expect(checkScript(src).length > 0).toBe(bad);
  });

  it.each([
    { name: 'plain rules pass', src: 'a{color:red}:where(.b){margin:0}', bad: false },
    { name: ':has is newer', src: 'a:has(b){color:red}', bad: true },
    { name: 'container queries are newer', src: '@container (min-width:1px){a{b:c}}', bad: true },
    { name: 'dvh is newer', src: 'a{height:100dvh}', bad: true },
  ])('style: $name', ({ src, bad }) => {
    expect(checkStyle(src).length > 0).toBe(bad);
  });
});
