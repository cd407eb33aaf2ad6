import { afterEach, describe, expect, it, vi } from 'vitest';
import { fireEvent, render } from '@testing-library/react';
import { AVATAR_COLOURS, avatarColourIndex, UserAvatar } from './UserAvatar';
import { connectUrl, findLocalIPv4 } from './MobileConnectPopover';
import { KeyValueGrid, SectionBlock } from './SectionBlock';

describe('UserAvatar', () => {
  it.each([
    { name: 'a lower-case Latin initial is upper-cased', who: 'alice', initial: 'A', pair: 3 },
    { name: 'the same letter upper-case has its own colours', who: 'Alice', initial: 'A', pair: 0 },
    { name: 'an empty name shows 我', who: '', initial: '我', pair: 0 },
    { name: 'a Chinese name keeps its first character', who: ' 李雷 ', initial: '李', pair: avatarColourIndex(' 李雷 ') },
  ])('$name', ({ who, initial, pair }) => {
    const { container } = render(<UserAvatar name={who} />);
    const badge = container.querySelector('.ua.ua-def') as HTMLElement;
    expect(badge.textContent).toBe(initial);
    expect(avatarColourIndex(who)).toBe(pair);
    expect(badge.style.background).toBe(hexToRgb(AVATAR_COLOURS[pair][0]));
    expect(badge.getAttribute('aria-label')).toBe(who || '用户头像');
  });

  it('falls back to the badge when the picture fails, and tries a new address again', () => {
    const { container, rerender } = render(<UserAvatar src="a.png" name="bob" size={34} />);
    fireEvent.error(container.querySelector('img')!);
    expect(container.querySelector('img')).toBeNull();
    expect(container.querySelector('.ua-def')!.textContent).toBe('B');
    rerender(<UserAvatar src="b.png" name="bob" size={34} />);
    expect(container.querySelector('img')!.getAttribute('src')).toBe('b.png');
  });
});

function hexToRgb(hex: string): string {
  const n = parseInt(hex.slice(1), 16);
  return `rgb(${(n >> 16) & 255}, ${(n >> 8) & 255}, ${n & 255})`;
}

describe('local address probe', () => {
  afterEach(() => vi.useRealTimers());

  function fakePeer(candidates: string[], fail = false) {
    const peer = {
      closed: false,
      onicecandidate: null as null | ((e: { candidate: { candidate: string } | null }) => void),
      createDataChannel: vi.fn(),
      createOffer: () => (fail ? Promise.reject(new Error('no')) : Promise.resolve({ type: 'offer' })),
      setLocalDescription: async () => {
        for (const c of candidates) peer.onicecandidate?.({ candidate: { candidate: c } });
      },
      close() {
        peer.closed = true;
      },
    };
    return peer;
  }

  it.each([
    { name: 'the first non-loopback IPv4 host candidate', cands: ['candidate:1 1 udp 1 127.0.0.1 5000 typ host', 'candidate:2 1 udp 1 192.168.1.20 5001 typ host', 'candidate:3 1 udp 1 10.0.0.2 5 typ host'], want: '192.168.1.20' },
    { name: 'mDNS names and loopback only: nothing after the timeout', cands: ['candidate:1 1 udp 1 abcd.local 5000 typ host', 'candidate:2 1 udp 1 127.0.0.2 1 typ host'], want: '' },
    { name: 'an offer that fails', cands: [], fail: true, want: '' },
  ])('$name', async ({ cands, fail, want }) => {
    vi.useFakeTimers();
    const peer = fakePeer(cands, fail);
    const got = findLocalIPv4(1200, () => peer as unknown as RTCPeerConnection);
    await vi.advanceTimersByTimeAsync(1200);
    expect(await got).toBe(want);
    expect(peer.createDataChannel).toHaveBeenCalledWith('probe');
    expect(peer.closed).toBe(true);
  });

  it('a peer that cannot be made gives an empty address', async () => {
    expect(await findLocalIPv4(1200, () => { throw new Error('no WebRTC'); })).toBe('');
  });

  it.each([
    { name: 'found address with the page port', ip: '192.168.1.20', loc: { hostname: 'app', port: '5173' }, want: 'http://192.168.1.20:5173/' },
    { name: 'the page host without a port', ip: '', loc: { hostname: '127.0.0.1', port: '' }, want: 'http://127.0.0.1/' },
  ])('QR value: $name', ({ ip, loc, want }) => {
    expect(connectUrl(ip, loc)).toBe(want);
  });
});

describe('section blocks', () => {
  it('renders the heading, description, extra part and the label/value cells', () => {
    const { container } = render(
      <SectionBlock title="订单" desc="近 7 天" extra={<button>导出</button>}>
        <KeyValueGrid items={[['单号', 'A1'], ['金额', '¥3.00']]} />
      </SectionBlock>,
    );
    expect(container.querySelector('.tk-sec > .tk-sec-h h3')!.textContent).toBe('订单');
    expect(container.querySelector('.tk-sec-extra button')!.textContent).toBe('导出');
    const cells = [...container.querySelectorAll('.tk-kv > .tk-kv-i')].map((c) => [c.querySelector('.k')!.textContent, c.querySelector('.v')!.textContent]);
    expect(cells).toEqual([['单号', 'A1'], ['金额', '¥3.00']]);
  });
});
