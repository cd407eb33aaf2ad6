// The SKU table of the editor: the "批量设置" row (several specifications only),
// then one row per combination. Rows are memoised by object, and the
// combination builder keeps unchanged rows as the same objects, so renaming one
// value redraws only the rows that carry it.
import { memo, useCallback, useMemo, useRef, useState } from 'react';
import { MediaLibrary } from '../media/MediaLibrary';
import { applyBatch, blankBatchRow, rowTitle, type SkuRow } from './sku';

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
    <tr data-sku={index}>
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
  return (
    <div className="pe-sku">
      {!single && rows.length === 0 ? <div className="pe-hint">请先填写规格名与规格值，组合将自动生成</div> : null}
      <table className="bo-table pe-sku-table">
        <thead>
          <tr><th>图片</th><th>规格</th>{cols.map((c) => <th key={c.key}>{c.title}</th>)}</tr>
        </thead>
        <tbody>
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
          {rows.map((r, i) => (
            <SkuLine key={i} row={r} index={i} title={single ? '默认规格' : rowTitle(r, i)} cols={cols} onEdit={onEdit} onPick={onPick} />
          ))}
        </tbody>
      </table>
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
