// SPDX-License-Identifier: MIT

/** ombrix-code's formats: the window's HTML and BBCode, and the markups people paste gradients into. */
export type Format =
  | "html" | "bbcode" | "span" | "minimessage" | "ampersand" | "bukkit" | "section" | "ansi" | "json";

/** ombrix-code's long options in camelCase; a flag left out or false is not given. */
export interface GradientOptions {
  /** The markup; html when left out. */
  format?: Format;
  /** Two or more colours, RRGGBB or #RRGGBB, each optionally pinned to a letter: "0000FF@3". */
  stops?: readonly string[];
  /** Where the colours are interpolated: rgb (the window's arithmetic), oklab or oklch. */
  space?: "rgb" | "oklab" | "oklch";
  bold?: boolean;
  italic?: boolean;
  underline?: boolean;
  strikethrough?: boolean;
  /** One ramp over all lines instead of each line's own. */
  continuous?: boolean;
  /** Your own per-letter template: three %2.2x for red, green and blue, then %s for the letter. */
  template?: string;
  /** html and bbcode: "utf-8" (a string) or "windows-1251" (bytes). */
  encoding?: string;
  /** html and bbcode: the code box's lines, one per letter, each ended by CR LF. */
  lines?: boolean;
}

/** A request that ombrix-code refuses: ombrix-code's English message and the problem's name. */
export declare class OmbrixError extends Error {
  readonly name: "OmbrixError";
  readonly problem: string;
}

/** Settles when the WebAssembly module is loaded; gradient() may be called after it. */
export declare const ready: Promise<void>;

/** The code of `text` as ombrix-code writes it for the same options: the bytes for Windows-1251. */
export declare function gradient(text: string, options: GradientOptions & { encoding: "windows-1251" | "cp1251" }): Uint8Array;
export declare function gradient(text: string, options?: GradientOptions): string;

/** The version that ombrix-code --version prints. */
export declare function version(): string;
