// The game's logical screen (1280x720, origin top left, y down) and where the main camera
// shows a world point on it, so that the page test can touch things of the world.
export const SCREEN = { width: 1280, height: 720 };

// A world point on the logical screen, for a main camera at `cam` (world x, y) that sees
// `orthoSize` world units above and below its centre.
export function worldToScreen([wx, wy], [cx, cy], orthoSize) {
  const k = SCREEN.height / 2 / orthoSize;
  return [SCREEN.width / 2 + (wx - cx) * k, SCREEN.height / 2 - (wy - cy) * k];
}
