// Standard input through npm's tinygradient: one colour per code point between two stops,
// each written as a 24-bit ANSI colour, then a reset.
import { readFileSync } from 'node:fs';
import tinygradient from 'tinygradient';

const [from, to] = process.argv.slice(2);
const letters = Array.from(readFileSync(0, 'utf8'));
const colours = tinygradient([from, to]).rgb(letters.length);
let out = '';
letters.forEach((letter, i) => {
  const { r, g, b } = colours[i].toRgb();
  out += `\x1b[38;2;${r};${g};${b}m${letter}`;
});
process.stdout.write(out + '\x1b[0m');
