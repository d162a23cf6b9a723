// Writes the web page's style sheet with the reading view's palette filled
// in: the PC's sixteen colours as Palette.h has them, each mixed with white
// only as far as it takes to be read on black (a contrast of 4.5:1, and a
// little over so that no rounding takes it under), so its hue is kept. Colours 16 and up are the same sixteen, blinking.
//   node ReadingPalette.mjs Palette.h page.css OUT.css
import fs from "node:fs";

const [paletteHeader, styleSheet, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node ReadingPalette.mjs Palette.h page.css OUT.css");
  process.exit(2);
}

const table = /kPalette\s*=\s*\{([^}]*)\}/.exec(fs.readFileSync(paletteHeader, "utf8"));
const palette = table ? [...table[1].matchAll(/0x([0-9A-Fa-f]{6})/g)].map((m) => parseInt(m[1], 16)) : [];
if (palette.length !== 16) {
  console.error(`ReadingPalette: ${paletteHeader} has ${palette.length} colours in kPalette, not 16`);
  process.exit(1);
}

const kContrast = 4.6;
const channels = (rgb) => [(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF];
const linear = (c) => {
  const s = c / 255;
  return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
};
const luminance = ([r, g, b]) => 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
const onBlack = (rgb) => (luminance(rgb) + 0.05) / 0.05;

function readable(rgb) {
  const from = channels(rgb);
  for (let step = 0; step <= 255; ++step) {
    const mixed = from.map((c) => Math.round(c + (255 - c) * step / 255));
    if (onBlack(mixed) >= kContrast) {
      return mixed;
    }
  }
  return [255, 255, 255];
}

const hex = (rgb) => "#" + rgb.map((c) => c.toString(16).padStart(2, "0")).join("");
const rules = palette.map((rgb, number) => `.c${number}, .c${number + 16} { color: ${hex(readable(rgb))}; }`);
// For the page view's canvas when more contrast is asked for: the PC's
// colours and these, as two lists the page's script reads.
const pc = palette.map((rgb) => hex(channels(rgb))).join(" ");
const list = palette.map((rgb) => hex(readable(rgb))).join(" ");
rules.push(`:root { --pc-palette: ${pc}; --reading-palette: ${list}; }`);

const marker = "/* @ORVAK_READING_PALETTE@ */";
const sheet = fs.readFileSync(styleSheet, "utf8");
if (!sheet.includes(marker)) {
  console.error(`ReadingPalette: ${styleSheet} has no line ${marker}`);
  process.exit(1);
}
fs.writeFileSync(out, sheet.replace(marker, rules.join("\n")));
