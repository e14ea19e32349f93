// The npm package installed from its tarball into an empty folder, held against the native
// ombrix-code on random requests: the same bytes, or the same refusal in the same words.
import { test, before } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readdirSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { commandLine, generator, randomCase } from "./cases.mjs";

const webBuild = process.env.OMBRIX_WEB_BUILD;
const ombrixCode = process.env.OMBRIX_CODE;
let esm;
let cjs;
let installed;

before(async () => {
  const tarball = readdirSync(webBuild).find((name) => /^ombrix-.*\.tgz$/.test(name));
  assert.ok(tarball, `no ombrix-*.tgz in ${webBuild}: run scripts/web.sh`);
  const folder = installed = mkdtempSync(join(tmpdir(), "ombrix-package-"));
  writeFileSync(join(folder, "package.json"), '{ "name": "probe", "private": true }');
  execFileSync("npm", ["install", "--offline", "--no-audit", "--no-fund", "--silent", join(webBuild, tarball)],
               { cwd: folder, stdio: "inherit" });
  // Both resolved through the package's exports, as a user's import and require are.
  writeFileSync(join(folder, "probe.mjs"), 'export * from "ombrix";');
  esm = await import(pathToFileURL(join(folder, "probe.mjs")));
  cjs = createRequire(join(folder, "probe.cjs"))("ombrix");
  await Promise.all([esm.ready, cjs.ready]);
});

function native(request) {
  const run = spawnSync(ombrixCode, commandLine(request), { env: { ...process.env, LC_ALL: "C" }, maxBuffer: 1 << 30 });
  if (run.status === 0)
    return { code: run.stdout };
  assert.equal(run.status, 2, `ombrix-code ended with ${run.status}: ${run.stderr}`);
  return { message: run.stderr.toString().replace(/^ombrix-code: /, "").replace(/\n$/, "") };
}

function packaged(api, { text, options }) {
  try {
    const code = api.gradient(text, options);
    return { code: typeof code === "string" ? Buffer.from(code, "utf8") : Buffer.from(code) };
  } catch (error) {
    assert.ok(error instanceof api.OmbrixError, `not an OmbrixError: ${error}`);
    assert.equal(typeof error.problem, "string");
    return { message: error.message };
  }
}

test("writes and refuses as ombrix-code does on random requests", () => {
  const random = generator(20270102);
  let written = 0;
  for (let i = 0; i < 400; i++) {
    const request = randomCase(random);
    const expected = native(request);
    const api = i % 2 === 0 ? esm : cjs;
    assert.deepEqual(packaged(api, request), expected, `case ${i}: ${JSON.stringify(request)}`);
    written += expected.code ? 1 : 0;
  }
  // Both roads must be walked often enough to mean something.
  assert.ok(written > 120 && written < 350, `${written} of 400 written`);
});

test("gives a string, or the bytes for Windows-1251", () => {
  const text = "Привет";
  assert.equal(typeof esm.gradient(text), "string");
  const bytes = esm.gradient(text, { encoding: "windows-1251" });
  assert.ok(bytes instanceof Uint8Array);
  assert.deepEqual(Buffer.from(bytes), native({ text, options: { encoding: "windows-1251" } }).code);
});

test("refuses what is no option of ombrix-code's before the module sees it", () => {
  const cases = [
    [{ page: "x.htm" }, /unknown option 'page'/],
    [{ bold: "yes" }, /'bold' takes true or false/],
    [{ stops: [0xff0000, 0x0000ff] }, /'stops' takes an array of strings/],
    [null, /options must be an object/],
  ];
  for (const [options, message] of cases)
    assert.throws(() => esm.gradient("text", options), { name: "TypeError", message });
  assert.throws(() => esm.gradient(42), TypeError);
});

test("names the problem of a refusal", () => {
  assert.throws(() => esm.gradient("a", {}), { name: "OmbrixError", problem: "textTooShort" });
  assert.throws(() => esm.gradient("ab", { format: "span", stops: ["FF0000", "00FF00@9"] }),
                { problem: "pinOutOfRange", message: /stop 2 of '--stops' is on letter 9/ });
});

// The module's size_t is 32 bits wide: pins beyond it, and beyond 10^12, are refused in the
// native program's words.
test("refuses pins beyond a 32-bit letter number as ombrix-code does", () => {
  const pins = [4294967295, 4294967296, 4000000000, 10 ** 12, 10 ** 12 + 1];
  for (const stops of [...pins.map((pin) => ["FF0000", `00FF00@${pin}`]), ["FF0000@5000000000", "00FF00@4000000000"],
    ["FF0000@5000000000", "00FF00@6000000000"], ["FF0000@2", "00FF00@5000000000"]]) {
    const request = { text: "abc", options: { format: "ansi", stops } };
    assert.deepEqual(packaged(esm, request), native(request), JSON.stringify(stops));
  }
});

test("reads a template beside a format alike in any order of the options", () => {
  const template = "%x%x%x%s";
  assert.equal(esm.gradient("ab", { format: "html", template }), esm.gradient("ab", { template, format: "HTML" }));
  assert.equal(esm.gradient("ab", { template }), native({ text: "ab", options: { template } }).code.toString());
  for (const options of [{ format: "json", template }, { template, format: "json" }])
    assert.throws(() => esm.gradient("ab", options), { message: "'--template' cannot go with '--format json'" });
});

test("keeps nothing of one call in the next", () => {
  const long = "x".repeat(100000);
  assert.equal(esm.gradient(long, { format: "ampersand" }).length, 100000 * 9);
  assert.equal(esm.gradient("ab", { format: "ampersand" }), "&#FFFFFFa&#000000b");
});

test("types what it takes and refuses what it does not, for TypeScript", () => {
  const tsc = fileURLToPath(new URL("node_modules/typescript/bin/tsc", import.meta.url));
  copyFileSync(fileURLToPath(new URL("usage.mts", import.meta.url)), join(installed, "usage.mts"));
  const run = spawnSync(process.execPath, [tsc, "--noEmit", "--strict", "--target", "es2022", "--module", "nodenext",
                                           "--moduleResolution", "nodenext", join(installed, "usage.mts")]);
  assert.equal(run.status, 0, run.stdout.toString());
});

test("reports the version ombrix-code prints", () => {
  const printed = execFileSync(ombrixCode, ["--version"]).toString().trim();
  assert.equal(`ombrix-code ${esm.version()}`, printed);
});
