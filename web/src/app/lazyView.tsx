// A component whose code loads on first render, in a Suspense boundary of its own:
// feature families stay out of the start-up bundle (the pages are served from the
// app's own scheme, where the engine keeps no compiled-code cache).
import { createElement, lazy, Suspense, type ComponentType } from 'react';

export function lazyView<P extends object>(load: () => Promise<ComponentType<P>>): ComponentType<P> {
  const Lazy = lazy(async () => ({ default: await load() })) as unknown as ComponentType<P>;
  function LazyView(props: P) {
    return <Suspense fallback={null}>{createElement(Lazy, props)}</Suspense>;
  }
  return LazyView;
}
