// The web build's speed, every figure a ratio against its baseline measured in this run:
// the module's call against libombrix's native call at 1,000,000 letters, gradient() end to
// end against the ombrix-code process on the same letters (writing to /dev/null, and run from
// Node as gradient() is, a string in and a string out), gradient() against npm's
// gradient-string at 100,000 letters in this Node, the .wasm's gzipped size, and the page's
// ready time in headless Chromium from 127.0.0.1. Prints a Markdown table.
// Usage: node bench/web/web_bench.mjs [WEB_BUILD [RELEASE_BUILD]]   (after scripts/web.sh)
import { execFileSync, spawnSync } from "node:child_process";
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const web = resolve(process.argv[2] ?? join(root, "build/web"));
const release = resolve(process.argv[3] ?? join(root, "build/release"));
const stops = ["FF0380", "00FA81"];
const runs = 9;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function timed(work, count = runs) {
  const times = [];
  for (let i = 0; i < count; i++) {
    const start = performance.now();
    work();
    times.push((performance.now() - start) / 1000);
  }
  return median(times);
}

// Latin, Cyrillic, digits and blanks, as people colour them (bench/peers/run.sh's words).
function letters(count) {
  const words = "Пример gradient text 100 Привет мир ";
  return words.repeat(Math.ceil(count / words.length)).slice(0, count);
}

async function moduleCall(text) {
  const factory = createRequire(import.meta.url)(join(web, "wasm/ombrix.js"));
  const wasm = await factory({ wasmBinary: readFileSync(join(web, "wasm/ombrix.wasm")) });
  const encoder = new TextEncoder();
  const strings = ["--format", "span", "--stops", stops.join(",")].map((arg) => {
    const bytes = encoder.encode(arg + "\0");
    const at = wasm._malloc(bytes.length);
    wasm.HEAPU8.set(bytes, at);
    return at;
  });
  const vector = wasm._malloc(4 * strings.length);
  wasm.HEAPU32.set(strings, vector >> 2);
  const bytes = encoder.encode(text);
  const at = wasm._malloc(bytes.length);
  wasm.HEAPU8.set(bytes, at);
  return timed(() => {
    if (wasm._ombrix_web_generate(vector, strings.length, at, bytes.length) !== 0)
      throw new Error("the module refused the benchmark's request");
    wasm._ombrix_web_release();
  });
}

function processRun(file, args) {
  const output = openSync("/dev/null", "w");
  try {
    return timed(() => {
      const input = openSync(file, "r");
      const run = spawnSync(join(release, "ombrix-code"), args, { stdio: [input, output, "inherit"] });
      closeSync(input);
      if (run.status !== 0)
        throw new Error(`ombrix-code ended with ${run.status}`);
    });
  } finally {
    closeSync(output);
  }
}

async function gradientStringPeer() {
  const peers = join(root, "bench/peers");
  if (!existsSync(join(peers, "node_modules/gradient-string")))
    execFileSync("npm", ["ci", "--no-audit", "--no-fund", "--silent"], { cwd: peers, stdio: "inherit" });
  process.env.FORCE_COLOR = "3";  // chalk's 24-bit colours, as ombrix's ansi format writes
  const peer = createRequire(join(peers, "package.json"))("gradient-string");
  return peer.default ?? peer;
}

async function pageReady() {
  const { launch, serve } = await import(pathToFileURL(join(root, "web/tests/site.mjs")));
  const site = await serve(join(web, "site"));
  const times = [];
  try {
    for (let i = 0; i < 5; i++) {
      const browser = await launch();
      const page = await browser.context.newPage();
      await page.goto(site.url);
      await page.waitForSelector("html[data-ready=true]");
      times.push(await page.evaluate(() => performance.getEntriesByName("ombrix-ready")[0].startTime));
      await browser.close();
    }
  } finally {
    await site.close();
  }
  return median(times) / 1000;
}

function row(name, measured, baseline, what, unit = "ms") {
  const scale = unit === "ms" ? 1000 : 1;
  const shown = (v) => (unit === "ms" ? `${(v * scale).toFixed(1)} ms` : `${Math.round(v / 1024)} KB`);
  console.log(`| ${name} | ${shown(measured)} | ${what} | ${shown(baseline)} | ${(measured / baseline).toFixed(2)}× |`);
}

// First, while this process is still small: its server's pauses would count in the page's time.
const pageTime = await pageReady();
const work = mkdtempSync(join(tmpdir(), "ombrix-web-bench-"));
const million = letters(1_000_000);
writeFileSync(join(work, "million"), million);
const { ready, gradient } = await import(pathToFileURL(join(web, "wasm/package/node.mjs")));
await ready;

console.log("| Measured | Time or size | Baseline | Its time or size | Ratio |");
console.log("|---|---|---|---|---|");
const native = Number(execFileSync(join(release, "bench/web_native_call"), [join(work, "million"), String(runs)]));
row("module call, span, 1,000,000 letters", await moduleCall(million), native, "libombrix's ombrix_generate, native");
const options = { format: "span", stops };
const spanArgs = ["--format", "span", "--stops", stops.join(",")];
const endToEnd = timed(() => gradient(million, options));
row("gradient(), span, 1,000,000 letters", endToEnd, processRun(join(work, "million"), spanArgs),
    "the ombrix-code process, file to /dev/null");
row("gradient(), span, 1,000,000 letters", endToEnd, timed(() => {
  const run = spawnSync(join(release, "ombrix-code"), spanArgs, { input: million, encoding: "utf8", maxBuffer: 1 << 30 });
  if (run.status !== 0)
    throw new Error(`ombrix-code ended with ${run.status}`);
}), "the ombrix-code process from Node, string in, string out");
const hundredThousand = letters(100_000);
const peer = await gradientStringPeer();
const ours = timed(() => gradient(hundredThousand, { format: "ansi", stops }));
const theirs = timed(() => peer(stops.map((s) => `#${s}`))(hundredThousand), 3);
row("gradient-string 3.0.0, 100,000 letters", theirs, ours, "gradient(), ansi");
const wasm = readFileSync(join(web, "wasm/ombrix.wasm"));
row("ombrix.wasm gzipped (-9)", gzipSync(wasm, { level: 9 }).length, 350 * 1024, "the 350 KB allowed", "KB");
row("page ready after navigation, 127.0.0.1", pageTime, 0.150, "the 150 ms allowed");
