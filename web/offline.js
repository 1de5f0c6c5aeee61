// Installing and playing offline: the service worker (sw.js) is registered once the game
// has started, so that everything it keeps has already come over the network and is taken
// from the browser's cache instead of being downloaded again.
(function () {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  function register() {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('Stompolis: no offline play (' + error + ')');
    });
  }
  var Module = window.Module = window.Module || {};
  var after = Module.postRun || [];
  Module.postRun = (typeof after === 'function' ? [after] : after).concat([register]);
})();
