import { describe, expect, it } from 'vitest';
import { autoMatchText, platformLabel, priceCell, reconStep, stars, validity } from './channel';

describe('channel rules', () => {
  it.each([
    [{ message: '已扫描', matched: 3, scanned: 10 }, '已扫描（匹配 3/10）'],
    [{ matched: 0, scanned: 0 }, '自动匹配完成（匹配 0/0）'],
  ])('auto match %o says %s', (reply, text) => expect(autoMatchText(reply)).toBe(text));

  it.each([
    [0, '★★★★★', false],
    [undefined, '★★★★★', false],
    [2, '★★☆☆☆', true],
    [3, '★★★☆☆', false],
    [9, '★★★★★', false],
  ])('%s stars draw %s (bad: %s)', (star, text, bad) => expect(stars(star)).toEqual({ text, bad }));

  it.each([
    [0, '对账', 'channel/recon/do'],
    [1, '结算', 'channel/recon/settle'],
    [2, '查看', undefined],
  ])('a statement in state %s offers %s', (status, text, path) => { const s = reconStep(status); expect([s.text, s.path]).toEqual([text, path]); });

  it.each([
    [{ rule_type: 2, price: 19.9 }, '¥19.90'],
    [{ rule_type: 1, rate: 15 }, '15%'],
    [{ rule_type: 3, rate: 88 }, '88%'],
  ])('the price rule %o shows %s', (rule, text) => expect(priceCell(rule)).toBe(text));

  it.each([
    ['长期', '11-11', '长期'],
    ['11-01', '', '11-01~—'],
    ['', '', '—'],
    ['11-01', '11-11', '11-01~11-11'],
  ])('a promotion from %s to %s is valid %s', (s, e, text) => expect(validity(s, e)).toBe(text));

  it.each([['douyin', '抖音'], ['channel_mp', '微信公众号'], ['', '未知平台'], ['tmall', 'tmall']])('platform %s is labelled %s', (k, l) => expect(platformLabel(k)).toBe(l));
});
