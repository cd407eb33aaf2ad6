// Markdown of agent replies: GitHub-flavoured through react-markdown, raw HTML
// shown as text (never as markup), links to the agent's own paths made absolute
// and every link opened in a new window without a referrer. A streamed reply is
// rendered block by block: settled blocks keep their element and are never
// parsed again, only the open block at the end follows the stream.
import { memo, useRef, type AnchorHTMLAttributes } from 'react';
import ReactMarkdown, { defaultUrlTransform } from 'react-markdown';
import remarkGfm from 'remark-gfm';
import { agentUrl } from '../../../core/agentHttp';
import { BlockSplitter } from './blocks';

const plugins = [remarkGfm];

function urlTransform(url: string): string {
  return defaultUrlTransform(url.startsWith('/v1/') || url.startsWith('/v2/') ? agentUrl(url) : url);
}

function Link({ node: _node, ...props }: AnchorHTMLAttributes<HTMLAnchorElement> & { node?: unknown }) {
  return <a {...props} target="_blank" rel="noopener noreferrer" />;
}

const components = { a: Link };

/** One markdown text rendered at once. */
export const MarkdownBlock = memo(function MarkdownBlock({ text }: { text: string }) {
  return (
    <ReactMarkdown remarkPlugins={plugins} components={components} urlTransform={urlTransform}>
      {text}
    </ReactMarkdown>
  );
});

const GROUP = 16;

interface GroupProps {
  blocks: readonly string[];
  from: number;
  to: number;
  /** The open block, in the group that will hold it once it settles. */
  live?: string;
}

// Blocks in groups of GROUP: a full group is skipped as one element, so a chunk
// costs the open group, not every block so far. The open block sits at its
// future index inside its group, so settling keeps its element: a block whose
// text did not change when it settled is not rendered again.
const BlockGroup = memo(
  function BlockGroup({ blocks, from, to, live }: GroupProps) {
    const out = [];
    for (let i = from; i < to; i++) out.push(<MarkdownBlock key={i} text={blocks[i]} />);
    if (live) out.push(<MarkdownBlock key={to} text={live} />);
    return <>{out}</>;
  },
  (a, b) => a.blocks === b.blocks && a.from === b.from && a.to === b.to && a.live === b.live,
);

/** A markdown text that may grow chunk by chunk. */
export function StreamMarkdown({ text }: { text: string }) {
  const splitter = useRef<BlockSplitter | null>(null);
  if (!splitter.current) splitter.current = new BlockSplitter();
  const { settled, live } = splitter.current.update(text);
  const open = live.replace(/\s+$/, '');
  const groups = [];
  const n = settled.length;
  for (let from = 0; from <= n; from += GROUP) {
    const to = Math.min(n, from + GROUP);
    const holdsLive = to === n && to < from + GROUP;
    if (from === n && !(holdsLive && open)) break;
    groups.push(<BlockGroup key={from} blocks={settled} from={from} to={to} live={holdsLive ? open : undefined} />);
  }
  return <div className="md">{groups}</div>;
}
