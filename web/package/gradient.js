// The package's entry over the WebAssembly module: gradient(text, options), the options
// spelt as ombrix-code's arguments, so that the module's rules and messages are ombrix-code's.
// Joined after emscripten's factory (createOmbrixModule) and before a loader of its own that
// gives wasmBytes() and the exports.

/** A request that ombrix-code refuses: its message, and the problem's name. */
class OmbrixError extends Error {
  constructor(message, problem) {
    super(message);
    this.name = "OmbrixError";
    this.problem = problem;
  }
}

// Each option and the kind of value it takes; the flags are ombrix-code's switches.
const optionKinds = {
  format: "text", stops: "stops", space: "text", template: "text", encoding: "text",
  bold: "flag", italic: "flag", underline: "flag", strikethrough: "flag", continuous: "flag", lines: "flag",
};

let wasm = null;
const encoder = new TextEncoder();
const decoder = new TextDecoder();

const ready = Promise.resolve()
  .then(wasmBytes)
  .then((bytes) => createOmbrixModule({ wasmBinary: bytes }))
  .then((instance) => { wasm = instance; });

function optionName(key) {
  return "--" + key.replace(/[A-Z]/g, (c) => "-" + c.toLowerCase());
}

// The options go to the module in one order whatever the object's, as the Python module reads
// them: a template with html, the default format, is a template, and beside any other format
// it is refused; the values are read before what they must go with is checked.
const argumentOrder = ["template", "format", "stops", "space", "encoding"];

function orderOf(key, value) {
  if (key === "format" && value.toLowerCase() === "html")
    return -1;
  const rank = argumentOrder.indexOf(key);
  return rank < 0 ? argumentOrder.length : rank;
}

function argumentsOf(options) {
  if (options === null || typeof options !== "object")
    throw new TypeError("gradient: the options must be an object");
  const given = [];
  for (const [key, value] of Object.entries(options)) {
    const kind = optionKinds[key];
    if (kind === undefined)
      throw new TypeError(`gradient: unknown option '${key}'`);
    if (value === undefined || value === false)
      continue;
    if (kind === "flag" && value !== true)
      throw new TypeError(`gradient: '${key}' takes true or false`);
    if (kind === "flag")
      given.push([key, [optionName(key)]]);
    else if (kind === "stops" && Array.isArray(value) && value.every((s) => typeof s === "string"))
      given.push([key, [optionName(key), value.join(",")]]);
    else if (typeof value === "string")
      given.push([key, [optionName(key), value]]);
    else
      throw new TypeError(`gradient: '${key}' takes ${kind === "stops" ? "an array of strings" : "a string"}`);
  }
  return given.map(([key, args]) => [orderOf(key, args.at(-1)), args])
    .sort((a, b) => a[0] - b[0]).flatMap(([, args]) => args);
}

// Memory of the module's, or the C interface's refusal for want of it (malloc gives 0).
function allocate(size) {
  const at = wasm._malloc(size);
  if (at === 0)
    throw new OmbrixError("not enough memory for the gradient", "outOfMemory");
  return at;
}

// Copies the strings into the module's memory, each ended by a zero byte; returns their
// addresses, and the address of the array of them.
function copyArguments(args) {
  const pointers = [];
  try {
    for (const arg of args) {
      const bytes = encoder.encode(arg + "\0");
      const at = allocate(bytes.length);
      pointers.push(at);
      wasm.HEAPU8.set(bytes, at);
    }
    const vector = allocate(4 * pointers.length + 4);
    wasm.HEAPU32.set(pointers, vector >> 2);
    return { pointers, vector };
  } catch (error) {
    pointers.forEach((at) => wasm._free(at));
    throw error;
  }
}

function copyText(text) {
  // UTF-8 takes at most three bytes for each UTF-16 unit.
  const room = 3 * text.length + 1;
  const at = allocate(room);
  const { written } = encoder.encodeInto(text, wasm.HEAPU8.subarray(at, at + room));
  return { at, length: written };
}

/** The gradient markup of `text` as ombrix-code writes it for the same options: a string,
 *  or the bytes for `encoding: "windows-1251"`. Throws OmbrixError for a refused request. */
function gradient(text, options = {}) {
  if (wasm === null)
    throw new Error("gradient: await ready first");
  if (typeof text !== "string")
    throw new TypeError("gradient: the text must be a string");
  const args = copyArguments(argumentsOf(options));
  let copied;
  try {
    copied = copyText(text);
  } catch (error) {
    [...args.pointers, args.vector].forEach((at) => wasm._free(at));
    throw error;
  }
  try {
    const status = wasm._ombrix_web_generate(args.vector, args.pointers.length, copied.at, copied.length);
    const start = wasm._ombrix_web_result();
    const bytes = wasm.HEAPU8.subarray(start, start + wasm._ombrix_web_result_size());
    if (status !== 0)
      throw new OmbrixError(decoder.decode(bytes), wasm.UTF8ToString(wasm._ombrix_web_problem()));
    return wasm._ombrix_web_result_is_code_page() ? bytes.slice() : decoder.decode(bytes);
  } finally {
    wasm._ombrix_web_release();
    for (const at of [...args.pointers, args.vector, copied.at])
      wasm._free(at);
  }
}

/** The version that ombrix-code --version prints, once ready. */
function version() {
  if (wasm === null)
    throw new Error("version: await ready first");
  return wasm.UTF8ToString(wasm._ombrix_web_version());
}
