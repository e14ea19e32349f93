// CommonJS entry for Node: the module's bytes from the file beside this one.
function wasmBytes() {
  return require("node:fs").readFileSync(require("node:path").join(__dirname, "ombrix.wasm"));
}

module.exports = { ready, gradient, version, OmbrixError };
