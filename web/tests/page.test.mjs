// The page in Debian's chromium: typed, its colours and formats chosen, its code held against
// the native ombrix-code for the same settings, copied, its preview's colours read, its
// settings kept in the address; by keyboard alone; offline once loaded; never a request
// beyond 127.0.0.1 and never a script error.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { join } from "node:path";
import { launch, serve } from "./site.mjs";
import { formats } from "./cases.mjs";

const ombrixCode = process.env.OMBRIX_CODE;
let site;
let browser;
const faults = [];

before(async () => {
  site = await serve(join(process.env.OMBRIX_WEB_BUILD, "site"));
  browser = await launch();
  await browser.context.route("**/*", (route) => {
    const url = new URL(route.request().url());
    if (url.hostname === "127.0.0.1")
      return route.continue();
    faults.push(`request to ${url.href}`);
    return route.abort();
  });
  browser.context.on("page", watch);
});

after(async () => {
  await browser?.close();
  await site?.close();
});

function watch(page) {
  page.on("pageerror", (error) => faults.push(`script error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error")
      faults.push(`console error: ${message.text()}`);
  });
}

async function open(hash = "") {
  const page = await browser.context.newPage();
  await page.goto(site.url + hash);
  await page.waitForSelector("html[data-ready=true]");
  return page;
}

// ombrix-code's bytes, or its message, for the arguments.
function native(args) {
  const run = spawnSync(ombrixCode, args, { env: { ...process.env, LC_ALL: "C" }, maxBuffer: 1 << 30 });
  assert.ok(run.status === 0 || run.status === 2, `ombrix-code ended with ${run.status}: ${run.error ?? run.stderr}`);
  return run.status === 0 ? run.stdout.toString() : run.stderr.toString().replace(/^ombrix-code: /, "").trim();
}

async function shown(page) {
  const code = await page.inputValue("#memHTML");
  return code !== "" ? code : await page.textContent("#problem");
}

// The preview's letters and their computed colours.
async function previewColours(page) {
  return page.$$eval("#preview span span", (spans) => spans.map((s) => [s.textContent, getComputedStyle(s).color]));
}

function rgbOf(hex) {
  const n = parseInt(hex, 16);
  return `rgb(${n >> 16}, ${(n >> 8) & 255}, ${n & 255})`;
}

test("follows every keystroke with ombrix-code's code, white to black in HTML at first", async () => {
  const page = await open();
  await page.focus("#edText");
  let typed = "";
  for (const key of ["П", "р", "и", " ", "&", "👍🏽", "ё"]) {
    await page.keyboard.type(key);
    typed += key;
    assert.equal(await shown(page), native(["--stops", "FFFFFF,000000", "--", typed]), `after ${typed}`);
  }
  assert.equal(await shown(page), native(["--", typed]), "the window's own code");
  await page.close();
});

test("writes every format, and previews its letters in their colours", async () => {
  const page = await open();
  await page.fill("#edText", "Ёж 👍🏽 x");
  await page.fill("#begColor", "#ff0000");
  await page.fill("#endColor", "#0000ff");
  const stops = "FF0000,0000FF";
  const letters = native(["--format", "span", "--stops", stops, "--", "Ёж 👍🏽 x"])
    .match(/color:#([0-9A-F]{6})">([^<]+)</g).map((m) => m.match(/#([0-9A-F]{6})">(.+)</).slice(1));
  for (const format of formats) {
    await page.selectOption("#cbFormat", format);
    assert.equal(await shown(page), native(["--format", format, "--stops", stops, "--", "Ёж 👍🏽 x"]), format);
    assert.deepEqual(await previewColours(page), letters.map(([hex, letter]) => [letter, rgbOf(hex)]), format);
    const background = await page.$eval("#preview", (p) => getComputedStyle(p).backgroundColor);
    const dark = !["html", "bbcode", "span"].includes(format);
    assert.equal(background === "rgb(255, 255, 255)", !dark, `${format} on ${background}`);
  }
  await page.close();
});

test("writes a long paste whole, and previews its first letters only", async () => {
  const page = await open();
  const long = "Длинный текст ".repeat(4000);  // 56,000 letters, within one argument's 128 KiB
  await page.fill("#edText", long);
  assert.equal(await page.inputValue("#memHTML"), native(["--stops", "FFFFFF,000000", "--", long]));
  assert.equal(await page.locator("#preview span span").count(), 5000);
  assert.match(await page.textContent("#preview"), /…$/);
  await page.close();
});

test("takes a middle colour pinned to a letter and any number of stops, pinned or spread", async () => {
  const page = await open();
  await page.fill("#edText", "Градиент");
  await page.check("#btnToggleOmbrixType");
  await page.fill("#midColor", "#00ff00");
  await page.fill("#MiddleColorPos", "3");
  await page.click("#btnAddStop");
  await page.click("#btnAddStop");
  const rows = page.locator("#stops li");
  await rows.nth(0).locator(".stopColour").fill("#123456");
  await rows.nth(0).locator(".stopLetter").fill("6");
  await rows.nth(1).locator(".stopColour").fill("#abcdef");
  await page.selectOption("#cbSpace", "oklch");
  await page.check("#btnBld");
  await page.check("#btnItl");
  const args = ["--stops", "FFFFFF,00FF00@3,123456@6,ABCDEF,000000", "--space", "oklch", "--bold", "--italic"];
  assert.equal(await shown(page), native([...args, "--", "Градиент"]));
  await page.selectOption("#cbFormat", "template");
  await page.fill("#edTemplate", "[%2.2x%2.2x%2.2x]%s");
  assert.equal(await shown(page), native([...args, "--template", "[%2.2x%2.2x%2.2x]%s", "--", "Градиент"]),
               "a template takes no styles, in ombrix-code's words");
  await page.uncheck("#btnBld");
  await page.uncheck("#btnItl");
  assert.equal(await shown(page), native([...args.slice(0, 4), "--template", "[%2.2x%2.2x%2.2x]%s", "--", "Градиент"]));
  assert.deepEqual(await page.$$eval(".stopRemove", (all) => all.map((b) => b.getAttribute("aria-label"))),
                   ["Убрать цвет 1", "Убрать цвет 2"]);
  await page.getByRole("button", { name: "Убрать цвет 1" }).click();
  assert.equal(await page.locator("#stops li").count(), 1);
  assert.equal(await page.getByLabel("Цвет 1", { exact: true }).inputValue(), "#abcdef");
  await page.close();
});

test("keeps its settings in the address, so that a link opens the same gradient", async () => {
  const page = await open();
  await page.fill("#edText", "Ссылка");
  await page.selectOption("#cbFormat", "minimessage");
  await page.fill("#endColor", "#ff8800");
  await page.check("#btnUndrl");
  const code = await shown(page);
  const link = new URL(page.url());
  await page.close();
  const again = await open(link.hash);
  assert.equal(await shown(again), code);
  assert.equal(await again.inputValue("#cbFormat"), "minimessage");
  await again.close();
});

test("copies the code to the clipboard", async () => {
  await browser.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: site.url });
  const page = await open();
  await page.fill("#edText", "Копия");
  await page.click("#btnCopyHTML");
  await page.waitForSelector("#copied:has-text('Скопировано')");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), await page.inputValue("#memHTML"));
  await page.close();
});

test("labels every control and reaches each by keyboard alone, with a visible focus", async () => {
  const page = await open();
  const controls = await page.$$eval("input, select, textarea, button, [tabindex='0']", (all) =>
    all.filter((e) => e.offsetParent !== null && !e.disabled).map((e) => e.id || e.className));
  const unlabelled = await page.$$eval("input, select, textarea", (all) =>
    all.filter((e) => e.labels.length === 0 && !e.getAttribute("aria-label")).map((e) => e.id));
  assert.deepEqual(unlabelled, []);
  const reached = new Set();
  for (let i = 0; i < controls.length + 2; i++) {
    await page.keyboard.press("Tab");
    const focus = await page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      return { name: e.id || e.className, outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
    });
    if (focus.name === "")
      continue;
    reached.add(focus.name);
    assert.ok(focus.outline !== "none" && focus.width >= 2, `no visible focus on ${focus.name}`);
  }
  assert.deepEqual(controls.filter((c) => !reached.has(c)), []);
  // Typed, a stop added and a format chosen with keys alone.
  await page.focus("#edText");
  await page.keyboard.type("Клавиши");
  await page.focus("#btnAddStop");
  await page.keyboard.press("Enter");
  assert.equal(await page.locator("#stops li").count(), 1);
  await page.focus("#cbFormat");
  await page.keyboard.press("ArrowDown");
  assert.equal(await page.inputValue("#cbFormat"), "bbcode");
  assert.equal(await shown(page), native(["--format", "bbcode", "--stops", "FFFFFF,FF0000,000000", "--", "Клавиши"]));
  await page.close();
});

test("works offline once loaded", async () => {
  const page = await open();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForSelector("html[data-ready=true]");
  await browser.context.setOffline(true);
  try {
    await page.reload();
    await page.waitForSelector("html[data-ready=true]");
    await page.fill("#edText", "Без сети");
    assert.equal(await shown(page), native(["--stops", "FFFFFF,000000", "--", "Без сети"]));
  } finally {
    await browser.context.setOffline(false);
    await page.close();
  }
});

test("sent nothing beyond 127.0.0.1 and met no script error", () => {
  assert.deepEqual(faults, []);
});
