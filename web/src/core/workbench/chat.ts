// What the workbench asks of the AI chat. The chat page registers its controller
// when it lands; until then every call is a no-op and the chat view shows its
// placeholder.
import type { ModuleRecord } from '../stores/moduleStore';

export interface ChatController {
  reset(): void;
  newSession(): void;
  pickExpert(module: ModuleRecord): void;
  startWithExpert(module: ModuleRecord): void;
  ask(text: string): void;
  askAboutSelected(ids: Array<number | string>): void;
  restoreTask(key: string): void;
}

let controller: Partial<ChatController> | null = null;

export function setChatController(c: Partial<ChatController> | null): void {
  controller = c;
}

/** The registered controller's method, or a no-op. */
export function chat<K extends keyof ChatController>(name: K): ChatController[K] {
  const fn = controller?.[name];
  return (typeof fn === 'function' ? fn.bind(controller) : () => undefined) as ChatController[K];
}
