// 预约服务: the day's bookings as blocks in one row per staff member, over 24
// hour columns (scrolled to 9:00 at first). The day moves by "‹"/"›" or from a
// Monday-first month; the status checks and the filters reload the board.
import '../product/product.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useMemo, useRef, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { FilterGrid, LabelRow } from '../../../list/backoffice/basic';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import { readableOn } from '../../../list/backoffice/tag';
import { OrderDetailDrawer } from '../orders/OrderDetailDrawer';
import type { PageProps } from '../types';
import {
  addDays, HOUR_PX, hourLabel, mondayMonth, START_HOUR, STATUS_CHECKS, statusesSent, staffRows, WEEK_HEAD, ymd, type Block, type StaffRow,
} from './board';
import './reservation.css';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const USER_KEYS = [{ label: '昵称', value: 'nickname' }, { label: '手机号', value: 'phone' }, { label: '用户ID', value: 'uid' }];
const SERVICE_TYPES = [{ label: '请选择', value: '' }, { label: '上门服务', value: '0' }, { label: '到店服务', value: '1' }];
const VERIFY_STATUS = [{ label: '请选择', value: '' }, { label: '待核销', value: '1' }, { label: '服务中', value: '20' }, { label: '已核销', value: '2' }];
const ALL_CHECKS = STATUS_CHECKS.map((c) => c.value);

interface Typed { reservation_keyword: string; userBy: string; user: string }
const NO_TEXT: Typed = { reservation_keyword: '', userBy: 'nickname', user: '' };
interface Picks { staff_id: string; service_type: string; verify_status: string }
const NO_PICKS: Picks = { staff_id: '', service_type: '', verify_status: '' };

function MonthPicker({ day, onPick, onClose }: { day: Date; onPick(d: Date): void; onClose(): void }) {
  const [shown, setShown] = useState(new Date(day.getFullYear(), day.getMonth(), 1));
  const days = mondayMonth(shown.getFullYear(), shown.getMonth());
  const today = ymd(new Date());
  return (
    <div className="rv-cal" role="dialog">
      <div className="rv-cal-head">
        <button type="button" onClick={() => setShown(new Date(shown.getFullYear(), shown.getMonth() - 1, 1))}>‹</button>
        <span>{shown.getFullYear()}年{shown.getMonth() + 1}月</span>
        <button type="button" onClick={() => setShown(new Date(shown.getFullYear(), shown.getMonth() + 1, 1))}>›</button>
      </div>
      <div className="rv-cal-grid">
        {WEEK_HEAD.map((w) => <span key={w} className="rv-cal-week">{w}</span>)}
        {days.map((d) => (
          <button type="button" key={ymd(d)} data-day={ymd(d)}
            className={`rv-cal-day${d.getMonth() !== shown.getMonth() ? ' other' : ''}${ymd(d) === ymd(day) ? ' on' : ''}${ymd(d) === today ? ' today' : ''}`}
            onClick={() => onPick(d)}>{d.getDate()}</button>
        ))}
      </div>
      <div className="rv-cal-foot">
        <button type="button" className="bo-link" onClick={onClose}>清除</button>
        <button type="button" className="bo-link" onClick={() => onPick(new Date())}>今天</button>
      </div>
    </div>
  );
}

function BlockView({ b, onOpen }: { b: Block; onOpen(): void }) {
  const o = b.order;
  const info = (o.productInfo ?? {}) as Record<string, unknown>;
  const atStore = Number(o.order_type) === 1;
  const product = text(info.store_name ?? o.store_name);
  const tip = [o.real_name, o.user_phone, product].map(text).filter(Boolean).join(' ');
  return (
    <button type="button" className="rv-block" title={tip} style={{ left: b.left, width: b.width, borderColor: b.color, color: readableOn(b.color, '#ffffff') }} onClick={onOpen}>
      <b>{atStore ? '到店' : '上门'}</b> {text(o.real_name)}
      <span>{text(o.user_phone)}{atStore ? '' : ` ${text(o.user_address)}`}</span>
      <span>{product}</span>
    </button>
  );
}

