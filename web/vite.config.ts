import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { contentPolicyPlugin } from './scripts/contentPolicy.mjs';
import { preloadFirstPage } from './scripts/preloadFirstPage.mjs';

// The product's engine is Qt WebEngine 6.4 (Chromium 102): every bundle is
// lowered to that level; scripts/check-compat.mjs checks the result.
// Every page of the build carries the Content Security Policy of the server
// profile it is built for (scripts/contentPolicy.mjs).
export default defineConfig({
  plugins: [
    react(),
    preloadFirstPage('/src/features/login/LoginPage.tsx'),
    contentPolicyPlugin(),
  ],
  base: '/',
  build: {
    target: ['chrome100', 'es2020'],
    cssTarget: ['chrome100'],
    outDir: 'dist',
    emptyOutDir: true,
    chunkSizeWarningLimit: 4096,
    // The program's own pictures stay files of the asset table (one copy, found
    // by address); other small assets are inlined as usual.
    assetsInlineLimit: (file) => (file.includes('/src/assets/') ? false : undefined),
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['./src/test/setup.ts'],
    include: ['src/**/*.test.{ts,tsx}', 'scripts/**/*.test.mjs'],
    restoreMocks: true,
    // Above the five seconds a test may wait on one condition.
    testTimeout: 20000,
  },
});
