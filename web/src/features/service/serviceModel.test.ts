import { describe, expect, it } from 'vitest';
import {
  chatTime, lastText, messageTime, parseMessage, pictureSrc, pushEffect, pushedMessage, suggestions, ticketActions, ticketTime,
} from './serviceModel';

const msg = (o: Record<string, unknown>) => parseMessage({ service_log_id: 1, uid: 7, mer_id: 101, msn_type: 1, send_type: 0, ...o });
// Friday 2024-05-10 15:30 local time.
const NOW = new Date(2024, 4, 10, 15, 30);
const sec = (...a: [number, number, number, number, number]) => Math.floor(new Date(...a).getTime() / 1000);

describe('the push merge', () => {
  const conv = [msg({ service_log_id: 5 })];
  it.each([
    ['already in the conversation', { uid: 7, mer_id: 101 }, msg({ service_log_id: 5 }), 'duplicate'],
    ['new for the open chat', { uid: 7, mer_id: 101 }, msg({ service_log_id: 6 }), 'append'],
    ['another chat of the same customer in another store', { uid: 7, mer_id: 102 }, msg({ service_log_id: 6 }), 'reload'],
    ['no chat selected', null, msg({ service_log_id: 6 }), 'reload'],
  ])('%s', (_n, sel, m, kind) => expect(pushEffect(sel, conv, m).kind).toBe(kind));

  it.each([
    ['not JSON', 'x{', false],
    ['another type', JSON.stringify({ type: 'ping', data: { service_log_id: 1 } }), false],
    ['no log id', JSON.stringify({ type: 'subscribe_push', data: { msn: 'hi' } }), false],
    ['a message', JSON.stringify({ type: 'subscribe_push', data: { service_log_id: 3, msn: 'hi' } }), true],
  ])('a frame that is %s', (_n, frame, is) => expect(pushedMessage(frame) !== null).toBe(is));
});

describe('suggestions', () => {
  const qs = (texts: Array<[string, number]>) => suggestions(texts.map(([msn, send_type], i) => msg({ service_log_id: i, msn, send_type }))).map((s) => s.q);
  it.each<[string, Array<[string, number]>, string[]]>([
    ['发货 and 券', [['什么时候发货？有券吗', 0]], ['发货与物流时效', '优惠券与活动']],
    ['no word: the first two', [['你好', 0]], ['退货退款政策', '发货与物流时效']],
    ['the customer\'s newest message, not the staff\'s', [['积分怎么用', 0], ['退货请走售后', 1]], ['会员权益说明']],
    ['all four in table order', [['到了想退，会员积分和优惠呢', 0]], ['退货退款政策', '发货与物流时效', '优惠券与活动', '会员权益说明']],
  ])('%s', (_n, texts, want) => expect(qs(texts)).toEqual(want));
});

describe('times with a fixed clock', () => {
  it.each([
    ['today', { create_time: '2024-05-10 09:05:00' }, '09:05'],
    ['yesterday: the weekday', { create_time: '2024-05-09 22:00:00' }, '周四'],
    ['six days before', { create_time: '2024-05-04 08:00:00' }, '周六'],
    ['eight days ago: month-day', { create_time: '2024-05-02 08:00:00' }, '5-2'],
    ['send_time without create_time', { send_time: sec(2024, 4, 10, 8, 1) }, '08:01'],
  ])('chat list, %s', (_n, o, want) => expect(chatTime(msg(o), NOW)).toBe(want));

  it.each([
    ['today', { send_time: sec(2024, 4, 10, 8, 1) }, '08:01'],
    ['this year', { send_time: sec(2024, 0, 3, 18, 20) }, '1-3 18:20'],
    ['another year', { send_time: sec(2023, 11, 31, 23, 59) }, '2023-12-31 23:59'],
    ['no send_time', { create_time: '2024-05-01 07:45:12' }, '07:45'],
  ])('message, %s', (_n, o, want) => expect(messageTime(msg(o), NOW)).toBe(want));

  it.each([[0, '—'], [sec(2024, 4, 10, 9, 0), '09:00'], [sec(2024, 3, 1, 9, 0), '4/1 09:00']])('ticket %s', (s, want) => expect(ticketTime(s, NOW)).toBe(want));
});

it.each([
  [null, '暂无消息'], [{ msn_type: 3, msn: '/p.png' }, '[图片]'], [{ msn_type: 4, msn: '12' }, '[卡片消息]'], [{ msn_type: 7, msn: '1' }, '[卡片消息]'], [{ msn: '<b>hi</b>' }, '<b>hi</b>'],
])('last text of %j', (o, want) => expect(lastText(o ? msg(o) : null)).toBe(want));

it.each([
  [0, ['受理', '删除']], [1, ['完成', '删除']], [2, ['关闭', '删除']], [3, ['删除']],
])('a ticket in status %i offers %j', (s, labels) => expect(ticketActions(s).map((a) => a.label)).toEqual(labels));

it.each([
  ['https://cdn.example.com/a.png', 'https://cdn.example.com/a.png'],
  ['/uploads/a.png', 'http://127.0.0.1:18380/uploads/a.png'],
  ['uploads/a.png', 'http://127.0.0.1:18380/uploads/a.png'],
  ['javascript:alert(1)', null],
  ['data:image/png;base64,AAAA', null],
  ['//evil.example/a.png', null],
  ['', null],
])('picture %s', (msn, want) => expect(pictureSrc(msn, 'http://127.0.0.1:18380/')).toBe(want));