export function ReservationBoard({ toast = () => undefined }: PageProps) {
  const [typed, setTyped] = useState<Typed>(NO_TEXT);
  const [applied, setApplied] = useState<Typed>(NO_TEXT);
  const [picks, setPicks] = useState<Picks>(NO_PICKS);
  const [day, setDay] = useState(() => new Date());
  const [checked, setChecked] = useState<number[]>(ALL_CHECKS);
  const [rows, setRows] = useState<StaffRow[]>([]);
  const [count, setCount] = useState<number | null>(null);
  const [picking, setPicking] = useState(false);
  const [openOrder, setOpenOrder] = useState<unknown>(null);
  const [staffOptions, setStaffOptions] = useState<Array<{ label: string; value: string }>>([]);
  const scroller = useRef<HTMLDivElement>(null);

  const params = useMemo(() => {
    const p: Record<string, unknown> = {
      page: 1, limit: 100, order_type: 4, reservation_keyword: applied.reservation_keyword.trim(), ...picks,
      reservation_date: ymd(day), reservation_status: statusesSent(checked, picks.verify_status),
    };
    if (applied.user.trim()) p[applied.userBy] = applied.user.trim();
    return p;
  }, [applied, picks, day, checked]);

  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: 'order/reservation/service/list', params }).then((r) => {
      if (!live) return;
      const got = staffRows(r);
      setRows(got);
      const n = Number((r as Record<string, unknown> | null)?.count);
      setCount(Number.isFinite(n) ? n : got.reduce((s, x) => s + x.blocks.length, 0));
      // The staff choice keeps every member it has seen, so filtering by one does not hide the others.
      setStaffOptions((old) => {
        const seen = new Map(old.map((o) => [o.value, o]));
        for (const s of got) if (!seen.has(s.id)) seen.set(s.id, { label: s.name, value: s.id });
        return [...seen.values()];
      });
    }, () => undefined);
    return () => { live = false; };
  }, [params]);

  useEffect(() => {
    if (scroller.current) scroller.current.scrollLeft = START_HOUR * HOUR_PX;
  }, []);

  const reset = () => {
    setTyped(NO_TEXT);
    setApplied(NO_TEXT);
    setPicks(NO_PICKS);
    setChecked(ALL_CHECKS);
    setDay(new Date());
  };
  const shownDay = ymd(day).replace(/-/g, '/');
  const toggle = (v: number) => setChecked((c) => (c.includes(v) ? c.filter((x) => x !== v) : [...c, v]));

  return (
    <div className="bo-page" data-page="orderReservation">
      <div className="bo-filter-bar">
        <FilterGrid>
          <LabelRow label="预约人员">
            <input name="reservation_keyword" value={typed.reservation_keyword} onChange={(e) => setTyped({ ...typed, reservation_keyword: e.target.value })} />
          </LabelRow>
          <LabelRow label="服务人员">
            <DropdownSelect name="staff_id" value={picks.staff_id} onChange={(e) => setPicks({ ...picks, staff_id: e.target.value })}>
              {[{ label: '请选择', value: '' }, ...staffOptions].map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
            </DropdownSelect>
          </LabelRow>
          <LabelRow label="用户搜索">
            <DropdownSelect name="userBy" value={typed.userBy} onChange={(e) => setTyped({ ...typed, userBy: e.target.value })}>
              {USER_KEYS.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
            </DropdownSelect>
            <input name="user" value={typed.user} onChange={(e) => setTyped({ ...typed, user: e.target.value })} onKeyDown={(e) => e.key === 'Enter' && setApplied(typed)} />
          </LabelRow>
          <LabelRow label="服务方式">
            <DropdownSelect name="service_type" value={picks.service_type} onChange={(e) => setPicks({ ...picks, service_type: e.target.value })}>
              {SERVICE_TYPES.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
            </DropdownSelect>
          </LabelRow>
          <LabelRow label="核销状态">
            <DropdownSelect name="verify_status" value={picks.verify_status} onChange={(e) => setPicks({ ...picks, verify_status: e.target.value })}>
              {VERIFY_STATUS.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
            </DropdownSelect>
          </LabelRow>
        </FilterGrid>
        <div className="bo-filter-buttons">
          <button type="button" className="bo-btn primary" onClick={() => setApplied(typed)}>搜索</button>
          <button type="button" className="bo-btn" onClick={reset}>重置</button>
        </div>
      </div>
      <div className="rv-head">
        <button type="button" className="bo-btn" onClick={() => setDay(addDays(day, -1))}>‹</button>
        <span className="rv-day-wrap">
          <button type="button" className="bo-btn" onClick={() => setPicking(!picking)}>{shownDay}</button>
          {picking ? <MonthPicker day={day} onClose={() => setPicking(false)} onPick={(d) => { setDay(d); setPicking(false); }} /> : null}
        </span>
        <button type="button" className="bo-btn" onClick={() => setDay(addDays(day, 1))}>›</button>
        <span className="rv-count">当日预约量 {count ?? 0}</span>
        <button type="button" className="bo-btn" onClick={() => toast('时间间隔设置请到 预约设置 页面配置', 'info')}>时间设置</button>
      </div>
      <div className="rv-board">
        <div className="rv-names">
          <div className="rv-corner" />
          {rows.map((r) => <div key={r.id} className="rv-name">{r.name}</div>)}
        </div>
        <div className="rv-scroll" ref={scroller}>
          <div className="rv-hours" style={{ width: 24 * HOUR_PX }}>
            {Array.from({ length: 24 }, (_, h) => <span key={h} style={{ width: HOUR_PX }}>{hourLabel(h)}</span>)}
          </div>
          {rows.map((r) => (
            <div key={r.id} className="rv-row" data-staff={r.id} style={{ width: 24 * HOUR_PX }}>
              {r.blocks.map((b, i) => <BlockView key={i} b={b} onOpen={() => setOpenOrder(b.order.order_id)} />)}
            </div>
          ))}
        </div>
      </div>
      {rows.length === 0 ? <div className="bo-table-note">暂无预约人员</div> : null}
      <div className="rv-checks">
        {STATUS_CHECKS.map((c) => (
          <label key={c.value}><input type="checkbox" checked={checked.includes(c.value)} onChange={() => toggle(c.value)} />{c.label}</label>
        ))}
      </div>
      {openOrder !== null ? <OrderDetailDrawer orderId={openOrder} toast={toast} onClose={() => setOpenOrder(null)} /> : null}
    </div>
  );
}
