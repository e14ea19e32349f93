// ES module entry for Node: the module's bytes from the file beside this one.
import { readFileSync } from "node:fs";

function wasmBytes() {
  return readFileSync(new URL("./ombrix.wasm", import.meta.url));
}

export { ready, gradient, version, OmbrixError };
