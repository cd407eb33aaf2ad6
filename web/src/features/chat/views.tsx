// The chat feature's workbench views: the chat itself (`ai`), the expert and
// plug-in pages, the app catalogue and the task center's tool page.
import { useEffect } from 'react';
import { ModuleStore } from '../../core/stores/moduleStore';
import type { ViewProps } from '../../core/workbench/views';
import { WorkbenchStore } from '../../core/workbench/workbenchStore';
import { AppCatalogue } from './AppCatalogue';
import { ChatPage } from './ChatPage';
import { startChatController } from './chatController';
import { ExpertPage, PluginPage } from './ExpertPages';
import { setNoticeSink } from './notice';
import { TaskCenter } from './TaskCenter';

export function ChatView({ toast }: ViewProps<'ai'>) {
  useEffect(() => {
    setNoticeSink(toast);
    startChatController();
  }, [toast]);
  return <ChatPage />;
}

export function ExpertView({ module, close, nav, toast }: ViewProps<'expert'>) {
  return <ExpertPage module={module} onClose={close} toast={toast} onChat={() => module && nav.pickExpert(module)} />;
}

export function PluginView({ module, close, toast }: ViewProps<'plugin'>) {
  return <PluginPage module={module} onClose={close} toast={toast} />;
}

export function CatalogueView({ view, close, nav, toast }: ViewProps<'worklist'>) {
  const title = ModuleStore((s) => s.categories.find((c) => c.code === view.key)?.name) ?? '应用';
  const open = (code: string) => {
    const m = ModuleStore.getState().byCode(code);
    const cat = m?.category;
    if (cat === 'expert' || cat === 'kb' || cat === 'plugin') nav.setView({ type: cat, key: code });
  };
  return <AppCatalogue key={view.key} cat={view.key} title={title} onClose={close} toast={toast} onOpen={open} onSummon={(m) => nav.pickExpert(m)} />;
}

export function TaskCenterView({ nav }: ViewProps<'tool'>) {
  const tasks = WorkbenchStore((s) => s.tasks);
  return <TaskCenter tasks={tasks} onOpenTask={(k) => nav.openTask(k)} />;
}
