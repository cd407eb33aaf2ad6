// Plugs the AI pages into the workbench: the chat as the `ai` view with its
// controller, the expert and plug-in pages, the app catalogue and the task center.
import { useEffect } from 'react';
import { ModuleStore } from '../../core/stores/moduleStore';
import { setChatController } from '../workbench/chat';
import { registerToolPage, registerView, type ViewProps } from '../../app/registry';
import { WorkbenchStore } from '../workbench/workbenchStore';
import { lazyView } from '../../app/lazyView';
import { chatActions, configureChat, startChatController } from './chatController';

// The pages load when first shown; the controller above is needed at start.
const AppCatalogue = lazyView(() => import('./AppCatalogue').then((m) => m.AppCatalogue));
const ChatPage = lazyView(() => import('./ChatPage').then((m) => m.ChatPage));
const ExpertPage = lazyView(() => import('./ExpertPages').then((m) => m.ExpertPage));
const PluginPage = lazyView(() => import('./ExpertPages').then((m) => m.PluginPage));
const TaskCenter = lazyView(() => import('./TaskCenter').then((m) => m.TaskCenter));
import './chat.css';

let noticeSink: (text: string) => void = () => undefined;

function ChatView({ toast }: ViewProps<'ai'>) {
  useEffect(() => {
    noticeSink = toast;
    startChatController();
  }, [toast]);
  return <ChatPage />;
}

function ExpertView({ module, close, nav, toast }: ViewProps<'expert'>) {
  return <ExpertPage module={module} onClose={close} toast={toast} onChat={() => module && nav.pickExpert(module)} />;
}

function PluginView({ module, close, toast }: ViewProps<'plugin'>) {
  return <PluginPage module={module} onClose={close} toast={toast} />;
}

function CatalogueView({ view, close, nav, toast }: ViewProps<'worklist'>) {
  const title = ModuleStore((s) => s.categories.find((c) => c.code === view.key)?.name) ?? '应用';
  const open = (code: string) => {
    const m = ModuleStore.getState().byCode(code);
    const cat = m?.category;
    if (cat === 'expert' || cat === 'kb' || cat === 'plugin') nav.setView({ type: cat, key: code });
  };
  return <AppCatalogue key={view.key} cat={view.key} title={title} onClose={close} toast={toast} onOpen={open} onSummon={(m) => nav.pickExpert(m)} />;
}

function TaskCenterView({ nav }: ViewProps<'tool'>) {
  const tasks = WorkbenchStore((s) => s.tasks);
  return <TaskCenter tasks={tasks} onOpenTask={(k) => nav.openTask(k)} />;
}

let registered = false;

export function registerAiPages(): void {
  if (registered) return;
  registered = true;
  configureChat({
    switchToAi: () => WorkbenchStore.getState().openAi(),
    createTask: (expert, title) => WorkbenchStore.getState().createTask(title, expert),
    notice: (text) => noticeSink(text),
    setChatExpert: (m) => WorkbenchStore.getState().setChatExpert(m),
  });
  setChatController({
    reset: chatActions.reset,
    newSession: chatActions.newSession,
    pickExpert: chatActions.pickExpert,
    startWithExpert: chatActions.startWithExpert,
    ask: chatActions.ask,
    askAboutSelected: chatActions.askAboutSelected,
    restoreTask: chatActions.restoreTask,
  });
  registerView('ai', ChatView);
  registerView('expert', ExpertView);
  registerView('plugin', PluginView);
  registerView('worklist', CatalogueView);
  registerToolPage('任务中心', TaskCenterView);
}

registerAiPages();
