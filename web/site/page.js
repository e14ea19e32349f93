// The page: its controls make ombrix-code's options, the package writes the code, and the
// preview shows the letters in their colours. Everything runs here; the settings live in the
// address (after #), which never leaves the browser.
import { ready, gradient } from "./ombrix/browser.mjs";

const $ = (id) => document.getElementById(id);
const darkFormats = new Set(["minimessage", "ampersand", "bukkit", "section", "ansi", "json"]);
const previewLetters = 5000;
const previewProperties = new Set(["color", "font-weight", "font-style", "text-decoration"]);
const flags = { bold: "btnBld", italic: "btnItl", underline: "btnUndrl", strikethrough: "btnStrike", continuous: "btnContinuous" };

function hex(input) {
  return input.value.slice(1).toUpperCase();
}

function pinned(colour, letter) {
  return letter.trim() === "" ? colour : `${colour}@${letter.trim()}`;
}

// The stops in order: the start, the middle in three-colour mode, the added ones, the end.
function stops() {
  const list = [hex($("begColor"))];
  if ($("btnToggleOmbrixType").checked)
    list.push(pinned(hex($("midColor")), $("MiddleColorPos").value));
  for (const row of $("stops").children)
    list.push(pinned(hex(row.querySelector(".stopColour")), row.querySelector(".stopLetter").value));
  list.push(hex($("endColor")));
  return list;
}

/** ombrix-code's options for the page's settings, as the package takes them. */
function options() {
  const format = $("cbFormat").value;
  const chosen = { stops: stops() };
  if (format === "template")
    chosen.template = $("edTemplate").value;
  else
    chosen.format = format;
  if ($("cbSpace").value !== "rgb")
    chosen.space = $("cbSpace").value;
  for (const [name, id] of Object.entries(flags)) {
    if ($(id).checked)
      chosen[name] = true;
  }
  return chosen;
}

const entities = { "&amp;": "&", "&lt;": "<", "&gt;": ">", "&quot;": "\"", "&nbsp;": "\u00a0" };

// The styles of a span's style attribute that the preview takes, and nothing else.
function styled(span, style) {
  for (const declaration of style.split(";")) {
    const [property, value = ""] = declaration.split(":").map((part) => part.trim());
    if (previewProperties.has(property))
      span.style.setProperty(property, value);
  }
}

// The letters of the span code as nodes of their own, read from the few forms the span
// format writes; no markup of the text or a template can reach the page. A long text shows
// its first letters only, so that a pasted book does not stall the page.
function previewNodes(spanCode) {
  const box = document.createElement("span");
  const open = [box];
  let spans = 0;
  for (const [token, style] of spanCode.matchAll(/<span style="([^"]*)">|<\/span>|<br>|[^<]+|</g)) {
    const parent = open[open.length - 1];
    if (style !== undefined && ++spans > previewLetters) {
      box.append("…");
      break;
    }
    if (style !== undefined) {
      const span = document.createElement("span");
      styled(span, style);
      parent.append(span);
      open.push(span);
    } else if (token === "</span>") {
      open.length = Math.max(1, open.length - 1);
    } else if (token === "<br>") {
      parent.append(document.createElement("br"));
    } else {
      parent.append(token.replace(/\n/g, "").replace(/&(amp|lt|gt|quot|nbsp);/g, (e) => entities[e]));
    }
  }
  return box;
}

function showPreview(chosen) {
  const preview = $("preview");
  preview.classList.toggle("dark", darkFormats.has(chosen.format));
  const spanOptions = { ...chosen, format: "span" };
  delete spanOptions.template;
  let code = "";
  try {
    code = gradient($("edText").value, spanOptions);
  } catch {
    // The code's own refusal is shown above it.
  }
  preview.replaceChildren(previewNodes(code));
}

function showCode() {
  const chosen = options();
  const code = $("memHTML");
  try {
    code.value = gradient($("edText").value, chosen);
    $("problem").textContent = "";
  } catch (error) {
    code.value = "";
    $("problem").textContent = error.message;
  }
  $("btnCopyHTML").disabled = code.value === "";
  showPreview(chosen);
}

