// The receipt printers' form: the defaults, the form values of a row (the
// defaults overlaid with the row's non-empty values), the copy count and the
// fields each printer type asks for.
type Rec = Record<string, unknown>;

export const PRINTER_TYPES = [{ label: '易联云打印机', value: 0 }, { label: '飞鹅云打印机', value: 1 }];

export const PRINTER_DEFAULTS = {
  type: 0,
  printer_name: '',
  printer_appkey: '',
  printer_appid: '',
  printer_secret: '',
  printer_terminal: '',
  times: 1,
  print_type: 1,
  status: 1,
};

export type PrinterValues = typeof PRINTER_DEFAULTS;

/** The copies to print: a whole number of at least 1; anything else is 1. */
export function copies(v: unknown): number {
  const n = Number(v);
  return Number.isInteger(n) && n >= 1 ? n : 1;
}

/** The form of a printer row, or of a new printer. */
export function printerForm(row: Rec | null): PrinterValues {
  const out: Rec = { ...PRINTER_DEFAULTS };
  for (const k of Object.keys(PRINTER_DEFAULTS)) {
    const v = row?.[k];
    if (v !== undefined && v !== null && v !== '') out[k] = typeof PRINTER_DEFAULTS[k as keyof PrinterValues] === 'number' ? Number(v) : String(v);
  }
  return out as PrinterValues;
}

export interface PrinterField {
  key: 'printer_appkey' | 'printer_appid' | 'printer_secret' | 'printer_terminal';
  label: string;
  placeholder?: string;
  secret?: boolean;
}

/** The account fields of a printer type, in the order shown. */
export function printerFields(type: number): PrinterField[] {
  if (type === 1) {
    return [
      { key: 'printer_appid', label: 'USER' },
      { key: 'printer_appkey', label: 'UKEY' },
      { key: 'printer_terminal', label: '飞鹅云SN', placeholder: '请输入飞鹅云打印机SN' },
    ];
  }
  return [
    { key: 'printer_appkey', label: '应用ID' },
    { key: 'printer_appid', label: '用户ID' },
    { key: 'printer_secret', label: '应用密匙', secret: true },
    { key: 'printer_terminal', label: '终端号', placeholder: '请输入打印机终端号' },
  ];
}

/** The body of a save: texts trimmed, the copy count mended, no secret for a type without one. */
export function printerBody(v: PrinterValues): Rec {
  const shown = new Set(printerFields(v.type).map((f) => f.key));
  const text = (k: keyof PrinterValues) => String(v[k] ?? '').trim();
  return {
    type: v.type,
    printer_name: text('printer_name'),
    printer_appkey: shown.has('printer_appkey') ? text('printer_appkey') : '',
    printer_appid: shown.has('printer_appid') ? text('printer_appid') : '',
    printer_secret: shown.has('printer_secret') ? text('printer_secret') : '',
    printer_terminal: text('printer_terminal'),
    times: copies(v.times),
    print_type: Number(v.print_type) === 2 ? 2 : 1,
    status: Number(v.status) === 1 ? 1 : 0,
  };
}
