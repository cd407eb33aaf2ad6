// The permission tree of a role: nodes {id, title, children} from the server's
// role form, the tri-state of each box for the ticked ids, ticking a node with
// its whole branch, and the `rules` a save sends.
import type { Rule } from '../../../list/rules';

export interface PermNode {
  id: number;
  title: string;
  children: PermNode[];
}

export type TriState = 'on' | 'ind' | 'off';

type Rec = Record<string, unknown>;
const isRec = (v: unknown): v is Rec => typeof v === 'object' && v !== null && !Array.isArray(v);

function readNodes(raw: unknown): PermNode[] {
  if (!Array.isArray(raw)) return [];
  return raw.filter(isRec).flatMap((n) => {
    const id = Number(n.id ?? n.value);
    if (!Number.isFinite(id)) return [];
    return [{ id, title: String(n.title ?? n.label ?? id), children: readNodes(n.children) }];
  });
}

/** The tree of the `rules` rule: its `props.data`, else its `options`. */
export function permTreeOf(rule: Rule | undefined): PermNode[] {
  if (!rule) return [];
  const data = isRec(rule.props) && Array.isArray(rule.props.data) ? rule.props.data : rule.options;
  return readNodes(data);
}

/** The ticked ids a rule's value carries (a list of ids, or ids as text). */
export function tickedOf(value: unknown): number[] {
  const list = Array.isArray(value) ? value : typeof value === 'string' && value ? value.split(',') : [];
  return list.map(Number).filter(Number.isFinite);
}

export function branchIds(node: PermNode): number[] {
  return [node.id, ...node.children.flatMap(branchIds)];
}

export function allIds(tree: readonly PermNode[]): number[] {
  return tree.flatMap(branchIds);
}

/** On when the node and its whole branch are ticked; partly on when any of them is. */
export function triState(node: PermNode, ticked: ReadonlySet<number>): TriState {
  const ids = branchIds(node);
  const n = ids.filter((id) => ticked.has(id)).length;
  return n === ids.length ? 'on' : n > 0 ? 'ind' : 'off';
}

/** Ticks or clears the node together with all its descendants. */
export function tick(node: PermNode, ticked: readonly number[], on: boolean): number[] {
  const branch = new Set(branchIds(node));
  const rest = ticked.filter((id) => !branch.has(id));
  return on ? [...rest, ...branchIds(node)] : rest;
}

/**
 * The ids a save sends, depth first with children before their parent: a node
 * goes in when its id is ticked, or when it has children and all of them went in.
 */
export function collectRules(tree: readonly PermNode[], ticked: ReadonlySet<number>): number[] {
  const out: number[] = [];
  const visit = (node: PermNode): boolean => {
    const kids = node.children.map(visit);
    const included = ticked.has(node.id) || (node.children.length > 0 && kids.every(Boolean));
    if (included) out.push(node.id);
    return included;
  };
  tree.forEach(visit);
  return out;
}
