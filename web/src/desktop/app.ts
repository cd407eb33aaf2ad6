// The application's own identity as the shell reports it.
import { invoke } from './ipc';

export function getVersion(): Promise<string> { return invoke<string>('app.version'); }
export function getName(): Promise<string> { return invoke<string>('app.name'); }
export function getIdentifier(): Promise<string> { return invoke<string>('app.identifier'); }
/** `{os, arch}`: the kernel type ("linux", "winnt", "darwin") and the architecture the program was built for. */
export function getPlatform(): Promise<unknown> { return invoke('app.platform'); }
