// Random requests, the same from the same seed: texts of every kind of letter the formats
// meet, and options that ombrix-code takes or refuses.

/** A small fast generator (mulberry32): numbers in [0, 1). */
export function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const pieces = [
  "a", "Z", "7", " ", " ", "Я", "ж", "Ё", "&", "<", ">", "\"", "'", "\\", "%", "§", "é", "e\u0301",
  "👍🏽", "🇷🇺", "👩‍👩‍👧", "한", "ñ", "€", "™", "\n", "\r\n", "\t", "\u0085", "\u00a0", "—",
];
export const formats = ["html", "bbcode", "span", "minimessage", "ampersand", "bukkit", "section", "ansi", "json"];
const templates = ["<c=%2.2x%2.2x%2.2x>%s", "%x%x%x%s", "[%2.2X%2.2X%2.2X]%s%%", "no letter %x%x%x"];

export function randomCase(random) {
  const pick = (list) => list[Math.floor(random() * list.length)];
  const chance = (p) => random() < p;
  let text = "";
  const length = Math.floor(random() * 14);
  for (let i = 0; i < length; i++)
    text += chance(0.6) ? pick(pieces.slice(0, 8)) : pick(pieces);
  if (text === "-")
    text = "-a";
  const options = {};
  if (chance(0.85))
    options.format = pick(formats);
  if (chance(0.08))
    options.template = pick(templates);
  if (chance(0.75)) {
    const count = chance(0.05) ? 1 : 2 + Math.floor(random() * 4);
    // Pins mostly increase, now and then not, or beyond the text.
    let letter = 0;
    options.stops = Array.from({ length: count }, () => {
      const colour = Math.floor(random() * 0x1000000).toString(16).padStart(6, "0").toUpperCase();
      if (!chance(0.3))
        return colour;
      letter = chance(0.1) ? Math.max(1, letter - 1) : letter + 1 + Math.floor(random() * 3);
      return `${colour}@${letter}`;
    });
  }
  if (chance(0.3))
    options.space = pick(["rgb", "oklab", "oklch"]);
  for (const flag of ["bold", "italic", "underline", "strikethrough", "continuous", "lines"]) {
    if (chance(flag === "lines" || flag === "continuous" ? 0.06 : 0.12))
      options[flag] = true;
  }
  if (chance(0.08))
    options.encoding = pick(["windows-1251", "utf-8", "CP1251"]);
  return { text, options };
}

/** ombrix-code's arguments for the options, in the package's one order (a template after an
 *  html format, before any other; then the stops, the space, the encoding, the flags). */
export function commandLine({ text, options }) {
  const rank = (key) => key === "format" && options.format.toLowerCase() === "html" ? -1
    : ["template", "format", "stops", "space", "encoding"].indexOf(key) >>> 0;
  const args = [];
  for (const key of Object.keys(options).sort((a, b) => rank(a) - rank(b))) {
    const value = options[key];
    if (value === true)
      args.push(`--${key}`);
    else
      args.push(`--${key}`, Array.isArray(value) ? value.join(",") : value);
  }
  return [...args, "--", text];
}
