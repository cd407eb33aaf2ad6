// The chat feature: the chat as the workbench's `ai` view with its controller,
// the expert and plug-in pages, the app catalogue and the task center. The
// controller is wired at start; the pages load when first shown.
import type { Feature } from '../../core/feature';
import { setChatController } from '../../core/workbench/chat';
import { WorkbenchStore } from '../../core/workbench/workbenchStore';
import { chatActions, configureChat } from './chatController';
import { notice } from './notice';
import { listenToolResults } from './composer/toolResults';
import './chat.css';
// The centre views' panel frame is styled from the start, as the chat's sheet is.
import '../../ui/appPanel.css';

const views = () => import('./views');

export const chatFeature: Feature = {
  name: 'chat',
  views: [
    { key: 'ai', load: () => views().then((m) => m.ChatView) },
    { key: 'expert', load: () => views().then((m) => m.ExpertView) },
    { key: 'plugin', load: () => views().then((m) => m.PluginView) },
    { key: 'worklist', load: () => views().then((m) => m.CatalogueView) },
  ],
  toolPages: [{ key: '任务中心', load: () => views().then((m) => m.TaskCenterView) }],
  setup(ctx) {
    // The screen tools hand their results to the main window's composer.
    if (ctx.mainWindow) void listenToolResults();
    configureChat({
      switchToAi: () => WorkbenchStore.getState().openAi(),
      createTask: (expert, title) => WorkbenchStore.getState().createTask(title, expert),
      notice,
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
  },
};
