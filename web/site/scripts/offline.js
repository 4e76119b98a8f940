import {versioned} from './release.js';

// Where the page is served (not opened from disk): installable (the
// manifest) and working offline once loaded (the service worker of this
// release, which keeps every file of it).
export function goOffline() {
  if (!location.protocol.startsWith('http')) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = versioned('manifest.webmanifest');
  document.head.append(manifest);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
}
