// ES module entry for browsers: the module's bytes fetched from beside this file.
function wasmBytes() {
  return fetch(new URL("./ombrix.wasm", import.meta.url)).then((response) => {
    if (!response.ok)
      throw new Error(`ombrix: cannot load ombrix.wasm: ${response.status}`);
    return response.arrayBuffer();
  });
}

export { ready, gradient, version, OmbrixError };
