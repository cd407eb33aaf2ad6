// 公告: the platform's notices to the store; opening an unread one marks it read.
import '../../../list/backoffice/backoffice.css';
import { defineListPage, type Row } from '../../../list/definePage';
import { runningNo } from '../finance/runningNo';
import { NoticeDialog } from '../notices/NoticeDialog';
import { definePage } from '../page';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const unread = (r: Row) => Number(r.is_read) === 0;

export const noticeList = defineListPage({
  key: 'notice',
  list: { path: 'notice/lst', remove: 'notice/del/' },
  idKeys: ['notice_log_id', 'id'],
  pageSize: 15,
  onLoadFailure: 'empty',
  filters: [
    { kind: 'text', key: 'keyword', label: '消息名称' },
    { kind: 'dateRange', key: 'date', label: '时间选择', encode: 'slash' },
  ],
  columns: [
    { title: '序号', render: runningNo },
    {
      title: '消息名称',
      render: (r, page) => (
        <button type="button" className="bo-link" style={unread(r) ? { fontWeight: 'bold' } : { color: '#737373' }} onClick={() => page.store.getState().open('notice', r)}>
          {unread(r) ? <span className="bo-dot" style={{ color: 'red' }}>● </span> : null}{text(r.notice_title)}
        </button>
      ),
    },
    { title: '日期', key: 'create_time' },
  ],
  rowActions: [
    { label: '查看', run: { open: 'notice' } },
    { label: '删除', danger: true, run: 'delete' },
  ],
  dialogs: {
    notice: ({ row, page, close }) => (row ? <NoticeDialog row={row} toast={page.toast} onRead={() => void page.reload()} onClose={close} /> : null),
  },
  texts: { deleted: '已删除', deleteFailed: '删除失败' },
});

export const noticePage = definePage({ key: 'notice', label: '公告', routes: ['/station/notice'], titles: ['公告'], list: noticeList });
