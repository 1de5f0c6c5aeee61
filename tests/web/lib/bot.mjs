// A player made of keys for the cities whose buildings must fall (the first level's kind):
// it walks to the nearest standing building, jumps onto its wall, climbs to the lowest
// row still whole and bites until the building collapses, then goes on to the next. It
// reads the game through the test hooks and plays only through the page's keyboard.
import { END_WIN, state } from './game.mjs';

const WALL_BITE_HEIGHT = 130; // the bite from a wall reaches this far above the feet
const ROW_TOLERANCE = 20;
const JUMP_DISTANCE = 60; // the wall is jumped at from this close
const WALL_REACH = 20;
const RETREAT_DISTANCE = 150; // after overshooting a wall, back off this far

function decide(s, memory) {
  const want = { walk: 0, climb: 0, jump: false, bite: false };
  const dino = s.dino;
  const standing = s.buildings ?? [];
  if (!dino || standing.length === 0) return want;
  // Keep the building being worked on while it stands, else the nearest one.
  let target = standing.find((b) => b[0] === memory.targetLeft);
  if (!target) {
    target = standing.reduce((best, b) =>
      Math.abs((b[0] + b[1]) / 2 - dino.x) < Math.abs((best[0] + best[1]) / 2 - dino.x) ? b : best);
    memory.targetLeft = target[0];
  }
  const [left, right, lowest] = target;
  const middle = (left + right) / 2;
  if (dino.climbing) {
    if (lowest >= 0) {
      const dy = lowest - (dino.y + WALL_BITE_HEIGHT);
      if (dy > ROW_TOLERANCE) want.climb = 1;
      if (dy < -ROW_TOLERANCE) want.climb = -1;
    }
    want.bite = true;
    return want;
  }
  if (dino.air) {
    want.walk = dino.x < middle ? 1 : -1;
    return want;
  }
  const fromLeft = dino.x < middle;
  const ahead = fromLeft ? left - dino.x : dino.x - right;
  if (memory.retreat) {
    // Backing off ends at the distance, or where the street's end stops the dinosaur.
    const stopped = memory.lastX === dino.x;
    memory.lastX = dino.x;
    if (ahead < RETREAT_DISTANCE && !stopped) {
      want.walk = memory.retreat;
      return want;
    }
    memory.retreat = 0;
    memory.lastX = null;
  }
  if (ahead <= 2) {
    memory.retreat = fromLeft ? -1 : 1;
    want.walk = memory.retreat;
    return want;
  }
  want.walk = fromLeft ? 1 : -1;
  want.jump = ahead <= JUMP_DISTANCE && ahead > WALL_REACH / 4;
  return want;
}

// Plays until the level is won (resolves with the last state) or `seconds` have passed.
export async function winLevel(page, seconds) {
  const held = new Set();
  const hold = async (key, down) => {
    if (down === held.has(key)) return;
    if (down) {
      held.add(key);
      await page.keyboard.down(key);
    } else {
      held.delete(key);
      await page.keyboard.up(key);
    }
  };
  const memory = { targetLeft: null, retreat: 0 };
  const start = Date.now();
  let s = await state(page);
  try {
    while (Date.now() - start < seconds * 1000) {
      if (s.end === END_WIN) return s;
      if (!s.dino) break;
      const want = decide(s, memory);
      await hold('ArrowLeft', want.walk < 0);
      await hold('ArrowRight', want.walk > 0);
      await hold('ArrowUp', want.climb > 0);
      await hold('ArrowDown', want.climb < 0);
      // One bite or jump per press: a wanted one is pressed and let go on the next look.
      await hold('KeyX', want.bite && !held.has('KeyX'));
      await hold('KeyZ', want.jump && !held.has('KeyZ'));
      await new Promise((resolve) => setTimeout(resolve, 40));
      s = await state(page);
    }
  } finally {
    for (const key of [...held]) await hold(key, false);
  }
  return s;
}
