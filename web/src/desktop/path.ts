// Standard folders of the user and of the application.
import { invoke } from './ipc';

export type BaseDirectory =
  | 'document' | 'download' | 'desktop' | 'picture' | 'home' | 'temp'
  | 'appData' | 'appLocalData' | 'appCache' | 'appLog' | 'appConfig';

export function resolveDirectory(directory: BaseDirectory): Promise<string> {
  return invoke<string>('path.resolve_directory', { directory });
}

export function join(...paths: string[]): Promise<string> {
  return invoke<string>('path.join', { paths });
}
