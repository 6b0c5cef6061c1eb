// Reads palette lines (one a line, UTF-8) and prints, as a JSON array, what
// BCDice's GURPS system makes of each: its result text, or null when it
// does not take the line as a command.
// Usage: node eval.js BCDICE_PREFIX LINES_FILE
const path = require('path');
const fs = require('fs');
const { DynamicLoader } = require(path.join(process.argv[2], 'node_modules', 'bcdice'));

(async () => {
  const GameSystem = await new DynamicLoader().dynamicLoad('GURPS');
  const lines = fs.readFileSync(process.argv[3], 'utf8').split('\n');
  const results = lines.map((line) => {
    const r = GameSystem.eval(line);
    return r ? r.text : null;
  });
  process.stdout.write(JSON.stringify({ id: GameSystem.ID, results }));
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
