// The SKU table of the editor: the "批量设置" row (several specifications only),
// then one row per combination. Rows are memoised by object, and the
// combination builder keeps unchanged rows as the same objects, so renaming one
// value redraws only the rows that carry it. Up to 625 rows: only those in view
// of the table's own scroll box are drawn, at one fixed height, between two
// spacers, since laying out every row's cells cost more than the rest together.
import './product.css';
import '../../../list/backoffice/backoffice.css';
import { memo, useCallback, useMemo, useRef, useState } from 'react';
import { MediaLibrary } from '../../../ui/media/MediaLibrary';
import { rowWindow } from './rowWindow';
import { applyBatch, blankBatchRow, rowTitle, type SkuRow } from './sku';

/** A row's fixed height, the scroll box's height and the rows drawn beyond the view on each side (px, px, rows). */
export const SKU_ROW_HEIGHT = 57;
export const SKU_VIEW_HEIGHT = 560;
const OVERSCAN = 6;

export interface SkuColumns {
  member: boolean;
  commission: boolean;
}

type Col = { key: keyof SkuRow & string; title: string; text?: boolean };

export function skuColumns(c: SkuColumns): Col[] {
  return [
    { key: 'price', title: '售价' },
    { key: 'cost', title: '成本价' },
    { key: 'ot_price', title: '划线价' },
    { key: 'stock', title: '库存' },
    { key: 'weight', title: '重量(g)' },
    { key: 'volume', title: '体积(m³)' },
    ...(c.member ? [{ key: 'svip_price', title: '会员价' } as Col] : []),
    ...(c.commission ? [{ key: 'extension_one', title: '一级返佣' } as Col, { key: 'extension_two', title: '二级返佣' } as Col] : []),
    { key: 'bar_code', title: '条形码', text: true },
  ];
}

interface RowProps {
  row: SkuRow;
  index: number;
  title: string;
  cols: Col[];
  onEdit(index: number, key: string, value: unknown): void;
  onPick(index: number): void;
}

const SkuLine = memo(function SkuLine({ row, index, title, cols, onEdit, onPick }: RowProps) {
  return (
    <tr data-sku={index} style={{ height: SKU_ROW_HEIGHT }}>
      <td>
        <button type="button" className="pe-sku-pic" onClick={() => onPick(index)}>{row.image ? <img src={row.image} alt="" /> : '+'}</button>
      </td>
      <td className="pe-sku-title">{title}</td>
      {cols.map((c) => (
        <td key={c.key}>
          <input name={c.key} type={c.text ? 'text' : 'number'} value={String(row[c.key] ?? '')} onChange={(e) => onEdit(index, c.key, e.target.value)} />
        </td>
      ))}
    </tr>
  );
});

export function SkuTable({ rows, onChange, columns, single }: {
  rows: SkuRow[];
  onChange(rows: SkuRow[]): void;
  columns: SkuColumns;
  /** One specification: one row titled "默认规格" and no batch row. */
  single?: boolean;
}) {
  const [batch, setBatch] = useState<SkuRow>(blankBatchRow);
  // -1 is the batch row's picture.
  const [picking, setPicking] = useState<number | null>(null);
  const { member, commission } = columns;
  const cols = useMemo(() => skuColumns({ member, commission }), [member, commission]);
  const edit = (i: number, key: string, value: unknown) => onChange(rows.map((r, j) => (j === i ? { ...r, [key]: value } : r)));
  // Stable handlers for the memoised rows, calling the latest render's edit.
  const editRef = useRef(edit);
  editRef.current = edit;
  const onEdit = useCallback((i: number, key: string, value: unknown) => editRef.current(i, key, value), []);
  const onPick = useCallback((i: number) => setPicking(i), []);
  const applyNow = (b: SkuRow) => rows.length > 0 && onChange(applyBatch(b, rows));
  // The first row in view; redrawn only when the scroll crosses a row.
  const [first, setFirst] = useState(0);
  const onScroll = (e: React.UIEvent<HTMLDivElement>) => setFirst(Math.floor(e.currentTarget.scrollTop / SKU_ROW_HEIGHT));
  const win = rowWindow(first * SKU_ROW_HEIGHT, SKU_VIEW_HEIGHT, SKU_ROW_HEIGHT, rows.length, OVERSCAN);
  const span = cols.length + 2;
  return (
    <div className="pe-sku">
      {!single && rows.length === 0 ? <div className="pe-hint">请先填写规格名与规格值，组合将自动生成</div> : null}
      <div className="pe-sku-scroll" style={{ maxHeight: SKU_VIEW_HEIGHT }} onScroll={onScroll}>
      <table className="bo-table pe-sku-table">
        <thead>
          <tr><th>图片</th><th>规格</th>{cols.map((c) => <th key={c.key}>{c.title}</th>)}</tr>
          {single ? null : (
            <tr className="pe-sku-batch" onBlur={(e) => !e.currentTarget.contains(e.relatedTarget as Node | null) && applyNow(batch)}>
              <td><button type="button" className="pe-sku-pic" onClick={() => setPicking(-1)}>{batch.image ? <img src={batch.image} alt="" /> : '+'}</button></td>
              <td className="pe-sku-title">批量设置</td>
              {cols.map((c) => (
                <td key={c.key}>
                  <input name={`batch_${c.key}`} type={c.text ? 'text' : 'number'} value={String(batch[c.key] ?? '')} onChange={(e) => setBatch({ ...batch, [c.key]: e.target.value })} />
                </td>
              ))}
            </tr>
          )}
        </thead>
        <tbody>
          {win.before > 0 ? <tr className="pe-sku-gap" aria-hidden style={{ height: win.before }}><td colSpan={span} /></tr> : null}
          {rows.slice(win.start, win.end).map((r, k) => {
            const i = win.start + k;
            return <SkuLine key={i} row={r} index={i} title={single ? '默认规格' : rowTitle(r, i)} cols={cols} onEdit={onEdit} onPick={onPick} />;
          })}
          {win.after > 0 ? <tr className="pe-sku-gap" aria-hidden style={{ height: win.after }}><td colSpan={span} /></tr> : null}
        </tbody>
      </table>
      </div>
      <MediaLibrary open={picking !== null} onClose={() => setPicking(null)} onConfirm={(urls) => {
        const url = urls[0] ?? '';
        const at = picking;
        setPicking(null);
        if (!url || at === null) return;
        if (at === -1) {
          const b = { ...batch, image: url };
          setBatch(b);
          applyNow(b);
        } else edit(at, 'image', url);
      }} />
    </div>
  );
}
