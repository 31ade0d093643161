// The browser's gamepads reach the game through SDL's browser joystick driver, which gives every
// pad the browser's standard mapping. The triggers count as pressed once pulled past half-way, as
// on the desktop, where SDL reads them as axes; here they are the mapping's buttons 6 and 7, which
// the driver reads only by whether the browser calls them pressed, and browsers do so at a light
// pull (Chromium past 30/255 of the way). So the pads the page hands on say so from half-way.
(function () {
  if (typeof navigator === 'undefined' || !navigator.getGamepads) {
    return;
  }
  var browsers_pads = navigator.getGamepads.bind(navigator);
  var triggers = [6, 7];
  var half_way = 0.5;
  function as_the_game_counts(pad) {
    if (!pad || pad.mapping !== 'standard') {
      return pad;
    }
    var buttons = Array.prototype.slice.call(pad.buttons);
    triggers.forEach(function (number) {
      var trigger = buttons[number];
      if (trigger) {
        buttons[number] = {
          pressed: trigger.value > half_way, touched: trigger.touched, value: trigger.value
        };
      }
    });
    return {
      id: pad.id, index: pad.index, connected: pad.connected, mapping: pad.mapping,
      timestamp: pad.timestamp, axes: pad.axes, buttons: buttons
    };
  }
  navigator.getGamepads = function () {
    return Array.prototype.map.call(browsers_pads(), as_the_game_counts);
  };
})();
