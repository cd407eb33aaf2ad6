// The console's shared state: the chats, the selected chat (also read through a
// ref by the socket handler), its conversation, profile and note, the input,
// the sends, and the live link while the console is shown.
import { message } from 'antd';
import { useCallback, useEffect, useRef, useState } from 'react';
import { globalToast, reportFailure } from '../../core/toast';
import { wsBase } from '../../core/serverBases';
import { uploadImage } from '../../core/uploadImage';
import { AuthStore } from '../../core/authStore';
import { setRailBadge } from '../../core/workbench/badges';
import { staleGuard, startLive, type LinkState } from './liveClient';
import { ServiceApi } from './serviceApi';
import { pushEffect, pushedMessage, sameChat, unreadTotal, type ChatMessage, type CustomerChat, type Profile } from './serviceModel';
import { SERVICE_CODE } from './unreadCount';

export function useConsole() {
  const [chats, setChats] = useState<CustomerChat[]>([]);
  const [loaded, setLoaded] = useState(false);
  const [selected, setSelectedState] = useState<CustomerChat | null>(null);
  const [conversation, setConversation] = useState<ChatMessage[]>([]);
  const [profile, setProfile] = useState<Profile | null>(null);
  const [note, setNote] = useState('');
  const [input, setInput] = useState('');
  const [sending, setSending] = useState(false);
  const [uploading, setUploading] = useState(false);
  const [link, setLink] = useState<LinkState>('连接中');
  const uid = AuthStore((s) => s.info?.uid);
  const selRef = useRef<CustomerChat | null>(null);
  const convRef = useRef<ChatMessage[]>([]);
  const guard = useRef(staleGuard()).current;

  const setConv = useCallback((next: ChatMessage[], local = true) => {
    if (local) guard.changed();
    convRef.current = next;
    setConversation(next);
  }, [guard]);

  const select = useCallback((c: CustomerChat | null) => {
    selRef.current = c;
    setSelectedState(c);
    setConv([]);
    setProfile(null);
    setNote('');
    if (!c) return;
    const started = guard.begin();
    ServiceApi.history(c.mer_id, c.uid, 50).then((list) => { if (sameChat(selRef.current, c) && guard.fresh(started)) setConv(list, false); }, () => undefined);
    ServiceApi.profile(c.mer_id, c.uid).then((p) => { if (sameChat(selRef.current, c)) { setProfile(p); setNote(p.mark); } }, () => undefined);
  }, [guard, setConv]);

  const loadChats = useCallback(async () => {
    try {
      const list = await ServiceApi.chats(100);
      setChats(list);
      setRailBadge(SERVICE_CODE, unreadTotal(list));
      const keep = list.find((c) => sameChat(c, selRef.current));
      if (keep) { selRef.current = keep; setSelectedState(keep); } else select(list[0] ?? null);
    } catch {
      /* keeps the previous list */
    } finally {
      setLoaded(true);
    }
  }, [select]);

  const pollHistory = useCallback(() => {
    const c = selRef.current;
    if (!c) return;
    const started = guard.begin();
    ServiceApi.history(c.mer_id, c.uid, 50).then((list) => {
      // A reply that began before a local change (a send, a push) would hide it.
      if (sameChat(selRef.current, c) && guard.fresh(started)) setConv(list, false);
    }, () => undefined);
  }, [guard, setConv]);

  useEffect(() => {
    ServiceApi.ensure().catch(() => undefined).finally(() => void loadChats());
  }, [loadChats]);

  useEffect(() => {
    if (uid === undefined || uid === '') return undefined;
    return startLive({
      url: `${wsBase().replace(/\/+$/, '')}?uid=${encodeURIComponent(String(uid))}`,
      onState: setLink,
      onFrame: (frame) => {
        const m = pushedMessage(frame);
        if (!m) return;
        const e = pushEffect(selRef.current, convRef.current, m);
        if (e.kind === 'append') setConv([...convRef.current, m]);
        else if (e.kind === 'reload') void loadChats();
      },
      pollHistory,
      pollChats: () => void loadChats(),
    });
  }, [uid, loadChats, pollHistory, setConv]);

  const sendRaw = useCallback(async (msn: string, type: number): Promise<boolean> => {
    const c = selRef.current;
    if (!c) return false;
    setSending(true);
    try {
      const stored = await ServiceApi.send(c.uid, c.mer_id, msn, type);
      if (sameChat(selRef.current, c) && !convRef.current.some((x) => x.service_log_id === stored.service_log_id)) setConv([...convRef.current, stored]);
      void loadChats();
      return true;
    } catch {
      return false;
    } finally {
      setSending(false);
    }
  }, [loadChats, setConv]);

  const sendText = useCallback(async () => {
    const text = input.trim();
    if (!text || !selRef.current || sending || uploading) return;
    if (await sendRaw(text, 1)) setInput('');
  }, [input, sending, uploading, sendRaw]);

  const sendCard = useCallback((id: number, type: 4 | 5) => (sending ? Promise.resolve(false) : sendRaw(String(id), type)), [sending, sendRaw]);

  const sendPicture = useCallback(async (file: File | undefined) => {
    if (!file || !selRef.current || sending || uploading) return;
    if (!file.type.startsWith('image/')) return void message.warning('请选择图片文件');
    setUploading(true);
    try {
      const url = await uploadImage(file);
      setUploading(false);
      const c = selRef.current;
      if (!c) return;
      setSending(true);
      const stored = await ServiceApi.send(c.uid, c.mer_id, url, 3);
      if (sameChat(selRef.current, c)) setConv([...convRef.current, stored]);
      void loadChats();
    } catch (e) {
      reportFailure(globalToast, e, '图片发送失败');
    } finally {
      setUploading(false);
      setSending(false);
    }
  }, [sending, uploading, loadChats, setConv]);

  const [savingNote, setSavingNote] = useState(false);
  const saveNote = useCallback(async () => {
    const c = selRef.current;
    if (!c) return;
    setSavingNote(true);
    try {
      await ServiceApi.mark(c.mer_id, c.uid, note);
      setProfile((p) => (p ? { ...p, mark: note } : p));
      setChats((cs) => cs.map((x) => (sameChat(x, c) ? { ...x, mark: note } : x)));
    } catch {
      /* the client showed why */
    } finally {
      setSavingNote(false);
    }
  }, [note]);

  return {
    chats, loaded, selected, conversation, profile, note, setNote, input, setInput, sending, uploading, link, savingNote,
    select, loadChats, sendText, sendCard, sendPicture, saveNote,
  };
}

export type ConsoleState = ReturnType<typeof useConsole>;