// The settings in the address, and back.
function settings() {
  const s = new URLSearchParams();
  s.set("text", $("edText").value);
  s.set("from", hex($("begColor")));
  s.set("to", hex($("endColor")));
  if ($("btnToggleOmbrixType").checked)
    s.set("middle", pinned(hex($("midColor")), $("MiddleColorPos").value));
  const added = [...$("stops").children].map((row) =>
    pinned(hex(row.querySelector(".stopColour")), row.querySelector(".stopLetter").value));
  if (added.length)
    s.set("stops", added.join(","));
  s.set("format", $("cbFormat").value);
  if ($("cbFormat").value === "template")
    s.set("template", $("edTemplate").value);
  s.set("space", $("cbSpace").value);
  for (const [name, id] of Object.entries(flags)) {
    if ($(id).checked)
      s.set(name, "1");
  }
  return s;
}

function setColour(input, text) {
  if (/^[0-9A-Fa-f]{6}$/.test(text ?? ""))
    input.value = `#${text.toLowerCase()}`;
}

function addStop(colour = "FF0000", letter = "") {
  const row = $("stopTemplate").content.firstElementChild.cloneNode(true);
  setColour(row.querySelector(".stopColour"), colour);
  row.querySelector(".stopLetter").value = letter;
  row.querySelector(".stopRemove").addEventListener("click", () => {
    row.remove();
    changed();
    $("btnAddStop").focus();
  });
  $("stops").append(row);
  return row;
}

function split(stop) {
  const [colour, letter = ""] = stop.split("@");
  return [colour, letter];
}

function applySettings(s) {
  if (s.has("text"))
    $("edText").value = s.get("text");
  setColour($("begColor"), s.get("from"));
  setColour($("endColor"), s.get("to"));
  $("btnToggleOmbrixType").checked = s.has("middle");
  if (s.has("middle")) {
    const [colour, letter] = split(s.get("middle"));
    setColour($("midColor"), colour);
    $("MiddleColorPos").value = letter;
  }
  $("stops").replaceChildren();
  for (const stop of (s.get("stops") ?? "").split(",").filter(Boolean))
    addStop(...split(stop));
  const choose = (select, value) => {
    if ([...select.options].some((o) => o.value === value))
      select.value = value;
  };
  choose($("cbFormat"), s.get("format"));
  if (s.has("template"))
    $("edTemplate").value = s.get("template");
  choose($("cbSpace"), s.get("space"));
  for (const [name, id] of Object.entries(flags))
    $(id).checked = s.get(name) === "1";
}

// Each added stop's name tells which it is, to a screen reader's user too.
function numberStops() {
  [...$("stops").children].forEach((row, i) => {
    row.querySelector(".stopName").textContent = `Цвет ${i + 1}`;
    row.querySelector(".stopRemove").setAttribute("aria-label", `Убрать цвет ${i + 1}`);
  });
}

function showModes() {
  numberStops();
  $("middleRow").hidden = !$("btnToggleOmbrixType").checked;
  $("templateRow").hidden = $("cbFormat").value !== "template";
}

function changed() {
  showModes();
  history.replaceState(null, "", `#${settings()}`);
  showCode();
}

async function copy() {
  const code = $("memHTML").value;
  try {
    await navigator.clipboard.writeText(code);
  } catch {
    $("memHTML").select();
    document.execCommand("copy");
  }
  $("copied").textContent = "Скопировано";
  setTimeout(() => { $("copied").textContent = ""; }, 2000);
}

async function start() {
  applySettings(new URLSearchParams(location.hash.slice(1)));
  showModes();
  await ready;
  document.querySelector("main").addEventListener("input", changed);
  document.querySelector("main").addEventListener("change", changed);
  $("btnAddStop").addEventListener("click", () => {
    addStop().querySelector(".stopColour").focus();
    changed();
  });
  $("btnCopyHTML").addEventListener("click", copy);
  window.addEventListener("hashchange", () => {
    applySettings(new URLSearchParams(location.hash.slice(1)));
    showModes();
    showCode();
  });
  showCode();
  document.documentElement.dataset.ready = "true";
  performance.mark("ombrix-ready");
  // Once loaded, the page works offline too.
  if ("serviceWorker" in navigator && location.protocol.startsWith("http"))
    navigator.serviceWorker.register("sw.js").catch(() => {});
}

start().catch((error) => {
  $("problem").textContent = `Не удалось запустить: ${error.message}`;
});
