// A user's TypeScript over the package, checked with tsc --strict against its types: what
// the package takes compiles, and each line marked @ts-expect-error must not.
import { ready, gradient, version, OmbrixError } from "ombrix";

await ready;
const code: string = gradient("Привет", { format: "span", stops: ["FF0000", "0000FF@3"], bold: true, space: "oklch" });
const bytes: Uint8Array = gradient("Привет", { encoding: "windows-1251" });
const plain: string = gradient("ab");
const named: string = version();
try {
  gradient("a");
} catch (error) {
  if (error instanceof OmbrixError)
    console.log(error.problem.length + error.message.length);
}
// @ts-expect-error: no such format
gradient("ab", { format: "markdown" });
// @ts-expect-error: stops are strings
gradient("ab", { stops: [0xff0000, 0x0000ff] });
// @ts-expect-error: a flag is a boolean
gradient("ab", { bold: "yes" });
// @ts-expect-error: no such option
gradient("ab", { page: "x.htm" });
// @ts-expect-error: Windows-1251 gives bytes, not a string
const wrong: string = gradient("ab", { encoding: "windows-1251" });
console.log(code, bytes, plain, named, wrong);
