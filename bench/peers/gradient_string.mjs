// Standard input through npm's gradient-string, two stops, to standard output; in 24-bit
// colour when --color=16m follows the stops (chalk reads it from the arguments).
import { readFileSync } from 'node:fs';
import gradient from 'gradient-string';

const [from, to] = process.argv.slice(2);
process.stdout.write(gradient([from, to])(readFileSync(0, 'utf8')));
