// The desktop's recorded play (tests/actors/recorded_play_test.cpp), built for the browser and run
// in it: the game's state on each of its ticks matches the stored trace, as it does on Linux.
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { openGame, pageState, runTest, until } from './support.mjs';

const [site] = process.argv.slice(2);
// The test programs' pages, which scripts/build-web.sh --test puts beside the site.
const testSite = join(dirname(site), 'test-site');

await runTest('trace', testSite, async (browser, url) => {
  const page = await openGame(browser, `${url}recorded_play_test.html`, 400, 300);
  const state = await until('the test program to end', async () => {
    const now = await pageState(page);
    return ['ended', 'failed'].includes(now) && now;
  }, 900);
  assert.equal(state, 'ended', 'the test program crashed');
  const passed = '[       OK ] RecordedPlay.EveryTickMatchesTheStoredTrace';
  assert.ok(page.log.some((line) => line.startsWith(passed)), 'the trace test did not pass');
  assert.ok(page.log.includes('[  PASSED  ] 1 test.'), 'not exactly one test passed');
  assert.equal(await page.evaluate(() => document.body.dataset.exitCode), '0', 'exit code');
});
